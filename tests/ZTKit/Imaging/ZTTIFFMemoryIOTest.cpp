/*
 * Checks the in-memory TIFF I/O object against cut reads, seeks from start, position and end, and
 * writes. Reads stop at the end of the data. Writes on a writable buffer overwrite, append and
 * zero-fill gaps. A buffer made without the second constructor argument never changes.
 */
#include "Imaging/ZTTIFFMemoryIO.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTTIFFMemoryIOTest, ReadsAreCutAtTheEnd)
{
    ZTTIFFMemoryIO io(QByteArray("abcdef"));
    char buffer[8] = {};
    EXPECT_EQ(io.seek(4, SEEK_SET), 4u);
    // Seeking to 4 in six bytes leaves two, so a read of 8 returns 2, and the next read returns 0.
    EXPECT_EQ(io.read(buffer, 8), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("ef"));
    EXPECT_EQ(io.read(buffer, 8), 0);

    // The position may pass the end of read-only data, but size stays at 6 and reads return
    // nothing.
    EXPECT_EQ(io.seek(100, SEEK_SET), 100u);   // read-only data is never grown
    EXPECT_EQ(io.size(), 6u);
    EXPECT_EQ(io.read(buffer, 8), 0);
}

TEST(ZTTIFFMemoryIOTest, SeeksFromStartPositionOrEnd)
{
    ZTTIFFMemoryIO io(QByteArray("0123456789"));
    EXPECT_EQ(io.seek(3, SEEK_SET), 3u);
    EXPECT_EQ(io.seek(2, SEEK_CUR), 5u);
    // toff_t is unsigned, so -4 wraps around, yet it is expected to move back four: 5 - 4 = 1.
    EXPECT_EQ(io.seek(toff_t(-4), SEEK_CUR), 1u);
    // From the end of ten bytes, -2 gives 8.
    EXPECT_EQ(io.seek(toff_t(-2), SEEK_END), 8u);
    EXPECT_EQ(io.seek(0, 42), 8u);   // unknown whence leaves the position
    EXPECT_EQ(io.close(), 0);
    // close is expected to reset the position to 0.
    EXPECT_EQ(io.offset(), 0u);
}

TEST(ZTTIFFMemoryIOTest, WritesAppendOverwriteAndZeroFillGaps)
{
    // The second argument makes the buffer writable; without it, write returns 0.
    ZTTIFFMemoryIO io(QByteArray(), true);
    EXPECT_EQ(io.write("abcd", 4), 4);
    EXPECT_EQ(io.seek(1, SEEK_SET), 1u);
    EXPECT_EQ(io.write("XYZW", 4), 4);   // overwrites and grows past the end
    EXPECT_EQ(io.data(), QByteArray("aXYZW"));
    // A seek three past the five-byte end already grows the data to 8 with zeros, before any
    // write.
    EXPECT_EQ(io.seek(3, SEEK_END), 8u);
    EXPECT_EQ(io.data(), QByteArray("aXYZW\0\0\0", 8));
    EXPECT_EQ(io.write("!", 1), 1);
    EXPECT_EQ(io.data(), QByteArray("aXYZW\0\0\0!", 9));
    EXPECT_EQ(io.write("", 0), 0);

    // A position above kMaxSize is refused with toff_t(-1) and leaves the data at 9 bytes.
    EXPECT_EQ(io.seek(toff_t(ZTTIFFMemoryIO::kMaxSize) + 1, SEEK_SET), toff_t(-1));
    EXPECT_EQ(io.data().size(), 9);

    ZTTIFFMemoryIO readOnly(QByteArray("abc"));
    EXPECT_EQ(readOnly.write("x", 1), 0);
    EXPECT_EQ(readOnly.data(), QByteArray("abc"));
}

} // namespace

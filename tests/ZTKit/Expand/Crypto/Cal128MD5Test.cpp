/*
 * Checks ZTString's MD5 helpers and ZTSeededMD5Digest. ztCalMD5 gives the plain lowercase hex
 * digest, compared with fixed vectors and with QCryptographicHash. ztMD5 gives a 128-character
 * stored form of four 32-character digests, the first of which is the plain one.
 */
#include "Expand/Crypto/Cal128MD5.h"
#include "Expand/Crypto/ZTCrypto.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>

namespace {

TEST(Cal128MD5Test, PlainDigestMatchesRfc1321Suite)
{
    const struct
    {
        const char *text;
        const char *digest;
    } suite[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : suite)
        EXPECT_EQ(ZTString::ztCalMD5(QString::fromLatin1(c.text)), QLatin1String(c.digest)) << c.text;
}

// Lengths 1 to 300 cross many 64-byte block edges. Seed 0 gives the plain digest, and the return
// value 16 is the digest length in bytes.
TEST(Cal128MD5Test, PlainDigestMatchesAcrossBlockBoundaries)
{
    QByteArray input;
    for (int length = 1; length <= 300; ++length) {
        input.append(char('a' + length % 26));
        ZTMD5Context context;
        ASSERT_EQ(ZTSeededMD5Digest(input.constData(), size_t(input.size()), 0, &context), 16u);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(context.digest), 16),
                  QCryptographicHash::hash(input, QCryptographicHash::Md5))
            << "length " << length;
    }
}

// All four blocks differ, so each block comes from a different seed. Changing the text also
// changes the seeded blocks.
TEST(Cal128MD5Test, StoredFormIsFourSeededDigests)
{
    const QString stored = ZTString::ztMD5("abc");
    ASSERT_EQ(stored.size(), 128);
    EXPECT_EQ(stored.left(32), ZTString::ztCalMD5("abc"));
    EXPECT_EQ(stored, stored.toLower());
    QStringList blocks;
    for (int i = 0; i < 4; ++i)
        blocks << stored.mid(i * 32, 32);
    blocks.removeDuplicates();
    EXPECT_EQ(blocks.size(), 4);
    EXPECT_NE(ZTString::ztMD5("abd").mid(32), stored.mid(32));
    // Multi-byte text is digested as UTF-8.
    EXPECT_EQ(ZTString::ztCalMD5(QStringLiteral("密码")),
              QCryptographicHash::hash(QStringLiteral("密码").toUtf8(), QCryptographicHash::Md5).toHex());
}

// Empty input gives an empty, non-null string, and text is cut at its first zero character.
// "abc\0def" digests as "abc", a leading zero gives an empty result, and a length of 0 returns 0.
TEST(Cal128MD5Test, EmptyTextAndTextAfterZeroAreNotDigested)
{
    EXPECT_EQ(ZTString::ztMD5(""), "");
    EXPECT_FALSE(ZTString::ztMD5("").isNull());
    EXPECT_EQ(ZTString::ztCalMD5(""), "");
    EXPECT_EQ(ZTString::ztCalMD5(QString::fromUtf16(u"abc\0def", 7)), ZTString::ztCalMD5("abc"));
    EXPECT_EQ(ZTString::ztMD5(QString::fromUtf16(u"\0abc", 4)), "");
    ZTMD5Context context;
    EXPECT_EQ(ZTSeededMD5Digest("x", 0, 1, &context), 0u);
}

} // namespace

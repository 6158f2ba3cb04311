/*
 * Checks ZTData's byte-to-text decoders. It compares a strict and a tolerant UTF-16 little-endian
 * decoder on the same inputs and checks that UTF-8 and GBK decoding return null for invalid bytes.
 * It also checks that no decoder turns empty input into null and that hexString gives lowercase
 * hex.
 */
#include "Expand/Data/ZTData.h"

#include <gtest/gtest.h>

namespace {

// Builds a QByteArray from byte literals, keeping embedded zeros and avoiding narrowing from
// values above 0x7F.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    return QByteArray(reinterpret_cast<const char *>(std::data(list)), qsizetype(list.size()));
}

// One input with the results expected from the strict and the tolerant UTF-16 decoder.
struct DecodeCase
{
    QByteArray data;
    QString strict;
    QString tolerant;
};

TEST(ZTDataTest, Utf16ReplyDecoders)
{
    // Strict gives "" for odd lengths and unpaired surrogates, and it keeps embedded U+0000.
    // Tolerant drops U+0000 units and reads 0x00 0x3C as U+3C00, which strict rejects. A valid
    // surrogate pair decodes the same in both.
    const DecodeCase cases[] = {
        {bytes({0x3C, 0x00, 0x41, 0x00, 0x3E, 0x00}), "<A>", "<A>"},
        {bytes({0x00, 0x3C}), "", QString::fromUtf16(u"\u3c00")},
        {bytes({0x41, 0x00, 0x00, 0x00, 0x42, 0x00}), QString::fromUtf16(u"A\0B", 3), "AB"},
        {bytes({0x41, 0x00, 0x00, 0x00}), QString::fromUtf16(u"A\0", 2), "A"},
        {bytes({0x00, 0x00, 0x00, 0x00}), "", ""},
        {bytes({0x41, 0x00, 0x42}), "", ""},             // odd length
        {bytes({0x41}), "", ""},
        {bytes({0x00, 0xD8, 0x41, 0x00}), "", ""},       // unpaired high surrogate
        {bytes({0x41, 0x00, 0x00, 0xDC}), "", ""},       // unpaired low surrogate
        {bytes({0x3D, 0xD8, 0x00, 0xDE}), QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
        {QByteArray(), "", ""},
    };
    for (const DecodeCase &c : cases) {
        const QString strict = ZTData::utf16LittleEndianString(c.data);
        const QString tolerant = ZTData::utf16LittleEndianStringFaultTolerant(c.data);
        EXPECT_EQ(strict, c.strict) << c.data.toHex().constData();
        EXPECT_EQ(tolerant, c.tolerant) << c.data.toHex().constData();
        // Neither UTF-16 decoder signals failure with null; failure is an empty string.
        EXPECT_FALSE(strict.isNull());
        EXPECT_FALSE(tolerant.isNull());
    }
}

TEST(ZTDataTest, Utf8AndGb18030AreStrict)
{
    EXPECT_EQ(ZTData::utf8EndianString("caf\xc3\xa9"), QStringLiteral("café"));
    // Strict UTF-8 returns null for a truncated sequence, as here where 0xC3 has no continuation
    // byte.
    EXPECT_TRUE(ZTData::utf8EndianString("caf\xc3").isNull());
    EXPECT_TRUE(ZTData::utf8EndianString("\xff").isNull());
    EXPECT_TRUE(ZTData::utf8EndianString("\xed\xa0\x80").isNull()); // encoded surrogate
    EXPECT_EQ(ZTData::gbkEndianString("\xb4\xab\xd5\xe6 1"), QStringLiteral("传真 1"));
    EXPECT_TRUE(ZTData::gbkEndianString("\xb4").isNull());
    EXPECT_TRUE(ZTData::gbkEndianString("\xff\xff").isNull());
    // Empty data is empty text, not "no text".
    EXPECT_FALSE(ZTData::utf8EndianString(QByteArray()).isNull());
    EXPECT_FALSE(ZTData::gbkEndianString(QByteArray()).isNull());
}

TEST(ZTDataTest, HexString)
{
    EXPECT_EQ(ZTData::hexString(bytes({0x00, 0x0F, 0xFF})), "000fff");
    EXPECT_EQ(ZTData::hexString(QByteArray()), "");
}

} // namespace

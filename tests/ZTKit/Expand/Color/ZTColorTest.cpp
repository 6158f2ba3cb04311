#include "Expand/Color/ZTColor.h"

#include <gtest/gtest.h>
#include <QSet>

namespace {

struct InitialsCase
{
    const char16_t *text;
    std::size_t paletteIndex; // UTF-16LE byte sum & 15, worked out by hand
};

// The UTF-8 byte sum would pick another entry for "é", "中" and the emoji; a
// sum over code points would for the emoji.
const InitialsCase kInitialsCases[] = {
    {u"A", 1},          // 41 00
    {u"AB", 3},         // 41 00 42 00
    {u"\u00E9", 9},     // E9 00
    {u"\u4E2D", 11},    // 2D 4E
    {u"\U0001F600", 3}, // 3D D8 00 DE
    {u"Zhang Wei", 13},
};

TEST(ZTColorTest, InitialsColourFollowsTheUTF16LEByteSum)
{
    for (const InitialsCase &c : kInitialsCases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const std::optional<QColor> colour = ZTColor::PPBGColorWithText(text);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(*colour, ZTColor::PPBGColorPalette()[c.paletteIndex]);
        EXPECT_EQ(ZTColor::PPBGColorWithText(QString(text)), colour);
    }
}

TEST(ZTColorTest, NoColourWithoutText)
{
    EXPECT_FALSE(ZTColor::PPBGColorWithText(QString()).has_value());
    EXPECT_FALSE(ZTColor::PPBGColorWithText(QStringLiteral("")).has_value());
}

TEST(ZTColorTest, PaletteHoldsSixteenDistinctOpaqueColours)
{
    QSet<QRgb> seen;
    for (const QColor &colour : ZTColor::PPBGColorPalette()) {
        EXPECT_TRUE(colour.isValid());
        EXPECT_EQ(colour.alpha(), 255);
        seen.insert(colour.rgb());
    }
    EXPECT_EQ(seen.size(), 16);
}

} // namespace

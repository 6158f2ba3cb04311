/*
 * Tests the colour helpers. The hex helpers keep only the low 24 bits and return opaque colours,
 * the RGB and RGBA helpers take byte components with a fractional alpha, and the initials palette
 * gives fixed colours. Light and dark pairs and shadow colours follow the forced appearance.
 * ZTAppearance builds its selection marks once and reuses them, and accent text keeps 4.5:1 on the
 * grounds it is used on. ColourAppearanceTest forces Light again after each of its tests, so a
 * Dark case can't leak into later ones.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "support/ZTContrastRatio.h"

#include <gtest/gtest.h>

namespace {

struct HexCase
{
    // quint64 lets the table hold values wider than 32 bits, so the truncation of high bits can be
    // tested.
    quint64 hex;
    QRgb rgb;
};

// Bits above the low 24 never reach the colour.
const HexCase kHexCases[] = {
    {0xCC0072, qRgb(0xCC, 0x00, 0x72)},
    {0x000000, qRgb(0, 0, 0)},
    {0xFFFFFF, qRgb(255, 255, 255)},
    {0xFF123456, qRgb(0x12, 0x34, 0x56)},
    {0xFFFFFFFF00ABCDEFull, qRgb(0xAB, 0xCD, 0xEF)},
};

class ColourAppearanceTest : public ::testing::Test
{
protected:
    void TearDown() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
};

} // namespace

TEST(ZTColorFunctionsTest, HexColoursUseTheLow24BitsOnly)
{
    for (const HexCase &c : kHexCases) {
        SCOPED_TRACE(QString::number(c.hex, 16).toStdString());
        // All five helpers get the same value. The expected value ORs in 0xFF000000 because each
        // result is opaque: 0xFF123456 drops its top byte to 0x123456, then gains alpha 255.
        for (const QColor &colour : {ZTColorWithHex(c.hex), ZTColorWithRGBValue(c.hex), ZTDeviceColorWithHex(c.hex),
                                     ZTDeviceColorWithRGBValue(c.hex), ZTColor::hexColor(c.hex)}) {
            EXPECT_EQ(colour.rgba(), c.rgb | 0xFF000000u);
        }
    }
    // The alpha argument is taken as a fraction between 0 and 1.
    EXPECT_NEAR(ZTColor::hexColor(0x102030, 0.25).alphaF(), 0.25, 1e-3);
}

TEST(ZTColorFunctionsTest, ComponentsAreBytesAndAlphaIsAFraction)
{
    EXPECT_EQ(ZTColorWithRGB(255, 128, 0).rgb(), qRgb(255, 128, 0));
    const QColor translucent = ZTColorWithRGBA(10, 20, 30, 0.5);
    EXPECT_EQ(translucent.rgb(), qRgb(10, 20, 30));
    EXPECT_NEAR(translucent.alphaF(), 0.5, 1e-2);
    EXPECT_EQ(ZTColorWithRGB(300, -4, 12).rgb(), qRgb(255, 0, 12)); // clamped, never wrapped
    EXPECT_EQ(ZTRandomColor().alpha(), 255);
}

TEST(ZTColorFunctionsTest, InitialsPaletteGivesTheFixedColours)
{
    // The result is optional: empty text gives no colour, and "A" and "AB" give different colours.
    EXPECT_EQ(ZTColor::PPBGColorWithText(QStringLiteral("A"))->rgb(), qRgb(0xC0, 0x8E, 0x61));
    EXPECT_EQ(ZTColor::PPBGColorWithText(QStringLiteral("AB"))->rgb(), qRgb(0x85, 0xBB, 0x30));
    EXPECT_FALSE(ZTColor::PPBGColorWithText(QStringLiteral("")).has_value());
    EXPECT_EQ(ZTColor::PPBGColorPalette()[0].rgb(), qRgb(0xE8, 0x6C, 0x3A));
    // Index 15 exists, so the palette has at least 16 entries.
    EXPECT_EQ(ZTColor::PPBGColorPalette()[15].rgb(), qRgb(0x68, 0x72, 0x7B));
}

TEST_F(ColourAppearanceTest, LightAndDarkPairsFollowTheAppearance)
{
    auto *manager = KKAppearanceManager::shared();
    manager->setForcedStyle(KKAppearanceManager::Light);
    // hexColorWithLight returns its first argument in Light and its second in Dark. The shadow
    // alpha and the appearance mode (0 or 1) change with the forced style in the same way.
    EXPECT_EQ(ZTColor::hexColorWithLight(0xF7F7F7, 0x111111).rgb(), qRgb(0xF7, 0xF7, 0xF7));
    EXPECT_NEAR(ZTColor::defaultShadowColor().alphaF(), 0.15, 1e-2);
    EXPECT_EQ(ZTAppearance::appearance()->mode(), 0u);
    manager->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(ZTColor::hexColorWithLight(0xF7F7F7, 0x111111).rgb(), qRgb(0x11, 0x11, 0x11));
    EXPECT_EQ(ZTColor::defaultShadowColor().rgba(), qRgba(0, 0, 0, 255));
    EXPECT_EQ(ZTAppearance::appearance()->mode(), 1u);
}

TEST(ZTAppearanceTest, SelectionMarksAreMadeOnceAndDrawTheirColours)
{
    ZTAppearance *appearance = ZTAppearance::appearance();
    const QPixmap selected = appearance->selectedImage();
    EXPECT_EQ(selected.size(), QSize(20, 20));
    // The same cacheKey shows that the pixmap is reused, not drawn again.
    EXPECT_EQ(selected.cacheKey(), appearance->selectedImage().cacheKey());
    const QImage picture = selected.toImage();
    // The accent ring near the edge, the clear corner.
    EXPECT_EQ(picture.pixelColor(10, 2).rgb(), qRgb(0xCC, 0x00, 0x72));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    const QImage ring = appearance->unselectedImage().toImage();
    // The unselected mark is a ring: its centre is transparent and its top edge is drawn.
    EXPECT_EQ(ring.pixelColor(10, 10).alpha(), 0);
    EXPECT_GT(ring.pixelColor(10, 0).alpha(), 0);
}

TEST_F(ColourAppearanceTest, AccentTextReadsOnTheGroundsItIsUsedOn)
{
    // Light: the pages and fields; dark: the home window, the contacts
    // picker, the server cards and the dark field (the "Send code" button).
    const struct
    {
        KKAppearanceManager::Style style;
        QList<QColor> grounds;
    } cases[] = {
        {KKAppearanceManager::Light, {QColor(0xFF, 0xFF, 0xFF), QColor(0xF7, 0xF7, 0xF7), QColor(0xEC, 0xEC, 0xEC)}},
        {KKAppearanceManager::Dark,
         {QColor(0x11, 0x11, 0x11), QColor(0x26, 0x26, 0x26), QColor(0x22, 0x22, 0x22), QColor(0x3A, 0x3B, 0x3D)}},
    };
    // The accent text colour is checked against every ground for each appearance, and the ground's
    // name is added to any failure.
    for (const auto &c : cases) {
        KKAppearanceManager::shared()->setForcedStyle(c.style);
        for (const QColor &ground : c.grounds)
            EXPECT_GE(ZTContrastRatio(ZTColor::accentTextColor(), ground), 4.5) << ground.name().toStdString();
    }
}

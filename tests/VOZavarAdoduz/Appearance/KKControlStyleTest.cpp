/*
 * Checks that the application draws with KKControlStyle and that its drawing meets contrast
 * floors. Check box and radio button outlines and the scroll handle must reach 3:1 against their
 * grounds, and a tick mark must reach 4.5:1. Each ground in kGrounds gets the light or dark
 * palette by its lightness, with Window replaced by the ground. The drawing checks grab the
 * controls and measure pixels with ZTContrastRatio.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKControlStyle.h"
#include "support/ZTContrastRatio.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <memory>

namespace {

// The grounds check boxes sit on: the two palettes' window and base, the
// pages' own grounds (home window, server cards, sign-in, export window).
const QColor kGrounds[] = {QColor(0xEC, 0xEC, 0xEC), QColor(0xFF, 0xFF, 0xFF), QColor(0xF7, 0xF7, 0xF7),
                           QColor(0x2B, 0x2B, 0x2D), QColor(0x11, 0x11, 0x11), QColor(0x22, 0x22, 0x22),
                           QColor(0x2F, 0x2E, 0x29)};

QPalette paletteOn(const QColor &ground)
{
    // Grounds under half lightness take the dark palette. 0x2B2B2D has lightness (43 + 45) / 2 /
    // 255, about 0.17, so it is dark, while 0xECECEC is about 0.93, so it is light.
    QPalette palette = ground.lightnessF() < 0.5 ? KKAppearanceManager::darkPalette()
                                                 : KKAppearanceManager::lightPalette();
    palette.setColor(QPalette::Window, ground);
    return palette;
}

// The strongest contrast against `ground` along the indicator's left edge.
double edgeContrast(QAbstractButton *button, QStyle::SubElement element, const QColor &ground)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(element, &option, button);
    const QImage image = button->grab().toImage();
    // Starting at 1 means a scan that finds nothing stronger reports 1 and fails any floor above
    // it.
    double best = 1;
    // The scan covers three columns from the indicator's left edge at its vertical centre, so an
    // outline drawn one or two pixels inside the edge still counts.
    for (int x = indicator.left(); x <= indicator.left() + 2; ++x)
        best = std::max(best, ZTContrastRatio(image.pixelColor(x, indicator.center().y()), ground));
    return best;
}

} // namespace

TEST(KKControlStyle, TheApplicationDrawsWithIt)
{
    // qobject_cast answers null unless the application style is a KKControlStyle.
    EXPECT_NE(qobject_cast<KKControlStyle *>(QApplication::style()), nullptr);
}

TEST(KKControlStyle, IndicatorOutlinesKeepThreeToOneOnEveryGroundInBothAppearances)
{
    for (const QColor &ground : kGrounds) {
        const QPalette palette = paletteOn(ground);
        const QColor outline = KKControlStyle::indicatorOutline(palette);
        // The outline is held to 3:1 against both Window, which here is the ground, and Base.
        EXPECT_GE(ZTContrastRatio(outline, palette.color(QPalette::Window)), 3.0) << ground.name().toStdString();
        EXPECT_GE(ZTContrastRatio(outline, palette.color(QPalette::Base)), 3.0) << ground.name().toStdString();
    }
}

TEST(KKControlStyle, CheckBoxesAndRadioButtonsShowTheirOutlineOnTheScreen)
{
    for (const QColor &ground : kGrounds) {
        for (const bool checked : {false, true}) {
            QWidget card;
            card.setPalette(paletteOn(ground));
            card.setAutoFillBackground(true);
            auto *check = new QCheckBox(QStringLiteral("Remember password"), &card);
            auto *radio = new QRadioButton(QStringLiteral("Assigned by DHCP"), &card);
            check->setChecked(checked);
            radio->setChecked(checked);
            // The buttons sit in no layout, so adjustSize gives them their size hint before the
            // grab.
            check->adjustSize();
            radio->adjustSize();
            const std::string what = ground.name().toStdString() + (checked ? " checked" : " unchecked");
            EXPECT_GE(edgeContrast(check, QStyle::SE_CheckBoxIndicator, ground), 3.0) << "check box " << what;
            EXPECT_GE(edgeContrast(radio, QStyle::SE_RadioButtonIndicator, ground), 3.0) << "radio " << what;
        }
    }
}

TEST(KKControlStyle, ATickedBoxShowsItsMarkOnItsFill)
{
    for (const QColor &ground : {QColor(0xEC, 0xEC, 0xEC), QColor(0x2B, 0x2B, 0x2D)}) {
        QWidget card;
        const QPalette palette = paletteOn(ground);
        card.setPalette(palette);
        auto *check = new QCheckBox(QStringLiteral("Also save it"), &card);
        check->setChecked(true);
        check->adjustSize();
        QStyleOptionButton option;
        option.initFrom(check);
        const QRect box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        const QImage image = check->grab().toImage();
        double best = 1;
        // The scan covers the inside of the box and leaves two pixels out at every side, so the
        // outline does not count. The strongest contrast against Base must reach 4.5.
        for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
            for (int x = box.left() + 2; x < box.right() - 1; ++x)
                best = std::max(best, ZTContrastRatio(image.pixelColor(x, y), palette.color(QPalette::Base)));
        EXPECT_GE(best, 4.5) << ground.name().toStdString();
    }
}

TEST(KKControlStyle, TheScrollHandleStandsOffItsTrackAndIsDarkerInLight)
{
    for (const QColor &ground : {QColor(0xEC, 0xEC, 0xEC), QColor(0xFF, 0xFF, 0xFF), QColor(0x2B, 0x2B, 0x2D)}) {
        QScrollBar bar(Qt::Vertical);
        bar.setPalette(paletteOn(ground));
        bar.setRange(0, 100);
        // A page step as large as the range makes the handle long, so its centre pixel falls well
        // inside it.
        bar.setPageStep(100);
        bar.resize(14, 300);
        const QImage image = bar.grab().toImage();
        // The option mirrors the bar's own state, so subControlRect finds the handle where the bar
        // painted it.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.value();
        option.sliderValue = bar.value();
        option.pageStep = bar.pageStep();
        option.singleStep = bar.singleStep();
        option.subControls = QStyle::SC_All;
        const QRect handle = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        const QColor handleColour = image.pixelColor(handle.center());
        EXPECT_GE(ZTContrastRatio(handleColour, ground), 3.0) << ground.name().toStdString();
        // Only on light grounds must the handle be darker than the ground. On dark grounds the 3:1
        // floor is the only check.
        if (ground.lightnessF() >= 0.5)
            EXPECT_LT(handleColour.lightnessF(), ground.lightnessF()) << ground.name().toStdString();
    }
}

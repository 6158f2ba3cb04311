/*
 * Tests the button widgets in two ways. Static sizing and layout helpers are checked against
 * worked numbers, and live behaviour is driven through QTest mouse events and counted with
 * QSignalSpy. The colour tests force a style on the shared appearance manager, which holds for the
 * whole process, so each of them ends with Light forced again. Every test builds its own button,
 * and the few that need focus or mouse capture show a window and wait for it.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVButton.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/MVRadioButton.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Base/Button/MVToolbarButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// All cases use padding 4, 1, 6, 2, which adds 10 across and 3 down. Image left: 40 + 16 + 5 gap +
// 10 = 71 by max(14,16) + 3 = 19. Image above stacks 14 + 16 + 5 + 3. Overlapping takes the wider
// 60 plus 10. Empty keeps only the 5 plus padding.
TEST(MVButton, FittedSizeByImagePosition)
{
    struct Case
    {
        QSizeF title, image;
        int position;
        QSizeF expected;
    } const cases[] = {
        {{0, 0}, {0, 0}, MVButton::NoImage, {5 + 4 + 6, 0 + 1 + 2}}, // empty: 5 plus padding
        {{40, 14}, {16, 16}, MVButton::ImageLeft, {40 + 16 + 5 + 10, 16 + 3}},
        {{40, 14}, {16, 16}, MVButton::ImageAbove, {40 + 10, 14 + 16 + 5 + 3}},
        {{40, 14}, {60, 10}, MVButton::ImageOverlaps, {60 + 10, 14 + 3}},
    };
    for (const Case &c : cases) {
        const QMarginsF padding = c.position == MVButton::NoImage ? QMarginsF(4, 1, 6, 2) : QMarginsF(4, 1, 6, 2);
        EXPECT_EQ(MVButton::fittedSize(c.title, c.image, c.position, padding), c.expected) << c.position;
    }
}

TEST(MVButton, PressTakesFocusFromFieldAndReleaseOutsideSendsNothing)
{
    QWidget window;
    window.resize(200, 100);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 100, 24);
    auto *button = new MVButton(&window);
    button->setText(QStringLiteral("Apply"));
    button->setGeometry(0, 40, 80, 24);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Pressing must take focus from the edit and show the highlight title colour.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(button->currentTitleColor(), button->highlightTitleColor());
    // x 300 lies outside the 80-wide button, so this release must not click and must restore the
    // normal colour.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(button->currentTitleColor(), button->titleColor());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(MVCancelButton, FillFollowsAppearanceUnlessOwnerChoseOne)
{
    KKAppearanceManager *appearance = KKAppearanceManager::shared();
    MVCancelButton button;
    button.resize(100, 36);
    appearance->setForcedStyle(KKAppearanceManager::Light);
    // Until the owner picks a fill, the fill tracks the forced style.
    EXPECT_EQ(button.fillColor(), QColor(0xF7, 0xF7, 0xF7));
    appearance->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(button.fillColor(), QColor(0x11, 0x11, 0x11));
    // Once the owner picks a fill, it outlasts both style switches.
    button.setImageBackgroundColor(QColor(10, 20, 30));
    EXPECT_EQ(button.fillColor(), QColor(10, 20, 30));
    appearance->setForcedStyle(KKAppearanceManager::Light);
    EXPECT_EQ(button.fillColor(), QColor(10, 20, 30));
    // The expected radius, 18, is half the 36 height.
    EXPECT_DOUBLE_EQ(button.cornerRadius(), 18);
}

TEST(MVButton, AnOwnTitleColourIsDrawnAndOutlastsAppearanceChanges)
{
    KKAppearanceManager *appearance = KKAppearanceManager::shared();
    appearance->setForcedStyle(KKAppearanceManager::Light);
    MVButton button;
    button.setText(QStringLiteral("Add it by its ID"));
    EXPECT_EQ(button.currentTitleColor(), QColor(0x25, 0x23, 0x24));
    button.setTitleColor(QColor(0xCC, 0x00, 0x72));
    EXPECT_EQ(button.currentTitleColor(), QColor(0xCC, 0x00, 0x72));
    appearance->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(button.currentTitleColor(), QColor(0xCC, 0x00, 0x72));
    // An invalid QColor drops the owner's choice, and the title goes back to the style's colour,
    // here the Dark one.
    button.setTitleColor(QColor());
    EXPECT_EQ(button.currentTitleColor(), QColor(0xE6, 0xE6, 0xE6));
    appearance->setForcedStyle(KKAppearanceManager::Light);
}

TEST(MVThemeButton, PinkGradientPillWithWhiteText)
{
    MVThemeButton button;
    button.setText(QStringLiteral("WWWWWW"));
    button.resize(160, 36);
    EXPECT_DOUBLE_EQ(button.cornerRadius(), 18);
    // Pixels are read from a grab of the widget, so these checks cover what is actually painted.
    const QImage image = button.grab().toImage();
    // The gradient runs from 0xDE027D at the top to 0xCC0072 at the bottom.
    const QColor top = image.pixelColor(80, 0);
    const QColor bottom = image.pixelColor(80, 35);
    EXPECT_NEAR(top.red(), 0xDE, 3);
    EXPECT_NEAR(top.blue(), 0x7D, 3);
    EXPECT_NEAR(bottom.red(), 0xCC, 3);
    EXPECT_NEAR(bottom.blue(), 0x72, 3);
    // Rounded ends with radius 18: the corners are not pink, 18 pt in they are.
    const auto pink = [](QColor c) { return c.red() > 180 && c.green() < 60 && c.blue() > 80; };
    // Points within the radius-18 corner must not be pink, while points 18 in along either edge
    // must be.
    EXPECT_FALSE(pink(image.pixelColor(0, 0)));
    EXPECT_FALSE(pink(image.pixelColor(2, 4)));
    EXPECT_TRUE(pink(image.pixelColor(18, 1)));
    EXPECT_TRUE(pink(image.pixelColor(1, 18)));
    // White text somewhere on the middle row.
    bool white = false;
    for (int x = 30; x < 130; ++x) {
        const QColor c = image.pixelColor(x, 18);
        white = white || (c.red() > 240 && c.green() > 240 && c.blue() > 240);
    }
    EXPECT_TRUE(white);
    // Padding 18 left and right in the fitted width.
    const double text = QFontMetricsF(button.font()).horizontalAdvance(button.text());
    // The expected fitted width is the text's advance plus 18 on each side.
    EXPECT_NEAR(button.sizeHint().width(), text + 36, 1);

    button.setAutoresizesCornerRadius(false);
    button.resize(200, 60);
    // With autoresizing off, growing to 60 high must keep the radius at 18.
    EXPECT_DOUBLE_EQ(button.cornerRadius(), 18);
}

TEST(MVThemeIconButton, EffectivePositionAndLayout)
{
    struct Case
    {
        bool icon, text;
        int position, expected;
    } const cases[] = {
        {false, true, 3, 0}, {true, false, 3, 1}, {true, true, 0, 2}, {true, true, 3, 3},
        {true, true, 5, 2},  {true, true, 7, 7},  {true, true, 8, 8},
    };
    // The table maps icon presence, text presence and the requested position to the position used.
    // An icon without text always yields 1, and text without an icon yields 0. With both, 0 and 5
    // become 2, while 3, 7 and 8 stand.
    for (const Case &c : cases)
        EXPECT_EQ(MVThemeIconButton::effectiveIconPosition(c.icon, c.text, c.position), c.expected);

    // Icon 16, gap 5 and text 40 make a block 61 wide, centred in 120, so it starts at (120 -
    // 61)/2 = 29.5. The text starts at 29.5 + 16 + 5 = 50.5. The icon's y is (36 - 16)/2 = 10 and
    // the text's is (36 - 14)/2 = 11.
    const auto left = MVThemeIconButton::layout({120, 36}, {16, 16}, {40, 14}, 2, 5, {});
    EXPECT_EQ(left.icon, QRectF(29.5, 10, 16, 16));
    EXPECT_EQ(left.text, QRectF(50.5, 11, 40, 14));
    const auto right = MVThemeIconButton::layout({120, 36}, {16, 16}, {40, 14}, 3, 5, {});
    EXPECT_LT(right.text.left(), right.icon.left());
    const auto only = MVThemeIconButton::layout({120, 36}, {16, 16}, {}, 1, 5, {});
    // With no text, the icon alone is centred: (120 - 16)/2 = 52.
    EXPECT_EQ(only.icon, QRectF(52, 10, 16, 16));
}

TEST(MVConfirmButton, LoadingClickOnlyAsksToCancel)
{
    MVConfirmButton button;
    button.setText(QStringLiteral("Send"));
    button.resize(140, 36);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QSignalSpy cancel(&button, &MVConfirmButton::cancelClicked);
    button.setLoading(true);
    // Loading must make a child widget of the button visible.
    EXPECT_TRUE(button.findChild<QWidget *>()->isVisible());
    // While loading, a click emits only cancelClicked, never clicked. After loading ends, clicks
    // work again.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(cancel.count(), 1);
    button.setLoading(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(cancel.count(), 1);
}

TEST(MVRadioButton, ClickTurnsOnButNeverOff)
{
    MVRadioButton button;
    button.setIconSize(QSize(20, 20));
    button.resize(30, 30);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(clicked.count(), 1);
    // A second click on a checked radio button must leave it checked and emit no clicked signal.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(clicked.count(), 1);
}

TEST(MVCheckBox, TogglesOnEachClick)
{
    MVCheckBox box;
    box.setText(QStringLiteral("Cover page"));
    box.resize(box.sizeHint());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
}

TEST(MVToolbarButton, FittedSizes)
{
    // 60 is the wider of 24 and 50 plus 10, and 53 is 24 + 5 + 14 + 10. Without a caption both
    // sides are 24 + 10 = 34, with no gap added.
    EXPECT_EQ(MVToolbarButton::fittedSize({24, 24}, {50, 14}, 5, 5), QSizeF(60, 53));
    EXPECT_EQ(MVToolbarButton::fittedSize({24, 24}, {}, 5, 5), QSizeF(34, 34)); // no caption, no gap
    MVToolbarButton button;
    button.setImage(QIcon(QStringLiteral(":/images/main_menu_send_fax.svg")), QSize(24, 24));
    EXPECT_EQ(button.sizeHint(), QSize(34, 34));
    button.setTitle(QStringLiteral("Send"));
    const QFontMetricsF metrics(button.titleLabel()->font());
    // The caption's height is the font height rounded up before it is added.
    EXPECT_EQ(button.sizeHint().height(), 24 + 5 + int(std::ceil(metrics.height())) + 10);
}

TEST(MVToolbarButton, LongCaptionWithWidthLimitDropsToTwoSmallLines)
{
    struct Case
    {
        double limit;
        QString title;
        int pixelSize;
        bool wraps;
    } const cases[] = {
        {100, QStringLiteral("Twelve chars"), 11, false},
        {100, QStringLiteral("Thirteen char"), 9, true},
        {0, QStringLiteral("A much longer caption than that"), 11, false},
    };
    // Under a 100 limit, "Twelve chars" keeps 11 px on one line, while "Thirteen char" drops to 9
    // px and wraps. A limit of 0 sets no cap, so even the long caption stays at 11 px.
    for (const Case &c : cases) {
        MVToolbarButton button;
        button.setPreferredMaxLayoutWidth(c.limit);
        button.setTitle(c.title);
        EXPECT_EQ(button.titleLabel()->font().pixelSize(), c.pixelSize) << c.title.toStdString();
        EXPECT_EQ(button.titleLabel()->wordWrap(), c.wraps) << c.title.toStdString();
        if (c.limit > 0) {
            EXPECT_LE(button.sizeHint().width(), c.limit);
        }
    }
}

TEST(MVToolbarButton, PressAndRelease)
{
    MVToolbarButton button;
    button.setImage(QIcon(QStringLiteral(":/images/main_menu_send_fax.svg")));
    button.setTitle(QStringLiteral("Send"));
    button.resize(button.sizeHint());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // A press shows the plate at half alpha with full-strength content.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(button.plateAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(button.contentAlpha(), 1.0);
    // Releasing off the button clears the plate, leaves content at 0.9 and sends no click.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_DOUBLE_EQ(button.plateAlpha(), 0);
    EXPECT_DOUBLE_EQ(button.contentAlpha(), 0.9);
    EXPECT_EQ(clicked.count(), 0);
    // A full click inside the button must leave the plate at 0.3 and emit one click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(button.plateAlpha(), 0.3);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace

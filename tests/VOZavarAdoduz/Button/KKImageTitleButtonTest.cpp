/*
 * Tests for the image-and-title button and its pressable subclass. Construction defaults, sizing
 * and drawing are checked against the layout that the shared button cell computes, and clicks are
 * checked through signal spies. The pudding fixture builds an 80x30 button from the same factory
 * and drives mouse press, release, enter and leave. It then reads the press state, the current
 * scale and whether a shadow is present. The last test turns animations on and steps the release
 * spring by hand on the button's layer.
 */
#include <QAbstractAnimation>
#include "Animation/KKViewLayer.h"
#include "Animation/KKAnimations.h"
#include "Button/KKImageTitleButton.h"
#include "Button/KKPuddingButton.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Builds a solid-colour square icon, so pixel checks can look for that exact colour.
QIcon squareIcon(int side, const QColor &color = Qt::red)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

// A button built with only an image and a string has a plain title, the image on the left, a
// spacing of 7 and an icon size equal to the pixmap.
TEST(KKImageTitleButtonTest, NewButtonHasPlainTitleImageSevenLeftOfIt)
{
    std::unique_ptr<KKImageTitleButton> button(KKImageTitleButton::buttonWithImage(squareIcon(16), "Delete"));
    EXPECT_FALSE(button->hasAttributedTitle());
    EXPECT_EQ(button->imagePosition(), KKImagePosition::ImageLeft);
    EXPECT_EQ(button->spacingBetweenImageAndTitle(), 7);
    EXPECT_EQ(button->iconSize(), QSize(16, 16));
    button->resize(button->sizeHint());
    const QRectF image = button->imageRect();
    const QRectF title = button->titleRect();
    EXPECT_EQ(image.left(), 0);
    // The title begins exactly the spacing past the image's right edge.
    EXPECT_EQ(title.left() - image.right(), 7);
    // The hint fits image, spacing and title exactly.
    EXPECT_EQ(button->sizeHint().width(), int(16 + 7 + title.width()));
}

// A font without a colour still makes the title attributed, while the colour stays invalid,
// meaning the default is used. The title height is the font's line height rounded up.
TEST(KKImageTitleButtonTest, OnlyAFontGivesAnAttributedTitleWithDefaultColour)
{
    QFont bold;
    bold.setPixelSize(20);
    bold.setBold(true);
    std::unique_ptr<KKImageTitleButton> button(
        KKImageTitleButton::buttonWithImage(squareIcon(16), "Restore", QColor(), bold));
    EXPECT_TRUE(button->hasAttributedTitle());
    EXPECT_FALSE(button->titleColor().isValid());
    ASSERT_TRUE(button->titleFont().has_value());
    EXPECT_EQ(button->titleSize().height(), std::ceil(QFontMetricsF(bold).height()));
}

TEST(KKImageTitleButtonTest, PaddingAndSpacingResizeTheButton)
{
    std::unique_ptr<KKImageTitleButton> button(KKImageTitleButton::buttonWithImage(squareIcon(16), "Favourite"));
    const QSize before = button->sizeHint();
    button->setPadding(QMarginsF(8, 4, 8, 4));
    button->setSpacingBetweenImageAndTitle(10);
    // Padding adds 8 + 8 = 16 to the width and 4 + 4 = 8 to the height; spacing from 7 to 10 adds
    // 3 more to the width.
    EXPECT_EQ(button->sizeHint(), before + QSize(16 + 3, 8));
}

TEST(KKImageTitleButtonTest, DrawsTheImageWhereTheCellPutsIt)
{
    std::unique_ptr<KKImageTitleButton> button(
        KKImageTitleButton::buttonWithImage(squareIcon(16, QColor(0, 200, 0)), "Go"));
    button->setPadding(QMarginsF(8, 0, 8, 0));
    button->resize(100, 30);
    const QImage picture = button->grab().toImage();
    // With 8 padding the 16-pixel image covers x 8 to 23 and y 7 to 22, so (16, 15) is green while
    // (4, 15) lies in the padding.
    EXPECT_EQ(picture.pixelColor(16, 15), QColor(0, 200, 0));
    EXPECT_NE(picture.pixelColor(4, 15), QColor(0, 200, 0));
}

TEST(KKImageTitleButtonTest, ClickSendsTheAction)
{
    std::unique_ptr<KKImageTitleButton> button(KKImageTitleButton::buttonWithImage(squareIcon(16), "Delete"));
    button->resize(button->sizeHint());
    QSignalSpy clicked(button.get(), &QAbstractButton::clicked);
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

class KKPuddingButtonTest : public ::testing::Test
{
protected:
    // Each test gets an 80x30 button; the factory template makes it a pudding button.
    void SetUp() override
    {
        button.reset(KKImageTitleButton::buttonWithImage<KKPuddingButton>(squareIcon(16), "Send"));
        button->resize(80, 30);
    }
    std::unique_ptr<KKPuddingButton> button;
};

TEST_F(KKPuddingButtonTest, PressSqueezesAndReleaseInsideSpringsBackAndActs)
{
    QSignalSpy clicked(button.get(), &QAbstractButton::clicked);
    // Pressing squeezes the button at once to 0.95 without clicking; the action waits for the
    // release.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_TRUE(button->isMousePressed());
    // The squeeze ends on the last of its key frames, which are single-precision values.
    EXPECT_FLOAT_EQ(button->currentScale(), 0.95f);
    EXPECT_EQ(clicked.count(), 0);
    // Releasing inside restores the full scale and emits exactly one click.
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_DOUBLE_EQ(button->currentScale(), 1.0);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(KKPuddingButtonTest, ReleaseOutsideRestoresAtOnceWithoutAction)
{
    QSignalSpy clicked(button.get(), &QAbstractButton::clicked);
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    // A release outside the bounds restores the scale at once but sends no action.
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(200, 15));
    EXPECT_DOUBLE_EQ(button->currentScale(), 1.0);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(KKPuddingButtonTest, DisabledNeitherSqueezesNorActs)
{
    // A disabled button records no press, so it neither squeezes nor clicks.
    button->setEnabled(false);
    QSignalSpy clicked(button.get(), &QAbstractButton::clicked);
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_FALSE(button->isMousePressed());
    EXPECT_DOUBLE_EQ(button->currentScale(), 1.0);
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(KKPuddingButtonTest, SqueezeShowsInTheDrawing)
{
    // A solid image filling the button's height: squeezed, its edge pulls in.
    button.reset(KKImageTitleButton::buttonWithImage<KKPuddingButton>(squareIcon(40, Qt::blue), QString()));
    button->setImagePosition(KKImagePosition::ImageOnly);
    button->resize(40, 40);
    EXPECT_EQ(button->grab().toImage().pixelColor(0, 20), QColor(Qt::blue));
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_NE(button->grab().toImage().pixelColor(0, 20), QColor(Qt::blue));
}

TEST_F(KKPuddingButtonTest, ShadowOnlyWhenAskedButAlwaysRemovedOnLeave)
{
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(button.get(), &enter);
    EXPECT_TRUE(button->isMouseInside());
    EXPECT_FALSE(button->hasShadow());

    // A shadow placed by other code is still removed when the mouse leaves.
    button->setGraphicsEffect(button->preferredShadow()); // set by other code
    QApplication::sendEvent(button.get(), &leave);
    EXPECT_FALSE(button->isMouseInside());
    EXPECT_FALSE(button->hasShadow());

    // Only with this flag does entering add a shadow; leaving removes it again.
    button->setShowsShadowWhileMouseInside(true);
    QApplication::sendEvent(button.get(), &enter);
    EXPECT_TRUE(button->hasShadow());
    QApplication::sendEvent(button.get(), &leave);
    EXPECT_FALSE(button->hasShadow());
}

// With animations on, the spring after a click bounces: it overshoots back to
// full size early, dips and settles, where a linear spring would still be
// on its way up.
TEST_F(KKPuddingButtonTest, TheSpringBouncesBackAlongItsKeyFrames)
{
    // Animations are switched off again at the end, so later tests run without them.
    KKAnimations::setEnabled(true);
    button->show();
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(40, 15));
    KKViewLayer *layer = KKViewLayer::layerOf(button.get());
    ASSERT_NE(layer, nullptr);
    const QList<QAbstractAnimation *> players = layer->findChildren<QAbstractAnimation *>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(players.isEmpty());
    // Taken as the last direct-child animation of the layer. It is paused so that setCurrentTime
    // alone moves it.
    QAbstractAnimation *spring = players.last();
    spring->pause();
    const int duration = spring->totalDuration();
    EXPECT_EQ(duration, 350);

    spring->setCurrentTime(0);
    EXPECT_NEAR(button->currentScale(), 0.85, 0.005);
    spring->setCurrentTime(duration * 4 / 11);
    const double top = button->currentScale();
    // At 4/11 of 350 ms a linear spring from 0.85 would be at 0.85 + 0.15 * 4 / 11 ≈ 0.905; this
    // one already exceeds 0.98.
    EXPECT_GT(top, 0.98) << "a linear spring would be at 0.905";
    spring->setCurrentTime(duration * 55 / 100);
    EXPECT_LT(button->currentScale(), top - 0.02) << "the bounce dips again";
    spring->setCurrentTime(duration);
    // Processing pending events lets the finished animation settle the scale exactly at 1.0.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(button->currentScale(), 1.0);
    KKAnimations::setEnabled(false);
}

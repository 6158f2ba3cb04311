/*
 * Checks the progress bar's fill rectangle as a static function of track size, value and maximum,
 * its defaults and painted tint, and that the default spinner animates only while it is shown.
 */
#include "Base/MVProgressBar.h"
#include "Base/MVProgressIndicator.h"

#include <gtest/gtest.h>
#include <QWidget>
#include <cmath>

TEST(MVProgressBarTest, FillIsClampedToTheTrack)
{
    struct Case
    {
        double value, max, width;
    };
    const Case cases[] = {
        {0.5, 1, 50},    // half
        {0.5, 0, 50},    // a maximum of 0 counts as 1
        {3, -2, 100},    // so does a negative one; the fill stops at the track's end
        {2, 1, 100},     // never wider than the bar
        {-1, 1, 0},      // never negative
        {NAN, 1, 0},
        {25, 100, 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // The track is 100 wide, so the expected width is value over maximum times 100, kept
        // within 0..100; e.g. 25 of 100 gives 25, and a NaN value gives an empty fill.
        EXPECT_EQ(MVProgressBar::fillRect(QSizeF(100, 4), c.value, c.max), QRectF(0, 0, c.width, 4));
    }
}

TEST(MVProgressBarTest, DrawsTheFillInItsTint)
{
    MVProgressBar bar;
    EXPECT_EQ(bar.sizeHint(), QSize(50, 4));
    EXPECT_EQ(bar.maxValue(), 1.0);
    EXPECT_EQ(bar.tintColor().rgb(), qRgb(0xCC, 0x00, 0x72));
    bar.resize(200, 10);
    bar.setDoubleValue(0.25);
    const QImage picture = bar.grab().toImage();
    // At 200 wide and 0.25 of a maximum of 1 the fill covers x 0 to 50, so x 25 is tinted and x
    // 150 is not.
    EXPECT_EQ(picture.pixelColor(25, 5).rgb(), qRgb(0xCC, 0x00, 0x72));
    EXPECT_NE(picture.pixelColor(150, 5).rgb(), qRgb(0xCC, 0x00, 0x72));
    bar.setTintColor(Qt::green);
    bar.setDoubleValue(7);
    // A value of 7 over a maximum of 1 fills the whole 200 width, so x 190 shows the new tint.
    EXPECT_EQ(bar.grab().toImage().pixelColor(190, 5).rgb(), qRgb(0, 255, 0));
}

TEST(MVProgressBarTest, IndicatorTurnsExactlyWhileShown)
{
    QWidget window;
    auto *spinner = MVProgressIndicator::defaultProgressIndicator(&window);
    window.show();
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(spinner->isAnimating());
    spinner->show();
    EXPECT_TRUE(spinner->isAnimating());
    // A second show while already shown keeps the animation running rather than toggling it.
    spinner->show();
    EXPECT_TRUE(spinner->isAnimating());
    spinner->hide();
    EXPECT_FALSE(spinner->isAnimating());
}

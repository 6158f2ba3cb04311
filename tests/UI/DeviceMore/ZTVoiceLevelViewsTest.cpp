/*
 * Checks the two voice level views. ZTVoiceWaveformView::bars and ZTVoiceMetersView::bars turn a
 * list of (min, max) volume pairs and a size into line segments, so positions and heights can be
 * checked without painting. A last test paints the waveform and checks its pixels against
 * lineColor.
 */
#include "Device/Monitor/ZTVoiceMetersView.h"
#include "Device/Monitor/ZTVoiceWaveformView.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

TEST(ZTVoiceLevelViewsTest, TheWaveformDrawsTheNewestBarsThatFitFromTheRight)
{
    // Bars here sit one point apart. The newest bar is at x 299.5 and the last at -0.5, so 301
    // bars are kept, the last of them half out of view.
    const QList<ZTAudioVolume> many(500, ZTAudioVolume{-100, 100});
    const QList<QLineF> bars = ZTVoiceWaveformView::bars(many, {300, 90}, 1, 30, true);
    ASSERT_EQ(bars.size(), 301);
    EXPECT_DOUBLE_EQ(bars.first().x1(), 299.5);
    EXPECT_DOUBLE_EQ(bars.last().x1(), -0.5);
    // All values when asked to, and a short list only at the right.
    EXPECT_EQ(ZTVoiceWaveformView::bars(many, {300, 90}, 1, 30, false).size(), 500);
    // Three values are drawn only at the right edge, at 299.5, 298.5 and 297.5.
    const QList<QLineF> few = ZTVoiceWaveformView::bars(many.mid(0, 3), {300, 90}, 1, 30, true);
    ASSERT_EQ(few.size(), 3);
    EXPECT_DOUBLE_EQ(few.last().x1(), 297.5);
}

TEST(ZTVoiceLevelViewsTest, BarHeights)
{
    // In a 90-high view the centre is 45, and a value v lies at 45 + v / 32767 * 15, so full scale
    // reaches 60. Silence gives a one-point bar from 45 to 46. Each bar is for the pair at the
    // same index, and it joins the older pair that follows it in the list: (-50, 2000) before
    // (30000, 32000) runs from 32000 down to 2000, and (30000, 31000) before (-5000, 100) runs
    // from 30000 to -5000.
    const struct
    {
        const char *what;
        QList<ZTAudioVolume> values;
        double yHi;
        double yLo;
    } cases[] = {
        {"silence is a one-point bar", {{0, 0}}, 45, 46},
        {"full scale reaches the margin", {{0, 32767}}, 60, 45},
        {"joined down to the older maximum", {{-50, 2000}, {30000, 32000}}, 45 + 32000.0 / 32767 * 15, 45 + 2000.0 / 32767 * 15},
        {"joined up to the older minimum", {{30000, 31000}, {-5000, 100}}, 45 + 30000.0 / 32767 * 15, 45 - 5000.0 / 32767 * 15},
    };
    for (const auto &c : cases) {
        const QList<QLineF> bars = ZTVoiceWaveformView::bars(c.values, {300, 90}, 1, 30, true);
        ASSERT_FALSE(bars.isEmpty()) << c.what;
        EXPECT_NEAR(bars.first().y1(), c.yHi, 1e-9) << c.what;
        EXPECT_NEAR(bars.first().y2(), c.yLo, 1e-9) << c.what;
    }
    // The meters use the whole height and never draw the oldest value.
    const QList<QLineF> meters = ZTVoiceMetersView::bars({{0, 0}, {0, 32767}}, {100, 90}, 1);
    ASSERT_EQ(meters.size(), 1);
    EXPECT_DOUBLE_EQ(meters.first().y1(), 90);
    EXPECT_DOUBLE_EQ(meters.first().x1(), 100);
    EXPECT_TRUE(ZTVoiceMetersView::bars({{0, 0}}, {100, 90}, 1).isEmpty());
    EXPECT_TRUE(ZTVoiceMetersView::bars({}, {100, 90}, 1).isEmpty());
    // A silent pair still yields a bar, which ends at y 44.
    const QList<QLineF> silent = ZTVoiceMetersView::bars({{0, 0}, {0, 0}}, {100, 90}, 1);
    EXPECT_DOUBLE_EQ(silent.first().y2(), 44);
}

TEST(ZTVoiceLevelViewsTest, TheWaveformPaintsItsBarsAndAnEmptyListClearsIt)
{
    ZTVoiceWaveformView view;
    view.resize(100, 90);
    // Ten full-range pairs are drawn in a 100 by 90 view.
    view.setVolumes(QList<ZTAudioVolume>(10, ZTAudioVolume{-32767, 32767}));
    QImage shot = view.grab().toImage();
    // The newest bar at the right edge runs from the top margin to the bottom one.
    EXPECT_EQ(QColor(shot.pixel(99, 45)), view.lineColor());
    // Ten one-point bars at the right edge leave x 50 unpainted.
    EXPECT_NE(QColor(shot.pixel(50, 45)), view.lineColor());
    // An empty list removes the rendered bars rather than keeping the last ones.
    view.setVolumes({});
    EXPECT_TRUE(view.renderedBars().isEmpty());
}

} // namespace

/*
 * Checks the guide overlay that points a hand-drawn line from a tip at a target widget. A fixture
 * builds a 600 × 400 host with one child target and opens the overlay through
 * showGuideViewAddedTo. It holds the overlay in a QPointer, so tests can see it deleted. Placement
 * is checked through the overlay's reported alignment, line offset and tip frame, and through the
 * static tipsOrigin helper over a table of alignments. Further tests cover text wrapping, cached
 * jitter values that keep repeated redraws identical, and what a click or drag does with and
 * without a completion.
 */
#include "Base/Guide/ZTGuideView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

class Host : public QWidget
{
public:
    // Counts presses that reach the host, showing whether the overlay let a click through to what
    // lies below.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

class Guide : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<Host>();
        host->resize(600, 400);
        // The target is a child of the host, so the host deletes it.
        target = new QWidget(host.get());
        host->show();
    }
    // A tips view of a fixed size instead of the label.
    QWidget *fixedTips(int w, int h)
    {
        auto *tips = new QWidget;
        tips->setFixedSize(w, h);
        return tips;
    }
    ZTGuideView *show(const QRect &targetFrame, ZTGuideView::Completion completion = {})
    {
        target->setGeometry(targetFrame);
        guide = ZTGuideView::showGuideViewAddedTo(host.get(), target, QStringLiteral("Drop files here"),
                                                  std::move(completion));
        // Events are processed so the overlay can lay itself out before the test reads its
        // geometry.
        QApplication::processEvents();
        return guide;
    }
    std::unique_ptr<Host> host;
    QWidget *target = nullptr;
    QPointer<ZTGuideView> guide;
};

TEST_F(Guide, SetUpValues)
{
    show(QRect(40, 30, 80, 30));
    EXPECT_EQ(guide->geometry(), host->rect());
    EXPECT_EQ(guide->lineWidth(), 2);
    EXPECT_EQ(guide->leadingLineWidth(), 2);
    EXPECT_EQ(guide->borderLineWidth(), 2);
    EXPECT_EQ(guide->tintColor(), QColor(Qt::lightGray));
    EXPECT_EQ(guide->tipsLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(guide->backgroundColor().has_value());
    EXPECT_EQ(guide->tipsBorderShapeStyle(), KKGuideShapeStyle::HandDrawn);
    EXPECT_EQ(guide->tipsBorderLineFillStyle(), KKGuideLineFillStyle::Dashed);
    EXPECT_EQ(guide->tipsBorderPadding(), QMarginsF(8, 8, 8, 8));
    EXPECT_EQ(guide->customTipsView(), guide->tipsLabel());
    EXPECT_EQ(guide->tipsLabel()->text(), QStringLiteral("Drop files here"));
    EXPECT_TRUE(guide->removeFromSuperviewOnClick());
    EXPECT_FALSE(guide->customLineOffset());
}

TEST_F(Guide, UpperLeftTargetGetsTheTipBelowRight)
{
    show(QRect(40, 30, 80, 30));
    guide->setCustomTipsView(fixedTips(200, 50));
    EXPECT_EQ(guide->alignment(), ZTViewGeometry::UpperLeft);
    EXPECT_EQ(guide->lineOffset(), QPointF(30, 40));
    // The target ends at x 120 and y 60. The default offset (30, 40) plus the 8 padding puts the
    // tip at x 158 and y 100.
    EXPECT_EQ(guide->tipsViewFrame(), QRectF(120 + 30 + 8, 60 + 40, 200, 50));
}

TEST_F(Guide, TipNeverCloserThan20ToTheRightEdge)
{
    show(QRect(100, 30, 180, 30));
    guide->setCustomTipsView(fixedTips(300, 50));
    EXPECT_EQ(guide->alignment(), ZTViewGeometry::UpperLeft);
    // Unclamped, the 300-wide tip would start at 280 + 30 + 8 = 318 and end at 618. It is pulled
    // back so its right edge stays 20 inside the 600 width.
    EXPECT_EQ(guide->tipsViewFrame().right(), 580);
}

struct PlaceCase
{
    const char *name;
    ZTViewGeometry::Position alignment;
    QRectF target;
    QPointF origin;
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.name; }

class GuidePlacement : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(GuidePlacement, ByAlignment)
{
    const PlaceCase &c = GetParam();
    const QPointF offset = ZTGuideView::defaultLineOffset(c.alignment);
    // The tip is 100 × 40 in a 600-wide view with padding 8. Above, below and centred keep the
    // target's x with a vertical gap of 90, so centred gives 220 + 90 = 310. Left gives 120 + 30 +
    // 8 = 158. Right gives 400 − 100 − 8 − 30 = 262. The upper-right case is pulled in to x 20.
    EXPECT_EQ(ZTGuideView::tipsOrigin(c.target, c.alignment, QSizeF(100, 40), 600, offset, QMarginsF(),
                                      QMarginsF(8, 8, 8, 8)),
              c.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuidePlacement,
    ::testing::Values(
        PlaceCase{"centred", ZTViewGeometry::None, QRectF(250, 180, 100, 40), QPointF(250, 310)},
        PlaceCase{"above", ZTViewGeometry::Above, QRectF(250, 20, 100, 40), QPointF(250, 150)},
        PlaceCase{"left", ZTViewGeometry::Left, QRectF(20, 180, 100, 40), QPointF(158, 260)},
        PlaceCase{"lower_left", ZTViewGeometry::LowerLeft, QRectF(20, 300, 100, 40), QPointF(158, 220)},
        PlaceCase{"below", ZTViewGeometry::Below, QRectF(250, 300, 100, 40), QPointF(250, 170)},
        PlaceCase{"lower_right", ZTViewGeometry::LowerRight, QRectF(400, 300, 100, 40), QPointF(262, 220)},
        PlaceCase{"right", ZTViewGeometry::Right, QRectF(400, 180, 100, 40), QPointF(262, 260)},
        PlaceCase{"upper_right_clamped", ZTViewGeometry::UpperRight, QRectF(100, 20, 50, 40), QPointF(20, 100)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Guide, CentredTargetLineEndsBelowItPointingUp)
{
    show(QRect(250, 100, 100, 40));
    guide->setCustomTipsView(fixedTips(120, 30));
    // Resizing the host makes the target's centre the host's centre, which gives the None
    // alignment.
    host->resize(600, 240); // centre (300, 120): the target's centre
    QApplication::processEvents();
    EXPECT_EQ(guide->alignment(), ZTViewGeometry::None);
    // The 120-wide tip centres on x 300, starting at 240, and sits 90 below the target's bottom at
    // 140. The leading line ends 15 below the target, and its angle is π/2.
    EXPECT_EQ(guide->tipsViewFrame(), QRectF(240, 140 + 90, 120, 30));
    double angle = 0;
    QPointF tip;
    guide->leadingLinePath(&angle, &tip);
    EXPECT_EQ(tip, QPointF(300, 140 + 15));
    EXPECT_NEAR(angle, kPi / 2, 1e-9);
}

TEST_F(Guide, ExplicitLineOffsetStays)
{
    show(QRect(40, 30, 80, 30));
    guide->setCustomTipsView(fixedTips(100, 30));
    // An explicit offset marks the overlay as custom. After the target moves to the lower right,
    // the alignment changes but the offset stays (10, 10). The tip lands at 500 − 100 − 8 − 10 =
    // 382 and 300 − 10 − 30 = 260.
    guide->setLineOffset(QPointF(10, 10));
    EXPECT_TRUE(guide->customLineOffset());
    EXPECT_EQ(guide->tipsViewFrame().topLeft(), QPointF(120 + 10 + 8, 70));
    target->setGeometry(500, 300, 60, 30);
    QApplication::processEvents();
    EXPECT_EQ(guide->alignment(), ZTViewGeometry::LowerRight);
    EXPECT_EQ(guide->lineOffset(), QPointF(10, 10));
    EXPECT_EQ(guide->tipsViewFrame().topLeft(), QPointF(500 - 100 - 8 - 10, 300 - 10 - 30));
}

TEST_F(Guide, LongTipWrapsInLinesOfEqualWidth)
{
    show(QRect(40, 30, 80, 30));
    const QString text = QStringLiteral("Drag fax pages, pictures or documents here to start a new fax "
                                        "and send it through one of your fax servers without opening a file");
    guide->tipsLabel()->setText(text);
    QApplication::processEvents();
    const QFontMetricsF metrics(guide->tipsLabel()->font());
    // n is the text's width rounded up. It exceeds 560, the width minus 20 at each side, so the
    // tip must wrap. lines counts how many pieces fit in 544, which also removes the 8 padding on
    // each side.
    const double n = std::ceil(metrics.horizontalAdvance(text));
    ASSERT_GT(n, 600 - 40);
    const int lines = int(std::ceil(n / (600 - 40 - 16)));
    const QRectF tips = guide->tipsViewFrame();
    // A width of at most n / lines + 1 shows the text is split into lines of about equal width,
    // not filled greedily.
    EXPECT_LE(tips.width(), std::ceil(n / lines) + 1);
    // Word breaks may push a last word onto one more line, never fewer lines.
    EXPECT_GE(tips.height(), lines * metrics.lineSpacing() - 2);
    EXPECT_LE(tips.height(), (lines + 1) * metrics.lineSpacing() + 2);
}

TEST_F(Guide, RedrawsRepeatTheLookUntilAChange)
{
    show(QRect(40, 30, 80, 30));
    const QImage first = guide->grab().toImage();
    // The jitter and arrow radii are computed once and cached, so a second grab must give the same
    // image and the same values.
    const QList<int> shakes = guide->shakeValues();
    // Twelve jittered points (the border closes on its first one), two offsets each.
    EXPECT_EQ(shakes.size(), 24);
    EXPECT_EQ(guide->arrowRadiiValues().size(), 4);
    for (int v : shakes) {
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 2);
    }
    for (int r : guide->arrowRadiiValues()) {
        EXPECT_GE(r, 5);
        EXPECT_LE(r, 14);
    }
    EXPECT_EQ(guide->grab().toImage(), first);
    EXPECT_EQ(guide->shakeValues(), shakes);
    // Changing the line width clears the cache, and the next paint fills it again with 24 values.
    guide->setLineWidth(3);
    EXPECT_TRUE(guide->shakeValues().isEmpty());
    guide->grab();
    EXPECT_EQ(guide->shakeValues().size(), 24);
}

TEST_F(Guide, WithoutLinesOnlyTheTipShows)
{
    show(QRect(40, 30, 80, 30));
    guide->setCustomTipsView(fixedTips(100, 30));
    guide->setLeadingLineFillStyle(KKGuideLineFillStyle::None);
    guide->setTipsBorderLineFillStyle(KKGuideLineFillStyle::None);
    // Both kinds of line are off and the tip is a plain widget, so rendering onto a transparent
    // image must leave every pixel's alpha at 0.
    guide->setAttribute(Qt::WA_TranslucentBackground);
    QImage image(guide->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    guide->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_EQ(inked, 0);
}

TEST_F(Guide, ClickRemovesWithoutCompletion)
{
    show(QRect(40, 30, 80, 30));
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(400, 300));
    QApplication::processEvents();
    // The overlay removes itself by deferred deletion, so posted deletes are flushed before
    // checking that the QPointer is null. The host saw no press.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guide.isNull());
    EXPECT_EQ(host->presses, 0);
}

TEST_F(Guide, CompletionRunsOnClickAndTheOverlayStays)
{
    int calls = 0;
    show(QRect(40, 30, 80, 30), [&](KKGuideView *) { ++calls; });
    // Giving a completion turns off removal on click. The click runs the completion once and the
    // overlay survives even after deferred deletes are flushed.
    EXPECT_FALSE(guide->removeFromSuperviewOnClick());
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(400, 300));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(guide);
}

TEST_F(Guide, DragDoesNothing)
{
    int calls = 0;
    show(QRect(40, 30, 80, 30), [&](KKGuideView *) { ++calls; });
    QTest::mousePress(guide, Qt::LeftButton, {}, QPoint(400, 300));
    // The button moves between press and release, so this counts as a drag. It neither runs the
    // completion nor removes the overlay.
    QMouseEvent move(QEvent::MouseMove, QPointF(420, 310), guide->mapToGlobal(QPointF(420, 310)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(guide, &move);
    QTest::mouseRelease(guide, Qt::LeftButton, {}, QPoint(420, 310));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(guide);
}

TEST_F(Guide, PlacedOverlayKeepsClicksFromWhatLiesBelow)
{
    // Built directly rather than through the show helper. Its clicks still stop at the overlay,
    // and it does not remove itself on click.
    auto *placed = KKMake<ZTGuideView>(host.get());
    placed->setGeometry(host->rect());
    placed->setTargetView(target);
    placed->show();
    QTest::mouseClick(placed, Qt::LeftButton, {}, QPoint(400, 300));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host->presses, 0);
    EXPECT_FALSE(placed->removeFromSuperviewOnClick());
}

TEST_F(Guide, NoTargetDrawsNothing)
{
    // With no target there is no target frame, and the overlay's centre stays transparent.
    guide = ZTGuideView::showGuideViewAddedTo(host.get(), nullptr, QStringLiteral("Tip"));
    EXPECT_FALSE(guide->frameForTargetView().has_value());
    guide->setAttribute(Qt::WA_TranslucentBackground);
    QImage image(guide->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    guide->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(300, 200)), 0);
}

} // namespace

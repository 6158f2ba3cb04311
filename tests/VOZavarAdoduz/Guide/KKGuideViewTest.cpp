/*
 * Tests an overlay that dims a container, leaves a hole over a target widget, places a tips label
 * beside it and joins them with a leading line ending in an arrow. The fixture builds an 800 x 600
 * container with one child target; show() sets the target's geometry before calling
 * showGuideViewAddedTo, so the overlay lays itself out from that frame. Tests check the position
 * code each target region gets, the gap and side of the tips, wrapping, a random hand-drawn look
 * that is kept until refresh(), painted pixels through snapshot(), click versus drag, removal on
 * click and clicks passing through. A flood fill checks that a hand-drawn tips border closes
 * around the label's corners.
 */
#include "Guide/KKGuideView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <cmath>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

using P = KKViewPositionCode;

namespace {

// The overlay's own pixels on a clear ground (grab() would paint the window
// background under them).
QImage snapshot(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, not DrawWindowBackground, so alpha 0 in the result means the
    // overlay painted nothing there.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class KKGuideViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The container is owned by the fixture and owns target, so both go away in teardown.
        container = std::make_unique<QWidget>();
        container->resize(800, 600);
        target = new QWidget(container.get());
    }

    KKGuideView *show(const QRect &targetFrame, const QString &tips = QStringLiteral("Add a fax server here"),
                      KKGuideView::Completion completion = {})
    {
        target->setGeometry(targetFrame);
        return KKGuideView::showGuideViewAddedTo(container.get(), target, tips, std::move(completion));
    }

    std::unique_ptr<QWidget> container;
    QWidget *target = nullptr;
};

} // namespace

TEST_F(KKGuideViewTest, CoversTheContainerOnTopAndFollowsItsSize)
{
    auto *other = new QWidget(container.get());
    // Raising other after the guide is shown and then raising the guide again must leave the guide
    // as the container's last, topmost child.
    KKGuideView *guide = show({40, 40, 100, 30});
    other->raise();
    guide->raise();
    EXPECT_EQ(guide->geometry(), container->rect());
    EXPECT_EQ(container->children().last(), guide);
    container->show();
    // After the container is shown, the overlay keeps covering it when it is resized.
    container->resize(900, 700);
    EXPECT_EQ(guide->geometry(), QRect(0, 0, 900, 700));
}

TEST_F(KKGuideViewTest, TipsGoBelowAndRightOfATopLeftTarget)
{
    // Target 40,40,100,30 ends at x 140 and y 70; the tips start at y 70 + 40 = 110 and x 140 + 2
    // + 8 = 150.
    KKGuideView *guide = show({40, 40, 100, 30});
    EXPECT_EQ(guide->viewPosition(), P::TopLeft);
    const QRectF tips = guide->tipsViewFrame();
    EXPECT_EQ(tips.top(), 70 + 40);
    EXPECT_EQ(tips.left(), 140 + 2 + 8);
    // The line rises from above the tips to the right of the target's ring
    // and ends in an arrow pointing left.
    double angle = 0;
    QPointF tip;
    const QPainterPath line = guide->leadingLinePath(&angle, &tip);
    // The arrow tip sits at x 140 + 2 + 15 = 157 and y 55, the target's vertical middle (40 + 15),
    // and an angle of pi points it left.
    EXPECT_EQ(line.elementAt(0).y, tips.top() - 15);
    EXPECT_EQ(tip, QPointF(140 + 2 + 15, 55));
    EXPECT_DOUBLE_EQ(angle, M_PI);
}

TEST_F(KKGuideViewTest, TipsPlacementByPosition)
{
    // Each target sits in a region of the 800 x 600 container and must get that region's position
    // code. The tips go 90 from Top and Bottom targets and 40 from the others, right of left-side
    // targets, left of right-side ones and centred at x 400 otherwise.
    struct Case
    {
        QRect target;
        P position;
        const char *vertical;   // "below" or "above"
        const char *horizontal; // "right", "left" or "centred"
    };
    const Case cases[] = {
        {{40, 290, 100, 20}, P::Left, "below", "right"},
        {{300, 40, 200, 30}, P::Top, "below", "centred"},
        {{600, 40, 100, 30}, P::TopRight, "below", "left"},
        {{600, 290, 100, 20}, P::Right, "below", "left"},
        {{600, 500, 100, 30}, P::BottomRight, "above", "left"},
        {{300, 500, 200, 30}, P::Bottom, "above", "centred"},
        {{40, 500, 100, 30}, P::BottomLeft, "above", "right"},
    };
    for (const Case &c : cases) {
        target->setGeometry(c.target);
        // A fresh overlay for each case, deleted at the end of the loop so the next one is not
        // stacked on it.
        KKGuideView *guide = KKGuideView::showGuideViewAddedTo(container.get(), target, "Tap here");
        ASSERT_EQ(guide->viewPosition(), c.position) << c.target.x() << "," << c.target.y();
        // QRectF's bottom is y + height, e.g. 40 + 30 = 70 for the Top case, whose tips top must
        // then be 70 + 90 = 160.
        const QRectF T(c.target);
        const QRectF tips = guide->tipsViewFrame();
        const double gap = (c.position == P::Top || c.position == P::Bottom) ? 90 : 40;
        if (std::string(c.vertical) == "below")
            EXPECT_EQ(tips.top(), T.bottom() + gap) << int(c.position);
        else
            EXPECT_EQ(tips.bottom(), T.top() - gap) << int(c.position);
        if (std::string(c.horizontal) == "right")
            EXPECT_EQ(tips.left(), T.right() + 2 + 8) << int(c.position);
        else if (std::string(c.horizontal) == "left")
            EXPECT_EQ(tips.right(), T.left() - 2 - 8) << int(c.position);
        else
            EXPECT_NEAR(tips.center().x(), 400, 0.5) << int(c.position);
        delete guide;
    }
}

TEST_F(KKGuideViewTest, CentredTargetGetsTipsNinetyBelow)
{
    // Target 350,280,100,40 counts as Center: tips top at 280 + 40 + 90 = 410, centred on x 400.
    KKGuideView *guide = show({350, 280, 100, 40});
    EXPECT_EQ(guide->viewPosition(), P::Center);
    EXPECT_EQ(guide->tipsViewFrame().top(), 320 + 90);
    EXPECT_NEAR(guide->tipsViewFrame().center().x(), 400, 0.5);
}

TEST_F(KKGuideViewTest, TipsWrapByTheirWidth)
{
    KKGuideView *guide = show({40, 40, 100, 30}, "Short");
    const QFontMetricsF metrics(guide->tipsLabel()->font());
    // A single line is the font height rounded up.
    const double oneLine = std::ceil(metrics.height());
    EXPECT_EQ(guide->tipsViewFrame().height(), oneLine);

    // Between 60 % of the overlay and its width: wrapped at 60 % of its own width.
    QString medium = "Pick a fax server";
    // Grows the text to at least 0.7 x 800 = 560 wide, between 60 % of the overlay and its full
    // width.
    while (metrics.horizontalAdvance(medium) < 0.7 * 800)
        medium += " and more";
    guide->setTips(medium);
    EXPECT_LE(guide->tipsViewFrame().width(), std::ceil(0.6 * metrics.horizontalAdvance(medium)));
    EXPECT_GE(guide->tipsViewFrame().height(), 2 * oneLine);

    // Longer than the overlay: spread evenly over the lines it needs.
    QString longText = medium;
    // At least 2.5 x 800 = 2000 wide, so it needs three or more lines of at most 800 - 16 = 784.
    while (metrics.horizontalAdvance(longText) < 2.5 * 800)
        longText += " and more";
    guide->setTips(longText);
    EXPECT_LE(guide->tipsViewFrame().width(), 800 - 16);
    EXPECT_GE(guide->tipsViewFrame().height(), 3 * oneLine);
}

TEST_F(KKGuideViewTest, CustomCentreOffsetPlacesTheTips)
{
    KKGuideView *guide = show({350, 100, 100, 40});
    // Target 350,100,100,40 has its centre at 400,120, so an offset of 0,200 puts the tips centre
    // at 400,320.
    guide->setTipsViewCenterOffset(QPointF(0, 200));
    EXPECT_NEAR(guide->tipsViewFrame().center().x(), 400, 0.5);
    EXPECT_NEAR(guide->tipsViewFrame().center().y(), 320, 0.5);
    // The line is chosen from the target seen from the tips: above them.
    EXPECT_EQ(guide->viewPosition(), P::Top);
}

TEST_F(KKGuideViewTest, HandDrawnLookStaysUntilRefresh)
{
    KKGuideView *guide = show({40, 40, 100, 30});
    // The first snapshot fills 24 shake values in -2..2 and 4 arrow radii in 5..14; later paints
    // reuse them, so two snapshots match.
    guide->setHighlightShapeStyle(KKGuideShapeStyle::HandDrawn);
    const QImage first = snapshot(guide);
    EXPECT_EQ(guide->shakeValues().size(), 24);
    EXPECT_EQ(guide->arrowRadiiValues().size(), 4);
    for (int value : guide->shakeValues()) {
        EXPECT_GE(value, -2);
        EXPECT_LE(value, 2);
    }
    for (int value : guide->arrowRadiiValues()) {
        EXPECT_GE(value, 5);
        EXPECT_LE(value, 14);
    }
    const QImage second = snapshot(guide);
    EXPECT_EQ(first, second);

    // A new look: drawn again until it differs from the old one (a repeat of
    // all 28 random values is practically impossible, but not ruled out).
    QImage third;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // refresh() empties the random values, so the next paint draws new ones; up to three tries
        // guard against a chance repeat.
        guide->refresh();
        EXPECT_TRUE(guide->shakeValues().isEmpty());
        third = snapshot(guide);
        if (third != first)
            break;
    }
    EXPECT_NE(first, third);
}

TEST_F(KKGuideViewTest, DimsAroundAHoleOverTheTarget)
{
    KKGuideView *guide = show({300, 250, 200, 100});
    const QImage picture = snapshot(guide);
    // Far from everything: dimmed black at 70 %.
    EXPECT_NEAR(picture.pixelColor(5, 5).alpha(), 179, 1);
    // Inside the target: the hole, nothing painted.
    EXPECT_EQ(picture.pixelColor(400, 300).alpha(), 0);
}

TEST_F(KKGuideViewTest, NoLeadingLineStyleDrawsNoLine)
{
    KKGuideView *guide = show({40, 40, 100, 30});
    // Without dimming, only the line could paint at 157,55, the arrow tip traced for this target.
    guide->setBackgroundColor(std::nullopt);
    guide->setLeadingLineFillStyle(KKGuideLineFillStyle::None);
    const QImage picture = snapshot(guide);
    // Where the arrow would end, beside the target's ring: empty.
    EXPECT_EQ(picture.pixelColor(157, 55).alpha(), 0);
    guide->setLeadingLineFillStyle(KKGuideLineFillStyle::Solid);
    EXPECT_GT(snapshot(guide).pixelColor(157, 55).alpha(), 0);
}

TEST_F(KKGuideViewTest, ClickRunsCompletionOnceADragDoesNot)
{
    int calls = 0;
    KKGuideView *guide = show({40, 40, 100, 30}, "Tips", [&](KKGuideView *) { ++calls; });
    container->show();
    QTest::mousePress(guide, Qt::LeftButton, {}, QPoint(500, 400));
    QTest::mouseMove(guide, QPoint(520, 420));
    // A hand-made move that carries LeftButton in its button state, so the overlay sees a drag
    // with the button held.
    QMouseEvent drag(QEvent::MouseMove, QPointF(530, 430), QPointF(530, 430), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(guide, &drag);
    QTest::mouseRelease(guide, Qt::LeftButton, {}, QPoint(530, 430));
    EXPECT_EQ(calls, 0);

    // A press and release at one point is a click and runs the completion once.
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(500, 400));
    EXPECT_EQ(calls, 1);
}

TEST_F(KKGuideViewTest, RemovesItselfOnClickWhenAsked)
{
    KKGuideView *guide = show({40, 40, 100, 30});
    guide->setRemoveFromSuperviewOnClick(true);
    QPointer<KKGuideView> watch(guide);
    container->show();
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(500, 400));
    // The overlay hides at once but is only deleted once deferred deletes are flushed, which then
    // clears the QPointer.
    EXPECT_FALSE(guide->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(KKGuideViewTest, WithNothingToDoClicksPassThrough)
{
    // Records presses that reach the parent; with no completion and no removal on click, the
    // overlay lets the click through to it.
    class Recorder : public QWidget
    {
    public:
        using QWidget::QWidget;
        int presses = 0;

    protected:
        void mousePressEvent(QMouseEvent *) override { ++presses; }
    };
    auto *recorder = new Recorder;
    recorder->resize(800, 600);
    // The target is repointed to a child of the recorder; the fixture's first target stays in the
    // container, which still owns it.
    target = new QWidget(recorder);
    target->setGeometry(40, 40, 100, 30);
    // The recorder is a top-level widget, deleted by hand at the end, and takes the overlay with
    // it.
    KKGuideView *guide = KKGuideView::showGuideViewAddedTo(recorder, target, "Tips");
    recorder->show();
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(500, 400));
    EXPECT_EQ(recorder->presses, 1);
    delete recorder;
}

TEST_F(KKGuideViewTest, WithoutATargetOnlyDims)
{
    KKGuideView *guide = show({40, 40, 100, 30});
    // Once the target is gone, refresh() leaves no target frame, hides the tips and dims the old
    // target area at 179 with no hole.
    delete target;
    target = nullptr;
    guide->refresh();
    EXPECT_FALSE(guide->frameForTargetView().has_value());
    EXPECT_FALSE(guide->tipsLabel()->isVisibleTo(guide));
    EXPECT_NEAR(snapshot(guide).pixelColor(80, 50).alpha(), 179, 1);
}

namespace KKGuideViewBorderSupport {

// The pixels reachable from the tips over pixels of the ground's colour
// (the tips' own text is crossed freely).
QImage interiorFrom(const QImage &drawing, const QRect &tips)
{
    // A flood fill from the tips centre over four neighbours, using an explicit stack. A pixel is
    // skipped if it is outside the image, already marked, or off-ground and outside the tips;
    // inside the tips, text is crossed. Marked pixels are white.
    const QPoint start = tips.center();
    const QRgb ground = drawing.pixel(0, 0); // no dimming: one ground in and out
    QImage inside(drawing.size(), QImage::Format_Grayscale8);
    inside.fill(0);
    QList<QPoint> pending{start};
    while (!pending.isEmpty()) {
        const QPoint p = pending.takeLast();
        if (!drawing.rect().contains(p) || inside.pixelColor(p).value() > 0
            || (drawing.pixel(p) != ground && !tips.contains(p)))
            continue;
        inside.setPixelColor(p, Qt::white);
        pending << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
    }
    return inside;
}

} // namespace KKGuideViewBorderSupport

TEST_F(KKGuideViewTest, AHandDrawnBorderThatClearsCornersKeepsTheCornersOfLongTipsInside)
{
    // Turning off the leading line, the highlight border and the dimming leaves the tips border as
    // the only painted pixels outside the label.
    const auto guideFor = [this](const QString &text) {
        KKGuideView *guide = show({350, 40, 100, 30}, text);
        guide->setTipsBorderShapeStyle(KKGuideShapeStyle::HandDrawn);
        guide->setTipsBorderClearsCorners(true);
        guide->setTipsBorderLineFillStyle(KKGuideLineFillStyle::Solid);
        guide->setLeadingLineFillStyle(KKGuideLineFillStyle::None);
        guide->setHighlightBorderLineFillStyle(KKGuideLineFillStyle::None);
        guide->setBackgroundColor(std::nullopt);
        return guide;
    };
    // A short tip sits well inside the shape: it keeps its padding.
    std::unique_ptr<KKGuideView> shortTip(guideFor(QStringLiteral("Add a fax server here")));
    // For a short label, the padding for its size equals the base padding.
    EXPECT_EQ(shortTip->tipsBorderPaddingForSize(shortTip->tipsViewFrame().size()), shortTip->tipsBorderPadding());
    shortTip.reset();

    // A long one would have its corners cut: they stay inside, with a point to spare.
    std::unique_ptr<KKGuideView> guide(guideFor(
        QStringLiteral("Your fax is ready. Press Send to hand it to the fax server, which dials the recipients one "
                       "after another and reports back when every page is through.")));
    const QRect tips = guide->tipsViewFrame().toRect();
    // For the long label the left padding grows beyond the base.
    EXPECT_GT(guide->tipsBorderPaddingForSize(tips.size()).left(), guide->tipsBorderPadding().left());
    const QImage inside = KKGuideViewBorderSupport::interiorFrom(snapshot(guide.get()), tips);
    // Pixel 0,0 is outside the border; if the fill reached it, the border has a gap.
    ASSERT_EQ(inside.pixelColor(0, 0).value(), 0) << "the border is closed";
    // Each corner of the tips, pushed out by one pixel, must still be inside the border.
    const QRect spared = tips.adjusted(-1, -1, 1, 1);
    for (const QPoint &corner : {spared.topLeft(), spared.topRight(), spared.bottomLeft(), spared.bottomRight()})
        EXPECT_GT(inside.pixelColor(corner).value(), 0) << corner.x() << "," << corner.y();
}

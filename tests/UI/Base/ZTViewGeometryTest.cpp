/*
 * Pins down the ZTViewGeometry helpers with hand-worked numbers. It checks where a rectangle or
 * point lies relative to a centre, how widgets are placed against their parent and siblings, and
 * how form rows line up on the widest label. Each test builds plain widgets, calls one helper and
 * compares the result with arithmetic taken from the inputs.
 */
#include "Base/ZTViewGeometry.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>

using namespace ZTViewGeometry;

TEST(ZTViewGeometryTest, PositionOfARectangleSeenFromTheCentre)
{
    struct Case
    {
        QRectF rect;
        Position expected;
    };
    // With the centre at (100, 100), {150, 10, 40, 40} spans x 150 to 190 and y 10 to 50, so it
    // lies wholly right of and above the centre and reads as UpperRight. A rectangle that
    // straddles a middle line loses that direction.
    const QPointF centre(100, 100); // a 200 x 200 reference
    const Case cases[] = {
        {{90, 90, 20, 20}, None},         // centred
        {{90, 10, 20, 20}, Above},        // straight up
        {{90, 150, 20, 20}, Below},
        {{150, 90, 20, 20}, Right},
        {{10, 90, 20, 20}, Left},
        {{150, 10, 40, 40}, UpperRight},  // wholly in the upper right quadrant
        {{150, 150, 40, 40}, LowerRight},
        {{10, 10, 40, 40}, UpperLeft},
        {{10, 150, 40, 40}, LowerLeft},
        {{50, 10, 150, 20}, Above},       // across the vertical middle line, above
        {{50, 170, 150, 20}, Below},
        {{150, 100, 40, 40}, UpperRight}, // top edge on the middle line counts as upper
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.rect.x()).arg(c.rect.y()).toStdString());
        EXPECT_EQ(alignmentOfRect(c.rect, centre), c.expected);
    }
    // Points are classed the same way: the centre itself is None, and a point on a middle line,
    // like (130, 100), keeps only the other axis.
    EXPECT_EQ(alignmentOfCenter({100, 100}, centre), None);
    EXPECT_EQ(alignmentOfCenter({100, 40}, centre), Above);
    EXPECT_EQ(alignmentOfCenter({130, 100}, centre), Right);
    EXPECT_EQ(alignmentOfCenter({40, 160}, centre), LowerLeft);
}

TEST(ZTViewGeometryTest, AlignmentAtViewWorksAcrossParents)
{
    QWidget window;
    window.resize(400, 400);
    auto *reference = new QWidget(&window);
    reference->setGeometry(100, 100, 200, 200);
    auto *target = new QWidget(&window); // a sibling: positions are compared on screen
    target->setGeometry(260, 110, 30, 30);
    // The reference centre is (200, 200) and the target spans x 260 to 290 and y 110 to 140. Both
    // the rectangle and its centre (275, 125) therefore read as UpperRight, and a null reference
    // gives None.
    EXPECT_EQ(alignmentAtView(target, reference), UpperRight);
    EXPECT_EQ(centerAlignmentAtView(target, reference), UpperRight);
    EXPECT_EQ(alignmentAtView(target, nullptr), None);
}

TEST(ZTViewGeometryTest, FrameHelpers)
{
    QWidget parent;
    parent.resize(300, 100);
    auto *view = new QWidget(&parent);
    view->setGeometry(10, 20, 40, 30);
    EXPECT_EQ(center(view), QPointF(30, 35));
    // setCenter keeps the size: 100 - 40 / 2 = 80 and 50 - 30 / 2 = 35. trailingSpaceToSuperView
    // then ends the view 12 short of the parent's width of 300, so x = 300 - 12 - 40 = 248.
    setCenter(view, QPointF(100, 50));
    EXPECT_EQ(view->geometry(), QRect(80, 35, 40, 30));
    trailingSpaceToSuperView(view, 12);
    EXPECT_EQ(view->x(), 248);
    auto *left = new QWidget(&parent);
    left->setGeometry(0, 0, 50, 10);
    auto *right = new QWidget(&parent);
    right->setGeometry(200, 0, 50, 10);
    // centerWithSpacing fills the gap between left's right edge (50) and right's x (200), less 8
    // on each side: x = 58 and width = 200 - 8 - 58 = 134. trailingSpaceToView then gives x = 200
    // - 5 - 134 = 61.
    centerWithSpacing(view, 8, left, right);
    EXPECT_EQ(view->geometry(), QRect(58, 35, 134, 30));
    trailingSpaceToView(view, right, 5);
    EXPECT_EQ(view->x(), 61);
    trailingSpaceToView(view, nullptr, 5); // nothing
    EXPECT_EQ(view->x(), 61);
}

TEST(ZTViewGeometryTest, FormRowsLineUpOnTheWidestLabel)
{
    QWidget form;
    form.resize(400, 300);
    auto *shortLabel = new QLabel(QStringLiteral("Name"), &form);
    auto *longLabel = new QLabel(QStringLiteral("Fax number of the office"), &form);
    auto *a = new QLabel(QStringLiteral("Front office"), &form);
    auto *b = new QLabel(QStringLiteral("+49 30 1234567"), &form);
    alignmentLabels({shortLabel, longLabel}, {a, b}, 30, 25, 20);
    const int widest = longLabel->width();
    EXPECT_EQ(shortLabel->geometry(), QRect(25, 30, widest, shortLabel->height()));
    EXPECT_EQ(longLabel->y(), 30 + shortLabel->height() + 20);
    // Views start 10 past the widened label column, at 25 + widest + 10, and are sized to end at x
    // = 395.
    EXPECT_EQ(a->geometry(), QRect(widest + 35, 30, 400 - widest - 50 + 10, a->height()));
    EXPECT_EQ(b->y(), longLabel->y());

    auto *field = new QWidget(&form);
    field->setGeometry(0, 77, 100, 20);
    alignmentLabels({shortLabel, longLabel}, {field}, 12); // a shorter list of views is fine
    // With only the left inset given, the field keeps its y of 77 and its size, and only moves to
    // 12 + widest + 10.
    EXPECT_EQ(field->geometry(), QRect(widest + 22, 77, 100, 20));
    EXPECT_EQ(shortLabel->x(), 12);
}

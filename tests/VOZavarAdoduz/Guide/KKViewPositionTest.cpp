/*
 * Checks how a rect is placed against a reference centre and, through positionForView, which
 * coordinate space two widgets are compared in. The first test gives rects to positionForRect
 * around the point (200, 150). The second builds a widget tree and compares one view with
 * another's centre, expecting Center when the two share no window.
 */
#include "Guide/KKViewPosition.h"

#include <gtest/gtest.h>
#include <QWidget>

using P = KKViewPositionCode;

TEST(KKViewPositionTest, ClassifiesAroundTheCentreInTopLeftCoordinates)
{
    struct Case
    {
        const char *name;
        QRectF rect;
        P expected;
    };
    // Reference centre (200, 150); y grows downwards.
    const QPointF centre(200, 150);
    // Each rect is x, y, width, height. Up or down goes by the top edge alone: a top of 140.5
    // still reads as up against y 150, while 150.5 reads as down. A rect spanning or touching x
    // 200 counts as horizontally centred, so 100..200 gives Top.
    const Case cases[] = {
        {"centred over the centre", {150, 100, 100, 100}, P::Center},
        {"centred column, top edge above, bottom below", {190, 20, 20, 200}, P::Center},
        {"centred column wholly above", {190, 20, 20, 100}, P::Top},
        {"centred column wholly below", {190, 160, 20, 100}, P::Bottom},
        {"wholly left at the centre's height", {20, 140, 40, 20}, P::Left},
        {"wholly right at the centre's height", {300, 140, 40, 20}, P::Right},
        {"same height, over the centre", {100, 140, 150, 20}, P::Center},
        {"left, a hair higher", {20, 139.5, 40, 20}, P::TopLeft},
        // Still up: only a top edge below the centre counts as down.
        {"left, a hair lower", {20, 140.5, 40, 20}, P::TopLeft},
        {"left, top edge below the centre", {20, 150.5, 40, 20}, P::BottomLeft},
        {"right and up", {300, 20, 40, 20}, P::TopRight},
        {"right and down", {300, 200, 40, 20}, P::BottomRight},
        {"left straddling the centre's height counts as up", {20, 100, 40, 80}, P::TopLeft},
        {"right straddling the centre's height counts as up", {300, 60, 40, 150}, P::TopRight},
        {"straddling horizontally, above", {100, 20, 150, 40}, P::Top},
        {"straddling horizontally, below", {100, 200, 150, 40}, P::Bottom},
        {"straddling both ways off centre", {100, 120, 150, 40}, P::Top},
        {"touching the centre line from the left", {100, 20, 100, 40}, P::Top},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KKViewPosition::positionForRect(c.rect, centre), c.expected) << c.name;
}

TEST(KKViewPositionTest, ChoosesTheCommonSpace)
{
    QWidget window;
    window.resize(400, 300);
    auto *reference = new QWidget(&window);
    reference->setGeometry(0, 0, 400, 300);
    auto *child = new QWidget(reference);
    child->setGeometry(10, 10, 50, 30);
    // Parent: its own centre.
    EXPECT_EQ(KKViewPosition::positionForView(child, reference), P::TopLeft);

    // Siblings: the reference's centre in the common parent.
    auto *small = new QWidget(&window);
    small->setGeometry(300, 200, 40, 40);
    auto *sibling = new QWidget(&window);
    sibling->setGeometry(200, 240, 40, 20);
    // small's centre is (320, 220); sibling spans x 200..240 and starts at y 240, so it lies left
    // of and below it: BottomLeft.
    EXPECT_EQ(KKViewPosition::positionForView(sibling, small), P::BottomLeft);

    // Only the window in common: both mapped into it.
    auto *deep = new QWidget(small);
    deep->setGeometry(0, 0, 10, 10);
    // deep sits at window (300, 200, 10, 10) inside small, so its centre (305, 205) is right of
    // and below child, which spans 10..60 by 10..40.
    EXPECT_EQ(KKViewPosition::positionForView(child, deep), P::TopLeft);
    // Reversed, child's centre (35, 25) lies left of and above deep, so deep reads BottomRight.
    EXPECT_EQ(KKViewPosition::positionForView(deep, child), P::BottomRight);

    // Different windows: no common space.
    QWidget other;
    other.resize(100, 100);
    // A widget in another window, or none at all, has no common space and gives Center.
    EXPECT_EQ(KKViewPosition::positionForView(&other, reference), P::Center);
    EXPECT_EQ(KKViewPosition::positionForView(nullptr, reference), P::Center);
}

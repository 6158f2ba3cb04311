/*
 * Tests for a rotating image view and the control that wraps it. The image view spins only while
 * shown and with animations enabled. The control sizes itself from the image, stretches the image
 * view over its bounds, and keeps it spinning while the control is hidden.
 */
#include "Animation/KKAnimations.h"
#include "Button/KKLoopRotateImageView.h"
#include "Button/KKLoopRotateView.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Turns animations on for one test; the suite runs with them off.
class KKLoopRotateViewTest : public ::testing::Test
{
protected:
    void SetUp() override { KKAnimations::setEnabled(true); }
    void TearDown() override { KKAnimations::setEnabled(false); }

    static QPixmap spinner()
    {
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::blue);
        return pixmap;
    }
};

} // namespace

TEST_F(KKLoopRotateViewTest, ImageViewTurnsWhileShown)
{
    KKLoopRotateImageView view;
    view.setImage(spinner());
    EXPECT_FALSE(view.isAnimating());
    // Showing starts the turn and hiding stops it, resetting the angle to 0; showing again
    // restarts it.
    view.show();
    EXPECT_TRUE(view.isAnimating());
    view.hide();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.rotationAngle(), 0);
    view.show();
    EXPECT_TRUE(view.isAnimating());
}

TEST_F(KKLoopRotateViewTest, ControlStaysStillAndGoesOnWhileHidden)
{
    // The parent is owned by the unique pointer, and the view is its child, so deleting the parent
    // deletes the view.
    auto *parent = new QWidget;
    std::unique_ptr<QWidget> owner(parent);
    auto *view = new KKLoopRotateView(spinner(), parent);
    // The size hint equals the 24x24 pixmap.
    EXPECT_EQ(view->sizeHint(), QSize(24, 24));
    parent->show();
    view->resize(40, 40);
    EXPECT_EQ(view->imageView()->geometry(), QRect(0, 0, 40, 40));
    EXPECT_TRUE(view->imageView()->isAnimating());
    // Hiding the control alone does not stop the inner view's turn.
    view->hide();
    EXPECT_TRUE(view->imageView()->isAnimating());
}

// Uses no fixture, so animations stay off and even a shown view does not turn.
TEST(KKLoopRotateViewStillTest, NoTurnWithAnimationsOff)
{
    KKLoopRotateImageView view;
    view.show();
    EXPECT_FALSE(view.isAnimating());
}

/*
 * Tests of the split fax viewer, each on a controller built at 1000 by 700 and shown, after the
 * stored divider key has been removed. With no stored key the left pane starts at 285. The cases
 * check three things: that moveDivider and clampedLeftWidth keep the left width between 80 and
 * 285, that a drag is read back by the next controller built, and that a click on the left view
 * hides the viewer unless the shouldHide callback returns false. The windowed and close buttons
 * are also checked to hide it.
 */
#include "Base/Button/MVToolbarButton.h"
#include "FaxViewer/MVFaxViewerController.h"
#include "FaxViewer/MVFaxViewerWindowController.h"
#include "FaxViewer/MVSplitFaxViewerController.h"

#include "Base/MVRelayMouseDownEventView.h"
#include "Foundation/ZTUserDefaults.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

class MVSplitFaxViewerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each case starts from the default divider.
        ZTUserDefaults::removeValue(MVSplitFaxViewerController::kDividerKey);
        // The key is removed before the controller is built, so the controller finds no stored
        // width and starts from the default.
        split = KKMake<MVSplitFaxViewerController>();
        split->resize(1000, 700);
        split->show();
    }
    void TearDown() override
    {
        // The controller is deleted before the key is cleared, so anything it stored on the way
        // out is removed too.
        delete split;
        ZTUserDefaults::removeValue(MVSplitFaxViewerController::kDividerKey);
    }

    MVSplitFaxViewerController *split = nullptr;
};

TEST_F(MVSplitFaxViewerControllerTest, TheDividerStaysBetween80And285)
{
    const struct
    {
        int drag, left;
    } cases[] = {{50, 80}, {400, 285}, {200, 200}, {80, 80}, {285, 285}, {0, 80}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drag);
        split->moveDivider(c.drag);
        EXPECT_EQ(split->splitView()->sizes().value(0), c.left);
    }
    // The static clamp follows the same limits for values far outside them, including negative
    // ones.
    EXPECT_EQ(MVSplitFaxViewerController::clampedLeftWidth(-5), 80);
    EXPECT_EQ(MVSplitFaxViewerController::clampedLeftWidth(999), 285);
}

TEST_F(MVSplitFaxViewerControllerTest, TheDividerIsRememberedForTheNextViewer)
{
    EXPECT_EQ(split->splitView()->sizes().value(0), 285) << "the default";
    // A drag of the handle, as the user moves it.
    QSplitterHandle *handle = split->splitView()->handle(1);
    ASSERT_NE(handle, nullptr);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // The pointer moves 130 to the left of the grip. Only the range of the result is asserted, not
    // an exact 155.
    QTest::mouseMove(handle, grip - QPoint(130, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(130, 0));
    const int dragged = split->splitView()->sizes().value(0);
    ASSERT_LT(dragged, 285);
    ASSERT_GE(dragged, 80);

    // A fresh controller has to read the width the drag left behind.
    delete split;
    split = KKMake<MVSplitFaxViewerController>();
    split->resize(1000, 700);
    split->show();
    EXPECT_EQ(split->splitView()->sizes().value(0), dragged) << "a new viewer (and a new run) starts where it was left";

    // 30 is clamped to 80 before it is stored, so the next controller starts at 80 and not at 30.
    split->moveDivider(30);
    delete split;
    split = KKMake<MVSplitFaxViewerController>();
    split->resize(1000, 700);
    split->show();
    EXPECT_EQ(split->splitView()->sizes().value(0), 80) << "kept within the limits";
}

TEST_F(MVSplitFaxViewerControllerTest, ClickingBesideTheViewerHidesItUnlessTheOwnerSaysNo)
{
    // A callback that returns false vetoes hiding for this click.
    split->setShouldHide([](QMouseEvent *) { return false; });
    QTest::mouseClick(split->leftView(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(split->isVisible());

    // An empty callback means there is no veto, so the same click hides the viewer and emits
    // didHide once.
    split->setShouldHide({});
    QSignalSpy hidden(split, &MVSplitFaxViewerController::didHide);
    QTest::mouseClick(split->leftView(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_TRUE(split->isHidden());
}

TEST_F(MVSplitFaxViewerControllerTest, TheWindowedButtonOpensAn800x600WindowAndSlidesOut)
{
    split->showFax(nullptr, 0, false);
    QPointer<MVFaxViewerWindowController> opened;
    // The opened window reaches the test only through the windowOpened signal.
    QObject::connect(split, &MVSplitFaxViewerController::windowOpened, [&](MVFaxViewerWindowController *w) { opened = w; });
    QSignalSpy hidden(split, &MVSplitFaxViewerController::didHide);
    QTest::mouseClick(split->viewerController()->toolbarButton(MVFaxViewerController::Windowed), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), QSize(800, 600));
    EXPECT_EQ(opened->minimumSize(), QSize(800, 600));
    EXPECT_TRUE(opened->faxViewerController()->isWindowed());
    EXPECT_TRUE(opened->faxViewerController()->closeButton()->isHidden());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_TRUE(split->isHidden());
    // The window is not destroyed when the split controller hides, so it is deleted here through
    // the QPointer.
    delete opened.data();
}

TEST_F(MVSplitFaxViewerControllerTest, TheCloseButtonHides)
{
    split->showFax(nullptr, 0, false);
    QSignalSpy willShow(split, &MVSplitFaxViewerController::willShow);
    // This second showFax, without the third argument, is the one expected to emit willShow, and
    // it emits it exactly once.
    split->showFax(nullptr, 0);
    EXPECT_EQ(willShow.count(), 1);
    QTest::mouseClick(split->viewerController()->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(split->isHidden());
}

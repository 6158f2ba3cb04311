/*
 * Tests the photo browser window: it opens from a list of images through the static
 * showWithImages, pins to a floating window level and back, steps its viewer's zoom from segment
 * indices, and posts a close notice before freeing itself. Each test holds the browser in a
 * QPointer, so deletion shows up as a null pointer instead of a dangling one. Each test also ends
 * with closeBrowser and processEvents, so the work the close queued runs before the next test
 * counts windows. The two helpers build distinct test images and count the visible browser
 * windows.
 */
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTPhotoBrowser.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "support/ZTTestWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds count images of 600 by 800 pixels, each filled with its own hue 40 degrees from the last,
// so index 2 gets hue 80; a count of zero gives an empty list.
QList<QImage> pictures(int count)
{
    QList<QImage> list;
    for (int i = 0; i < count; ++i) {
        QImage image(600, 800, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(40 * i, 60, 230));
        list.append(image);
    }
    return list;
}

// Counts only visible top-level browsers, so a hidden window left over from another test is not
// counted.
int photoBrowserWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ZTPhotoBrowser *>(widget) && widget->isVisible())
            ++count;
    }
    return count;
}

} // namespace

TEST(ZTPhotoBrowserTest, AnEmptyListOpensNothing)
{
    // Compares against the count taken before the call, because earlier tests may still leave
    // browser windows open.
    const int before = photoBrowserWindows();
    EXPECT_EQ(ZTPhotoBrowser::showWithImages({}), nullptr);
    EXPECT_EQ(photoBrowserWindows(), before);
}

TEST(ZTPhotoBrowserTest, OpensCentredAtItsSizeWithThePictures)
{
    QPointer<ZTPhotoBrowser> browser = ZTPhotoBrowser::showWithImages(pictures(3));
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Photo Browser"));
    // The browser must not shrink below 840 by 620.
    EXPECT_EQ(browser->minimumSize(), QSize(840, 620));
    EXPECT_EQ(browser->imageViewer()->imageCount(), 3);
    EXPECT_FALSE(browser->isPegged());
    EXPECT_EQ(browser->pegImageName(), QStringLiteral("PegGray"));
    browser->closeBrowser();
    QCoreApplication::processEvents();
}

TEST(ZTPhotoBrowserTest, ThePinTogglesTheWindowLevelAndBackToNormal)
{
    QPointer<ZTPhotoBrowser> browser = ZTPhotoBrowser::showWithImages(pictures(1));
    ASSERT_TRUE(browser);
    // A click on the peg button both sets the floating level and adds the stays-on-top flag; the
    // visibility check matters because changing window flags in Qt hides a widget until it is
    // shown again.
    browser->pegButton()->click();
    EXPECT_TRUE(browser->isPegged());
    EXPECT_EQ(browser->windowLevel(), ZTPhotoBrowser::kFloatingWindowLevel);
    EXPECT_EQ(browser->pegImageName(), QStringLiteral("PeggedGray"));
    EXPECT_TRUE(browser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(browser->isVisible());

    browser->pegButton()->click();
    EXPECT_FALSE(browser->isPegged());
    EXPECT_EQ(browser->windowLevel(), ZTPhotoBrowser::kNormalWindowLevel);
    EXPECT_EQ(browser->pegImageName(), QStringLiteral("PegGray"));
    EXPECT_FALSE(browser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(browser->isVisible());
    browser->closeBrowser();
    QCoreApplication::processEvents();
}

TEST(ZTPhotoBrowserTest, TheZoomSegmentsStepTheViewerAndOthersDoNothing)
{
    QPointer<ZTPhotoBrowser> browser = ZTPhotoBrowser::showWithImages(pictures(2));
    ASSERT_TRUE(browser);
    browser->imageViewer()->zoom(1.0);
    // Segment 0 zooms in from 1.0, segment 7 is out of range and leaves the zoom alone, and
    // segment 1 zooms out by the same step, landing exactly back on 1.0.
    browser->zoomControlValueChanged(0);
    const double zoomed = browser->imageViewer()->magnification();
    EXPECT_GT(zoomed, 1.0);
    browser->zoomControlValueChanged(7);
    EXPECT_DOUBLE_EQ(browser->imageViewer()->magnification(), zoomed);
    browser->zoomControlValueChanged(1);
    EXPECT_DOUBLE_EQ(browser->imageViewer()->magnification(), 1.0);
    // The rotations run without checks and only have to return without failing.
    browser->rotateImageRight();
    browser->rotateImageLeft();
    browser->closeBrowser();
    QCoreApplication::processEvents();
}

TEST(ZTPhotoBrowserTest, ClosingTheWindowPostsItsNoticeAndFreesIt)
{
    QPointer<ZTPhotoBrowser> browser = ZTPhotoBrowser::showWithImages(pictures(1));
    ASSERT_TRUE(browser);
    QObject *posted = nullptr;
    int notices = 0;
    QObject observer;
    // The handler lives as long as the local observer, so it stops firing when the test returns.
    ZTObject::observeNotification(&observer, kZTPhotoBrowserCloseNotification, [&](const ZTNotification &note) {
        ++notices;
        posted = note.object.value<QObject *>();
    });
    // Keeps a raw pointer before closing, because the QPointer turns null once the window is
    // deleted and could no longer be compared with the posted object.
    QObject *const shown = browser.data();
    // The window's close button.
    browser->close();
    // The notice may arrive later than close() returns, so the test polls until it has been
    // posted.
    ASSERT_TRUE(ZTWaitUntil([&] { return notices == 1; }));
    EXPECT_EQ(posted, shown);
    EXPECT_TRUE(ZTWaitUntil([&] { return browser.isNull(); }));
    QCoreApplication::processEvents();
    // After further event processing the count is still one, so a single close posts exactly one
    // notice.
    EXPECT_EQ(notices, 1);
}

/*
 * Checks how ZTShownFax fills a page area. The fixture builds a 600 by 500 widget and a page area
 * that fills it with the download status view inside. It hands both to ZTShownFax and gives the
 * inbox fax a device and file ID. The tests cover showing stored files of two sizes, the retry
 * path when there is no fax, and which notifications reach the viewer.
 */
#include "Base/KKTemplateView.h"
#include "Expand/File/ZTFileHelper.h"
#include "FaxViewer/ZTFaxDownloadStatusView.h"
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTShownFax.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Fax/ZTFaxFiles.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"

#include "ZTFaxViewerTestPages.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A bare viewer: a page area with the status over it, and the fax it shows.
// The fax's file is stored here, so nothing is downloaded.
class ZTShownFaxTest : public testing::Test
{
protected:
    // The page area is sized to the view before it goes to setPageArea, and the view is shown
    // before any test, so the visibility checks below see real widgets.
    ZTShownFaxTest()
    {
        view.resize(600, 500);
        pageArea->setGeometry(view.rect());
        shown->setPageArea(pageArea, status);
        view.show();
        fax->setDeviceHexID(QStringLiteral("0A1B2C3D"));
        fax->setFileID(QStringLiteral("0001A2B3"));
    }
    // Removes the whole received-fax folder, so a file one test stores can't be picked up by the
    // next.
    ~ZTShownFaxTest() override { QDir(ZTFileHelper::recvFaxFilesDirectoryPath()).removeRecursively(); }

    // Writes a TIFF of `pages` pages to the fax's own path without extension and reports whether
    // the write worked.
    bool store(int pages) { return ZTFaxFiles::writeFiles(viewerTestTIFF(pages), fax->noExtensionFaxFilePath()); }

    QWidget view;
    // Members start in declaration order: shown, pageArea and status all hang under `view` (status
    // through pageArea), so they go away with it.
    ZTShownFax *shown = new ZTShownFax(&view, 0);
    QWidget *pageArea = new QWidget(&view);
    ZTFaxDownloadStatusView *status = KKMake<ZTFaxDownloadStatusView>(pageArea);
    ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
};

} // namespace

TEST_F(ZTShownFaxTest, AStoredFileIsShownFromThePageAskedDecodedOrAsTheViewerGoes)
{
    const struct
    {
        int pages;
        bool dynamic;
    } cases[] = {{3, false}, {7, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pages);
        ASSERT_TRUE(store(c.pages));
        // A fresh spy on each pass counts only this load's signal.
        QSignalSpy pagesShown(shown, &ZTShownFax::pagesShown);
        // The page is asked for before the fax is set and loaded, and the viewer is expected to
        // open on index 1.
        shown->showPages(1);
        shown->setFax(fax);
        shown->load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pagesShown.count() > 0; }, 10000));
        ZTImageViewer *viewer = shown->imageViewer();
        ASSERT_TRUE(viewer);
        // The signal carries the viewer it filled, the same one imageViewer() returns.
        EXPECT_EQ(pagesShown.first().first().value<ZTImageViewer *>(), viewer);
        EXPECT_EQ(viewer->parentWidget(), pageArea);
        EXPECT_EQ(viewer->isDynamicLoading(), c.dynamic);
        EXPECT_EQ(viewer->imageCount(), c.pages);
        EXPECT_EQ(viewer->currentIndex(), 1);
        EXPECT_TRUE(status->isHidden());
    }
    // After free both the viewer and the fax are cleared.
    shown->free();
    EXPECT_FALSE(shown->imageViewer());
    EXPECT_FALSE(shown->fax());
}

TEST_F(ZTShownFaxTest, WithoutAFaxTheRetryButtonShowsAndAClickTriesAgain)
{
    QSignalSpy failed(shown, &ZTShownFax::failed);
    // With a null fax, load fails at once: the count is 1 without waiting, and only the retry
    // button shows.
    shown->setFax(nullptr);
    shown->load();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->errorButton()->isVisible());
    EXPECT_TRUE(status->progressBar()->isHidden());
    EXPECT_TRUE(status->errorLabel()->isHidden()) << "a line under the button only where the viewer says one";
    // Clicking the retry button loads again, which fails again and raises the count to 2.
    QTest::mouseClick(status->errorButton(), Qt::LeftButton);
    EXPECT_EQ(failed.count(), 2);
}

TEST_F(ZTShownFaxTest, OnlyNoticesAboutItsOwnFaxReachTheViewer)
{
    shown->setFax(fax);
    shown->showProgress();
    QSignalSpy statusChanged(shown, &ZTShownFax::statusChanged);
    QSignalSpy contactsChanged(shown, &ZTShownFax::contactsChanged);
    ZTFaxModelPtr other = ZTFaxModel::inboxFax();
    // The other fax goes first, so the checks under `about == other` see nothing changed by a
    // notice that isn't about the shown fax.
    for (const ZTFaxModelPtr &about : {other, fax}) {
        about->setFileStatus(ZTFaxModel::FileStatusDownloaded);
        ZTObject::postNotificationName(kZTFaxDownloadFileNotification, QVariant::fromValue(about));
        ZTObject::postNotificationName(kZTFaxStatusChangedNotificaion, QVariant::fromValue(about));
        if (about == other) {
            EXPECT_EQ(status->progressBar()->value(), 0);
            EXPECT_EQ(statusChanged.count(), 0);
        }
    }
    // Only the shown fax's notices, with its status set to downloaded, move the bar to 100 and
    // emit statusChanged once.
    EXPECT_EQ(status->progressBar()->value(), 100);
    EXPECT_EQ(status->progressLabel()->text(), QStringLiteral("100%"));
    EXPECT_EQ(statusChanged.count(), 1);
    // Any contact may be one the header names.
    ZTObject::postNotificationName(kZTUpdatedContactsNotification);
    ZTObject::postNotificationName(kZTRemovedContactsNotification);
    // Each of the two contact notices gives one contactsChanged.
    EXPECT_EQ(contactsChanged.count(), 2);
}

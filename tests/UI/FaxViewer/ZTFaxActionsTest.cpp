/*
 * Tests of ZTFaxActions on a shown 400 by 300 view. The fixture observes the reply, forward and
 * ask-delete notifications and records each name, with " (other)" added when the posted object is
 * not the fixture's fax. The cases cover printing and export with nothing shown, export to PDF of
 * the pages shown in an image viewer, and the reply and forward posts. They also cover the two
 * ask-delete paths: one posts a notification for the lists, and the other raises an alert whose
 * callback runs only on yes.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/KKTemplateView.h"
#include "FaxViewer/ZTFaxActions.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotification.h"

#include "ZTFaxViewerTestPages.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A view with its actions, a page viewer and the notifications they post.
class ZTFaxActionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(400, 300);
        view.show();
        for (const QString &name : {kZTReplyFaxNotification, kZTForwardFaxNotification, kZTAskDeleteFaxNotification})
            ZTObject::observeNotification(&view, name, [this](const ZTNotification &n) {
                // The suffix makes a post carrying the wrong fax show up in the comparison.
                posted << n.name + (n.object.value<ZTFaxModelPtr>() == fax ? QString() : QStringLiteral(" (other)"));
            });
    }
    void TearDown() override
    {
        // answerTop returns true while there was an alert to answer, so this loop declines every
        // pending alert before the next case starts.
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
    }

    QWidget view;
    ZTFaxActions *actions = new ZTFaxActions(&view);
    ZTFaxModelPtr fax = std::make_shared<ZTFaxModel>();
    QStringList posted;
};

} // namespace

TEST_F(ZTFaxActionsTest, WithNothingShownThereIsNothingToPrintOrExport)
{
    EXPECT_FALSE(actions->hasContent(nullptr));
    int printed = -1;
    // -1 marks "not called". A false result that arrives synchronously turns printed into 0.
    actions->printToPrinter(fax, nullptr, nullptr, true, [&](bool ok) { printed = ok; });
    EXPECT_EQ(printed, 0);
    bool called = false;
    // With no viewer, exportPDF refuses at once and never calls the callback.
    EXPECT_FALSE(actions->exportPDF(nullptr, QStringLiteral("/nonexistent/out.pdf"), true, [&](bool) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(ZTFaxActions::exportFileName(nullptr).isEmpty());
}

TEST_F(ZTFaxActionsTest, ThePagesShownAreExportedWhenThereIsNoFile)
{
    // Passing nullptr asks for a new viewer, shown inside the view.
    auto *viewer = actions->replaceImageViewer(nullptr, &view);
    viewer->setImages({viewerTestPage(0), viewerTestPage(1)});
    ASSERT_TRUE(actions->hasContent(viewer));
    QTemporaryDir dir;
    // There is no fax file behind the viewer, so both preferences have to export the two pages
    // shown.
    for (bool preferPages : {true, false}) {
        SCOPED_TRACE(preferPages ? "pages preferred" : "file preferred");
        // Each pass writes to its own file name.
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(preferPages));
        int result = -1;
        ASSERT_TRUE(actions->exportPDF(viewer, path, preferPages, [&](bool ok) { result = ok; }));
        // The export reports back later, so the test waits up to 10 seconds for the callback.
        ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, 10000));
        EXPECT_EQ(result, 1);
        QPdfDocument pdf;
        EXPECT_EQ(pdf.load(path), QPdfDocument::Error::None);
        EXPECT_EQ(pdf.pageCount(), 2);
    }
}

TEST_F(ZTFaxActionsTest, ReplyAndForwardHandTheFaxToTheComposeScreens)
{
    ZTFaxActions::reply(fax);
    ZTFaxActions::forward(fax);
    EXPECT_EQ(posted, QStringList({kZTReplyFaxNotification, kZTForwardFaxNotification}));
}

TEST_F(ZTFaxActionsTest, AFaxOfTheListsIsAskedAboutByTheLists)
{
    bool confirmed = false;
    // true sends the question to the lists as a notification. No alert is raised and the callback
    // does not run.
    actions->askDelete(fax, true, [&](const ZTFaxModelPtr &) { confirmed = true; });
    EXPECT_EQ(posted, QStringList({kZTAskDeleteFaxNotification}));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_FALSE(confirmed);
}

TEST_F(ZTFaxActionsTest, AnyOtherFaxIsAskedAboutHereAndOnlyAYesGoesOn)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ZTFaxModelPtr confirmed;
        // false raises an alert here instead. A no leaves confirmed null, and a yes hands the same
        // fax to the callback.
        actions->askDelete(fax, false, [&](const ZTFaxModelPtr &asked) { confirmed = asked; });
        ASSERT_EQ(ZTAlertCenter::shared().count(), 1);
        ZTAlertCenter::shared().answerTop(yes);
        EXPECT_EQ(confirmed, yes ? fax : nullptr);
    }
    // This path never posts the lists' notification.
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(ZTFaxActionsTest, NoFaxIsNothingToDelete)
{
    // A null fax produces neither an alert nor a post, whichever way it is routed.
    actions->askDelete(nullptr, false, [](const ZTFaxModelPtr &) {});
    actions->askDelete(nullptr, true, [](const ZTFaxModelPtr &) {});
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_TRUE(posted.isEmpty());
}

/*
 * Tests the shared pieces of the compose windows. It covers ZTFaxPageGrid's tile layout and
 * drop-index arithmetic, and the page-list edits in ZTComposePages, with its background rendering
 * pass and viewer loading. It also covers how ZTComposeCloseQuestion asks about leaving the editor
 * through the shared ZTAlertCenter. The grid and list tests are tables of expected frames or
 * letter orders. The rendering and viewer tests wait on background work with ZTWaitUntil. The
 * close-question tests answer the top alert, then run the event loop once with qWait(0) before
 * reading the recorded callbacks.
 */
#include "Base/Alert/ZTAlertCenter.h"
#include "Compose/ZTComposeCloseQuestion.h"
#include "Compose/ZTComposePages.h"
#include "Compose/ZTFaxPageGrid.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"
#include "FaxViewer/ZTImageViewerCell.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

#include <QBuffer>
#include <QSemaphore>
#include <QThreadPool>
#include <QHash>
#include <optional>
#include <tuple>

TEST(ZTFaxPageGridTest, ColumnsFitTheWidthBetweenTheInsetsAndRowsRunDown)
{
    // From the expected frames: 80x100 tiles, 10 between tiles in both directions, 20 inset on
    // each side and 15 at the top. So the x step is 90 and the y step is 110.
    const ZTFaxPageGrid grid{QSize(80, 100), 10, 20, 15};
    const struct
    {
        const char *name;
        qsizetype count;
        int width;
        QList<QRect> frames;
    } cases[] = {
        {"none", 0, 400, {}},
        // 400 - 2 * 20 = 360 wide: four columns of 80 with 10 between.
        {"one row", 2, 400, {QRect(20, 15, 80, 100), QRect(110, 15, 80, 100)}},
        {"wraps after four", 5, 400,
         {QRect(20, 15, 80, 100), QRect(110, 15, 80, 100), QRect(200, 15, 80, 100), QRect(290, 15, 80, 100),
          QRect(20, 125, 80, 100)}},
        {"narrower than an item keeps one column", 2, 50, {QRect(20, 15, 80, 100), QRect(20, 125, 80, 100)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.frames(c.count, c.width), c.frames);
    }
}

TEST(ZTFaxPageGridTest, ADropLandsOnThePageWhoseTileOrGapBeforeItHoldsIt)
{
    // Two columns in 210: pages at x 20..99 and 110..189, rows 15..114 and 125..224.
    const ZTFaxPageGrid grid{QSize(80, 100), 10, 20, 15};
    EXPECT_EQ(grid.dropIndexAtPoint(3, 210, {50, 50}), 0) << "on the first page";
    EXPECT_EQ(grid.dropIndexAtPoint(3, 210, {105, 50}), 1) << "in the gap before the second";
    EXPECT_EQ(grid.dropIndexAtPoint(3, 210, {50, 150}), 2) << "on the third, next row";
    // With three pages the add tile sits in the fourth place (row two, x 110..189), and a drop
    // there gives the page count.
    EXPECT_EQ(grid.dropIndexAtPoint(3, 210, {150, 150}), 3) << "on the add tile: the page count";
    EXPECT_EQ(grid.dropIndexAtPoint(3, 210, {50, 400}), 3) << "below everything";
}

// Pages as letters, the cover page as '*': "*BC" is a cover and two pages.
TEST(ZTComposePagesTest, MovesKeepTheCoverFirstAndStayInRange)
{
    // Each tuple is (before, from, to, after). Moving A from 0 to 2 in ABCD gives BCAD, and to
    // equal to the count puts the page last. An out-of-range index leaves the order as it was. The
    // cover cannot leave index 0, and no page may move in front of it.
    const QList<std::tuple<QString, qsizetype, qsizetype, QString>> moves{
        {"ABCD", 0, 2, "BCAD"}, {"ABCD", 3, 1, "ADBC"}, {"ABCD", 1, 4, "ACDB"}, {"ABCD", 2, 2, "ABCD"},
        {"ABCD", 4, 0, "ABCD"}, {"ABCD", -1, 0, "ABCD"}, {"ABCD", 0, 5, "ABCD"}, {"*BCD", 3, 0, "*BCD"},
        {"*BCD", 0, 3, "*BCD"}, {"*BCD", 3, 1, "*DBC"},
    };
    for (const auto &[before, from, to, after] : moves) {
        SCOPED_TRACE(QStringLiteral("%1: %2 to %3").arg(before).arg(from).arg(to).toStdString());
        QHash<QChar, ZTFaxPagePtr> byLetter;
        QList<ZTFaxPagePtr> pages;
        for (const QChar letter : before)
            pages << (byLetter[letter] = letter == u'*' ? ZTFaxPage::faxCover() : ZTFaxPage::create());
        EXPECT_EQ(ZTComposePages::hasFaxCover(pages), before.startsWith(u'*'));
        // move reports true exactly when the order changed.
        EXPECT_EQ(ZTComposePages::move(pages, from, to), before != after);
        QString order;
        for (const ZTFaxPagePtr &page : pages)
            order += byLetter.key(page);
        EXPECT_EQ(order, after);
    }
}

TEST(ZTComposePagesTest, InsertionsSkipNullPagesAndStayInRange)
{
    const ZTFaxPagePtr a = ZTFaxPage::create();
    const ZTFaxPagePtr b = ZTFaxPage::create();
    const ZTFaxPagePtr c = ZTFaxPage::create();
    QList<ZTFaxPagePtr> pages;
    // The null page is skipped and -5 is clamped to the start; the 99 below is clamped to the end.
    ZTComposePages::insert(pages, {a, nullptr}, -5);
    ZTComposePages::insert(pages, {c}, 99);
    ZTComposePages::insert(pages, {b}, 1);
    EXPECT_EQ(pages, (QList<ZTFaxPagePtr>{a, b, c}));
    EXPECT_FALSE(ZTComposePages::hasFaxCover({}));
}

TEST(ZTComposePagesTest, TheRenderingPassStopsWhenAskedAndReportsWhatItRendered)
{
    const QList<ZTFaxPagePtr> pages{ZTFaxPage::create(), ZTFaxPage::create(), ZTFaxPage::create()};
    for (const bool stopAtOnce : {false, true}) {
        SCOPED_TRACE(stopAtOnce ? "stopped" : "whole");
        QList<qsizetype> progress;
        std::optional<qsizetype> finished;
        // Takes the binary type and contrast from the first page, and a stop check. Progress gets
        // the running count, and the finish callback gets the total rendered: 0 when stopped at
        // once, 3 otherwise.
        ZTComposePages::renderAll(
            pages, pages.first()->binaryType(), pages.first()->contrastValue(), [stopAtOnce] { return stopAtOnce; },
            [&](qsizetype rendered) { progress << rendered; }, [&](qsizetype rendered) { finished = rendered; });
        ASSERT_TRUE(ZTWaitUntil([&] { return finished.has_value(); }));
        EXPECT_EQ(*finished, stopAtOnce ? 0 : 3);
        EXPECT_EQ(progress, stopAtOnce ? QList<qsizetype>() : (QList<qsizetype>{1, 2, 3}));
    }
}

TEST(ZTComposePagesTest, ThePreviewShowsEachPageAsItIsWhenItLoads)
{
    // Encodes a 172x220 grey PNG filled with one shade, so a cell's pixel tells which data it was
    // decoded from.
    const auto png = [](int shade) {
        QImage image(172, 220, QImage::Format_Grayscale8);
        image.fill(shade);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    };
    const QList<ZTFaxPagePtr> pages{ZTFaxPage::create(), ZTFaxPage::create()};
    pages[0]->setImageData(png(40));
    pages[1]->setImageData(png(90));
    std::unique_ptr<ZTImageViewer> viewerOwner(KKMake<ZTImageViewer>());
    ZTImageViewer &viewer = *viewerOwner;
    viewer.resize(420, 1200);
    viewer.show();
    // The viewer's decoding queue is kept busy, so the pages' loads start
    // well before they are decoded.
    QThreadPool *decoding = viewer.findChild<QThreadPool *>();
    ASSERT_TRUE(decoding);
    struct Gate
    {
        QSemaphore semaphore;
        ~Gate() { semaphore.release(); } // never leaves the queue blocked
    } gate;
    // This task holds a pool thread on the semaphore until the test or the Gate's destructor
    // releases it.
    decoding->start([&gate] { gate.semaphore.acquire(); });
    auto alive = std::make_shared<std::atomic<bool>>(true);
    ZTComposePages::showInViewer(&viewer, pages, alive);
    const auto shadeOf = [&](int index) {
        ZTImageViewerCell *cell = viewer.cellForIndex(index);
        // The grey value at (5, 5), or -1 while the cell or its image is missing.
        return cell && !cell->image().isNull() ? qGray(cell->image().pixel(5, 5)) : -1;
    };
    ASSERT_TRUE(ZTWaitUntil([&] { return viewer.cellForIndex(0) && viewer.cellForIndex(1); }));
    // Rendered again on the main thread after their loads began: what is
    // decoded is each page as it was then, taken on the main thread, never
    // data read from the page by the decoding thread.
    pages[0]->setImageData(png(120));
    pages[1]->setImageData(png(160));
    gate.semaphore.release();
    ASSERT_TRUE(ZTWaitUntil([&] { return shadeOf(0) != -1 && shadeOf(1) != -1; }));
    // The shades from when the loads began (40 and 90), not the 120 and 160 set before decoding.
    EXPECT_EQ(shadeOf(0), 40);
    EXPECT_EQ(shadeOf(1), 90);
    // Rendered again on the main thread: the page shows its new rendering.
    pages[0]->setImageData(png(200));
    // Asks for a new load of page 0, which now carries shade 200.
    viewer.reloadImageAtIndex(0);
    EXPECT_TRUE(ZTWaitUntil([&] { return shadeOf(0) == 200; })) << shadeOf(0);
}

namespace {

class ZTComposeCloseQuestionTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Answers every alert still open so the next test starts with an empty alert center;
        // qWait(0) lets each answer's callbacks run.
        while (ZTAlertCenter::shared().answerTop(true))
            QTest::qWait(0);
    }

    QWidget window;
    int cancelled = 0;
    QList<bool> answers;
    // Counts calls to cancel, so a test can check the work was cancelled once, or never.
    std::function<void()> cancel = [this] { ++cancelled; };
    std::function<void(bool)> record = [this](bool mayClose) { answers << mayClose; };
};

} // namespace

TEST_F(ZTComposeCloseQuestionTest, StayingKeepsTheWorkAndLeavingCancelsItFirst)
{
    ZTComposeCloseQuestion question;
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "stay");
        answers.clear();
        question.ask(&window, cancel, record);
        EXPECT_TRUE(question.isAsking());
        EXPECT_EQ(ZTAlertCenter::shared().topText(),
                  ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
        // Answering true means staying, so the recorded answer is leave, and cancel runs only when
        // leaving.
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(!leave)); // yes: keep editing
        QTest::qWait(0);
        EXPECT_EQ(answers, QList<bool>{leave});
        EXPECT_EQ(cancelled, leave ? 1 : 0);
        EXPECT_FALSE(question.isAsking());
    }
}

// A Quit or sign-out asking while the close button's question is open hears
// that question's answer, once it is given: it is neither stopped before the
// user answers nor left without an answer.
TEST_F(ZTComposeCloseQuestionTest, ASecondAskerHearsTheAnswerOfTheQuestionAlreadyOpen)
{
    ZTComposeCloseQuestion question;
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "stay");
        answers.clear();
        cancelled = 0;
        question.ask(&window, cancel, record);
        // The second ask opens no second alert; it waits on the first one's answer.
        question.ask(&window, cancel, record);
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_EQ(ZTAlertCenter::shared().count(), 1);
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(!leave));
        QTest::qWait(0);
        EXPECT_EQ(answers, (QList<bool>{leave, leave}));
        EXPECT_EQ(cancelled, leave ? 1 : 0) << "the work is cancelled once";
        EXPECT_FALSE(question.isAsking());
    }
}

TEST_F(ZTComposeCloseQuestionTest, AskersWaitingOnAQuestionWhoseOwnerIsGoneMayClose)
{
    auto question = std::make_unique<ZTComposeCloseQuestion>();
    question->ask(&window, cancel, record);
    question->ask(&window, cancel, record);
    // The question is destroyed while its alert is still open.
    question.reset();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    QTest::qWait(0);
    EXPECT_EQ(answers, (QList<bool>{true, true}));
}

TEST_F(ZTComposeCloseQuestionTest, AQuestionWhoseOwnerIsGoneLetsTheWindowClose)
{
    auto question = std::make_unique<ZTComposeCloseQuestion>();
    question->ask(&window, cancel, record);
    question.reset();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    QTest::qWait(0);
    EXPECT_EQ(answers, QList<bool>{true});
    // With the owner gone, the window may close but the work is not cancelled.
    EXPECT_EQ(cancelled, 0);
}

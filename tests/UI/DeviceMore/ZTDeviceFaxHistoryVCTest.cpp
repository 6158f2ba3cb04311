/*
 * Drives ZTDeviceFaxHistoryVC against the fixture's server and its outbox of finished faxes. SetUp
 * seeds three users and four history faxes of known ages, and hooks the fax opener so that a
 * double-click lands in opened. The page fills its user list on setDevice but searches only when
 * asked. A search sends the direction, user and number filters with the date range, and the page
 * lists the matches newest first. Deleting asks first, shows an overlay while it runs and removes
 * only the rows the server actually deleted. kZTFaxDeletedPermanentlyNotification removes rows no
 * matter who posts it. Other tests cover the empty-table text, which buttons are enabled, text
 * contrast and markup in tooltips.
 */
#include "Device/ZTDeviceFaxHistoryVC.h"

#include "Base/TextField/ZTTextField.h"
#include "Base/ZTLabel.h"
#include "Device/ZTDeviceFaxTableModel.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/ZTContrastRatio.h"
#include "support/ZTShownToolTip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

namespace {

class ZTDeviceFaxHistoryVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // Three users; with the all-users row added, the name list has four entries, which is what
        // showNames waits for.
        admin.users = {{QStringLiteral("admin"), {}}, {QStringLiteral("sales"), {}}, {QStringLiteral("desk"), {}}};
        // The opener is static, so TearDown clears it to stop a later test from writing into this
        // fixture's list.
        ZTDeviceFaxHistoryVC::setFaxOpener([this](QWidget *, const ZTFaxModelPtr &fax) { opened << fax; });
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Fax 11 was sent an hour ago by sales and 12 was received half an hour ago by desk. Fax
        // 13 was sent ten minutes ago by sales, and 14 was sent twenty days ago, outside the
        // default range.
        history(11, false, QStringLiteral("5550111"), QStringLiteral("sales"), now.addSecs(-3600));
        history(12, true, QStringLiteral("5550112"), QStringLiteral("desk"), now.addSecs(-1800));
        history(13, false, QStringLiteral("5559913"), QStringLiteral("sales"), now.addSecs(-600));
        history(14, false, QStringLiteral("5550114"), QStringLiteral("sales"), now.addDays(-20));
        page = KKMake<ZTDeviceFaxHistoryVC>();
        page->resize(980, 600);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDeviceFaxHistoryVC::setFaxOpener({});
        ZTDevicePageFixture::TearDown();
    }
    void history(quint32 taskID, bool received, const QString &number, const QString &user, const QDateTime &time)
    {
        ZTFaxTestOutbox::Fax fax = ZTFaxTestOutbox::sentFax(taskID, number, time);
        // Taking the fax out of the queue makes it part of the history.
        fax.inQueue = false;
        fax.status = 2;
        fax.received = received;
        fax.user = user;
        // A received fax carries the number as its caller ID.
        if (received)
            fax.callerID = number;
        outbox.add(fax);
    }
    bool showNames()
    {
        page->setDevice(device);
        // Four names mean the user list has arrived.
        return ZTWaitUntil([&] { return page->userNameButton()->count() == 4; });
    }
    QList<qint64> searchTasks()
    {
        // The query count taken before the click lets the wait see this search's query, and a
        // waitCount of 0 means the page has finished handling it.
        const int before = int(outbox.historyQueries().size());
        QTest::mouseClick(page->searchButton(), Qt::LeftButton);
        EXPECT_TRUE(ZTWaitUntil([&] { return outbox.historyQueries().size() > before && page->waitCount() == 0; }));
        QList<qint64> tasks;
        for (const ZTFaxModelPtr &fax : page->faxList())
            tasks << fax->taskID();
        return tasks;
    }
    void selectRows(const QList<int> &rows)
    {
        page->tableView()->clearSelection();
        // Each select adds a whole row, so several rows end up chosen together.
        for (int row : rows)
            page->tableView()->selectionModel()->select(page->tableModel()->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QList<ZTFaxModelPtr> opened;
    ZTDeviceFaxHistoryVC *page = nullptr;
};

TEST_F(ZTDeviceFaxHistoryVCTest, OpensWithAllUsersAndSearchesNothingByItself)
{
    ASSERT_TRUE(showNames());
    EXPECT_EQ(page->userNames(), QStringList({ZTLocalizedString(QStringLiteral("text_all_users")), QStringLiteral("admin"),
                                              QStringLiteral("sales"), QStringLiteral("desk")}));
    EXPECT_EQ(page->userNameButton()->currentIndex(), 0);
    // The default range runs from yesterday to today, which leaves out fax 14.
    EXPECT_EQ(page->fromDatePicker()->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(page->toDatePicker()->date(), QDate::currentDate());
    QTest::qWait(30);
    // Opening the page sends no history query.
    EXPECT_TRUE(outbox.historyQueries().isEmpty());
    EXPECT_EQ(page->tableModel()->rowCount(), 0);
}

TEST_F(ZTDeviceFaxHistoryVCTest, SearchesByDirectionUserAndNumberNewestFirst)
{
    ASSERT_TRUE(showNames());
    const struct
    {
        bool send;
        bool receive;
        int user;
        const char *number;
        QList<qint64> tasks;
        const char *type;
    } cases[] = {
        {true, true, 0, "", {13, 12, 11}, "recvsend"},
        {false, false, 0, "", {13, 12, 11}, "recvsend"},
        {true, false, 0, "", {13, 11}, "send"},
        {false, true, 0, "", {12}, "recv"},
        {true, true, 2, "", {13, 11}, "recvsend"},
        {true, true, 0, "99", {13}, "recvsend"},
    };
    // With both directions ticked or neither, the query type is recvsend. User index 2 is sales,
    // whose faxes in range are 13 and 11, and 99 matches only 5559913.
    for (const auto &c : cases) {
        page->sendButton()->setChecked(c.send);
        page->receiveButton()->setChecked(c.receive);
        page->userNameButton()->setCurrentIndex(c.user);
        page->faxNumberTextField()->setText(QString::fromLatin1(c.number));
        EXPECT_EQ(searchTasks(), c.tasks) << c.type << " user " << c.user << " number " << c.number;
        EXPECT_EQ(outbox.historyQueries().last().type, QString::fromLatin1(c.type));
        // The all-users row sends an empty user, not its label.
        EXPECT_EQ(outbox.historyQueries().last().user, c.user ? page->userNames().at(c.user) : QString());
    }
}

TEST_F(ZTDeviceFaxHistoryVCTest, ABackwardRangeFindsTheSameFaxes)
{
    ASSERT_TRUE(showNames());
    page->fromDatePicker()->setDate(QDate::currentDate().addDays(-30));
    const QList<qint64> forward = searchTasks();
    page->fromDatePicker()->setDate(QDate::currentDate());
    page->toDatePicker()->setDate(QDate::currentDate().addDays(-30));
    EXPECT_EQ(searchTasks(), forward);
    // Thirty days back reaches fax 14, and newest-first order puts it last.
    EXPECT_EQ(forward, QList<qint64>({13, 12, 11, 14}));
}

TEST_F(ZTDeviceFaxHistoryVCTest, DeletingRemovesTheRowsTheServerDeletedAndCountsOnTheOverlay)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks(), QList<qint64>({13, 12, 11}));
    // The server will refuse to delete fax 12.
    commands.undeletable = {12};
    QStringList overlayTexts;
    QObject context;
    // Records the overlay title each time a fax is reported deleted, so the progress shown during
    // the run can be checked.
    ZTObject::observeNotification(&context, kZTFaxDeletedPermanentlyNotification, [&](const ZTNotification &) {
        if (page->deleteOverlay())
            overlayTexts << page->deleteOverlay()->titleLabel()->text();
    });
    selectRows({0, 1, 2});
    QTest::mouseClick(page->deletePermanentButton(), Qt::LeftButton);
    // The question comes first; yes deletes.
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // The overlay closes when the run ends, even though one fax failed.
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->deleteOverlay(); }));
    QList<qint64> left;
    for (const ZTFaxModelPtr &fax : page->faxList())
        left << fax->taskID();
    EXPECT_EQ(left, QList<qint64>({12}));
    // Two faxes were deleted, so two titles were caught; the second must match deletingText with 1
    // and 3.
    EXPECT_EQ(overlayTexts.size(), 2);
    EXPECT_EQ(overlayTexts.value(1), ZTDeviceFaxHistoryVC::deletingText(1, 3));
    // A partial failure raises no alert; the remaining row is the only sign of it.
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    // The outbox keeps fax 12 and loses fax 11.
    EXPECT_TRUE(outbox.find(12));
    EXPECT_FALSE(outbox.find(11));
}

TEST_F(ZTDeviceFaxHistoryVCTest, PermanentDeletionAsksFirstNamingTheFaxesAndCancelKeepsThem)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks(), QList<qint64>({13, 12, 11}));
    const struct
    {
        QList<int> rows;
        QStringList named;
    } cases[] = {{{0}, {QStringLiteral("5559913")}},
                 {{0, 2}, {QStringLiteral("5559913"), QStringLiteral("5550111")}}};
    for (const auto &c : cases) {
        selectRows(c.rows);
        QTest::mouseClick(page->deletePermanentButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForAlert());
        const QString question = alertText();
        // The question gives the number of faxes and each of their numbers, and no overlay shows
        // until it is answered.
        EXPECT_TRUE(question.contains(QString::number(c.rows.size()))) << question.toStdString();
        for (const QString &number : c.named)
            EXPECT_TRUE(question.contains(number)) << question.toStdString();
        EXPECT_FALSE(page->deleteOverlay());
        // Answering no sends no DELETE_FAX and keeps all three rows.
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
        QTest::qWait(30);
        EXPECT_EQ(countOf(QStringLiteral("DELETE_FAX")), 0);
        EXPECT_EQ(page->faxList().size(), 3);
    }
}

// The failure names its server: the page may have been left behind while
// another server is on screen.
TEST_F(ZTDeviceFaxHistoryVCTest, NothingDeletedSaysOnWhichServerAndKeepsTheRows)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks().size(), 3);
    // Each DELETE_FAX connection is closed, so no fax gets deleted.
    server.setFault(QStringLiteral("DELETE_FAX"), ZTFaxTestServer::Fault::Close);
    selectRows({0, 2});
    // Even when called directly, deletePermanent asks first.
    page->deletePermanent();
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // The failure text names the device, Front Desk, so it still makes sense while another server
    // is on screen.
    const QString failure = ZTLocalizedStringWithArguments(QStringLiteral("tips_faxes_not_deleted_on"),
                                                           {QStringLiteral("Front Desk")});
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText() == failure; })) << alertText().toStdString();
    EXPECT_FALSE(page->deleteOverlay());
    EXPECT_EQ(page->faxList().size(), 3);
    page->tableView()->clearSelection();
    page->deletePermanent();   // nothing selected: nothing happens
    EXPECT_FALSE(page->deleteOverlay());
}

TEST_F(ZTDeviceFaxHistoryVCTest, ADeletionAnnouncedElsewhereRemovesTheRowHere)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks().size(), 3);
    const ZTFaxModelPtr second = page->faxList().at(1);
    // Posting the notification the way another page would removes the matching row here at once,
    // with no new search.
    ZTObject::postNotificationName(kZTFaxDeletedPermanentlyNotification, QVariant::fromValue(second));
    EXPECT_EQ(page->faxList().size(), 2);
    EXPECT_FALSE(page->faxList().contains(second));
    // A fax this table does not show changes nothing.
    ZTObject::postNotificationName(kZTFaxDeletedPermanentlyNotification, QVariant::fromValue(std::make_shared<ZTFaxModel>()));
    EXPECT_EQ(page->faxList().size(), 2);
}

TEST_F(ZTDeviceFaxHistoryVCTest, AFailedSearchKeepsTheRowsAndRetrySearchesAgain)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks().size(), 3);
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::CloseMidReply);
    page->search();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(page->faxList().size(), 3);
    // The wait count returns to zero even when the search fails.
    EXPECT_EQ(page->waitCount(), 0);
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::None);
    // The retry uses the filters as they are when it runs: with send unticked, only the received
    // fax 12 matches.
    page->sendButton()->setChecked(false);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return page->faxList().size() == 1 && page->waitCount() == 0; }));
}

TEST_F(ZTDeviceFaxHistoryVCTest, DoubleClickOpensTheFaxAndAUserListFailureIsSilent)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks().size(), 3);
    // Row 2 is fax 11, the oldest of the three.
    const QPoint cell = page->tableView()->visualRect(page->tableModel()->index(2, 1)).center();
    // The single click selects the row before the double-click opens it.
    QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(page->tableView()->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->taskID(), 11);

    server.setFault(QStringLiteral("GET_USER_LIST"), ZTFaxTestServer::Fault::Close);
    // Loading the device again while GET_USER_LIST fails shows no alert and keeps the four names
    // already listed.
    page->setDevice(device);
    QTest::qWait(200);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(page->userNameButton()->count(), 4);
}

TEST_F(ZTDeviceFaxHistoryVCTest, TheEmptyTableSaysHowToFillItAndThenThatTheSearchFoundNothing)
{
    ASSERT_TRUE(showNames());
    QLabel *empty = page->emptyLabel();
    ASSERT_TRUE(empty);
    // The hint names the Search button by its localized text.
    const QString hint = ZTLocalizedString(QStringLiteral("text_history_search_hint"))
                             .arg(ZTLocalizedString(QStringLiteral("text_search")));
    const QString none = ZTLocalizedString(QStringLiteral("text_history_no_faxes"));
    const auto said = [&]() -> QString {
        // A hidden label says nothing, so the lambda returns an empty string in that case.
        if (!empty->isVisibleTo(page))
            return {};
        // What a screen reader reads, on the text and on the table.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(empty);
        EXPECT_TRUE(reader);
        EXPECT_EQ(reader ? reader->text(QAccessible::Name) : QString(), empty->text());
        // The table's accessible description repeats the label, so a screen reader hears the text
        // on the table too.
        EXPECT_EQ(page->tableView()->accessibleDescription(), empty->text());
        return empty->text();
    };
    EXPECT_EQ(said(), hint) << "before any search";
    EXPECT_TRUE(hint.contains(page->searchButton()->text())) << "names the button to press";

    // A number that matches no fax brings up the nothing-found text.
    page->faxNumberTextField()->setText(QStringLiteral("000"));
    EXPECT_TRUE(searchTasks().isEmpty());
    EXPECT_EQ(said(), none);
    page->faxNumberTextField()->setText(QString());
    EXPECT_EQ(searchTasks().size(), 3);
    EXPECT_EQ(said(), QString()) << "rows shown, nothing said";
    // While rows are shown, the table's description is cleared.
    EXPECT_TRUE(page->tableView()->accessibleDescription().isEmpty());

    // Another server: its faxes were never searched for.
    auto other = std::make_shared<ZTDeviceModel>();
    other->setHexID(QStringLiteral("0B0B0B0B"));
    other->setUserPermission(15);
    // The new server has not been searched yet, so the hint comes back instead of the
    // nothing-found text.
    page->setDevice(other);
    EXPECT_EQ(said(), hint);
}

TEST_F(ZTDeviceFaxHistoryVCTest, TheEmptyTableTextIsReadableInLightAndDark)
{
    struct Restore
    {
        // Resets the style when the scope ends, so later tests run in light mode even after a
        // failed assertion.
        ~Restore() { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
    } restore;
    ASSERT_TRUE(showNames());
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        QTest::qWait(20);
        QLabel *empty = page->emptyLabel();
        ASSERT_TRUE(empty->isVisibleTo(page));
        const QImage image = page->grab().toImage();
        // The line of text in the middle of the table, clear of its header and frame.
        const QRect label(empty->mapTo(page, QPoint(0, 0)), empty->size());
        const int line = empty->fontMetrics().height();
        // A box two lines tall, centered on the label, 10 pixels in from each side.
        const QRect box(label.left() + 10, label.center().y() - line, label.width() - 20, 2 * line);
        // The box's top-left pixel serves as the background color.
        const QColor ground = image.pixelColor(box.left(), box.top());
        double best = 1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                best = std::max(best, ZTContrastRatio(image.pixelColor(x, y), ground));
        }
        // 4.5 is the WCAG minimum contrast for normal text, and the strongest pixel against the
        // background must reach it.
        EXPECT_GE(best, 4.5) << (style == KKAppearanceManager::Light ? "light" : "dark");
    }
}

TEST_F(ZTDeviceFaxHistoryVCTest, ViewAndDeleteAreEnabledOnlyWhileARowIsChosen)
{
    ASSERT_TRUE(showNames());
    const auto enabled = [&] {
        // View and delete must switch on and off together, and the lambda checks this on every
        // call.
        EXPECT_EQ(page->viewButton()->isEnabled(), page->deletePermanentButton()->isEnabled());
        return page->viewButton()->isEnabled();
    };
    EXPECT_FALSE(enabled()) << "an empty table";
    ASSERT_EQ(searchTasks().size(), 3);
    EXPECT_FALSE(enabled()) << "rows, none chosen";
    selectRows({1});
    EXPECT_TRUE(enabled());
    selectRows({0, 2});
    EXPECT_TRUE(enabled());
    page->tableView()->clearSelection();
    EXPECT_FALSE(enabled());
    selectRows({1});
    ASSERT_EQ(searchTasks().size(), 3);
    // A new search clears the selection, and both buttons go off with it.
    EXPECT_FALSE(enabled()) << "a new search drops the choice";
    selectRows({1});
    ZTObject::postNotificationName(kZTFaxDeletedPermanentlyNotification, QVariant::fromValue(page->faxList().at(1)));
    // The deleted fax was the chosen row, so both buttons turn off.
    EXPECT_FALSE(enabled()) << "the chosen row went";
}

TEST_F(ZTDeviceFaxHistoryVCTest, MarkupFromTheServerReadsAsPlainTextInTheCellsToolTips)
{
    ZTFaxTestOutbox::Fax fax = ZTFaxTestOutbox::sentFax(21, QStringLiteral("5550121"), QDateTime::currentDateTimeUtc());
    fax.inQueue = false;
    fax.status = 2;
    // Markup in the remarks and the receiver fields must not be rendered in the tooltips.
    fax.remarks = QStringLiteral("<img src=\"file:///etc/merova-probe.png\"> <b>urgent</b>");
    fax.receiver = QStringLiteral("<i>Front</i> desk");
    outbox.add(fax);
    ASSERT_TRUE(showNames());
    page->faxNumberTextField()->setText(QStringLiteral("5550121"));
    ASSERT_EQ(searchTasks(), QList<qint64>({21}));
    const ZTDeviceFaxTableModel *model = page->tableModel();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString shown = model->data(model->index(0, column), Qt::DisplayRole).toString();
        const QString tip = model->data(model->index(0, column), Qt::ToolTipRole).toString();
        // ZTShownToolTip gives the text a tooltip would show, and for every column it must equal
        // the cell text.
        EXPECT_EQ(ZTShownToolTip(tip), shown) << model->columns().at(column).identifier.toStdString();
    }
    // The model's text keeps the remarks exactly as the server sent them.
    EXPECT_EQ(model->text(0, QStringLiteral("remarks")), fax.remarks);
}

} // namespace

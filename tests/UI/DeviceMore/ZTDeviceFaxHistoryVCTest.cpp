#include "Device/ZTDeviceFaxHistoryVC.h"

#include "Base/TextField/ZTTextField.h"
#include "Base/ZTLabel.h"
#include "Device/ZTDeviceFaxTableModel.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "UI/Device/ZTDevicePageFixture.h"

#include <QAbstractButton>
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
        admin.users = {{QStringLiteral("admin"), {}}, {QStringLiteral("sales"), {}}, {QStringLiteral("desk"), {}}};
        ZTDeviceFaxHistoryVC::setFaxOpener([this](QWidget *, const ZTFaxModelPtr &fax) { opened << fax; });
        const QDateTime now = QDateTime::currentDateTimeUtc();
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
        fax.inQueue = false;
        fax.status = 2;
        fax.received = received;
        fax.user = user;
        if (received)
            fax.callerID = number;
        outbox.add(fax);
    }
    bool showNames()
    {
        page->setDevice(device);
        return ZTWaitUntil([&] { return page->userNameButton()->count() == 4; });
    }
    QList<qint64> searchTasks()
    {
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
    EXPECT_EQ(page->fromDatePicker()->date(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(page->toDatePicker()->date(), QDate::currentDate());
    QTest::qWait(30);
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
    for (const auto &c : cases) {
        page->sendButton()->setChecked(c.send);
        page->receiveButton()->setChecked(c.receive);
        page->userNameButton()->setCurrentIndex(c.user);
        page->faxNumberTextField()->setText(QString::fromLatin1(c.number));
        EXPECT_EQ(searchTasks(), c.tasks) << c.type << " user " << c.user << " number " << c.number;
        EXPECT_EQ(outbox.historyQueries().last().type, QString::fromLatin1(c.type));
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
    EXPECT_EQ(forward, QList<qint64>({13, 12, 11, 14}));
}

TEST_F(ZTDeviceFaxHistoryVCTest, DeletingRemovesTheRowsTheServerDeletedAndCountsOnTheOverlay)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks(), QList<qint64>({13, 12, 11}));
    commands.undeletable = {12};
    QStringList overlayTexts;
    QObject context;
    ZTObject::observeNotification(&context, kZTFaxDeletedPermanentlyNotification, [&](const ZTNotification &) {
        if (page->deleteOverlay())
            overlayTexts << page->deleteOverlay()->titleLabel()->text();
    });
    selectRows({0, 1, 2});
    QTest::mouseClick(page->deletePermanentButton(), Qt::LeftButton);
    // The question comes first; yes deletes.
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return !page->deleteOverlay(); }));
    QList<qint64> left;
    for (const ZTFaxModelPtr &fax : page->faxList())
        left << fax->taskID();
    EXPECT_EQ(left, QList<qint64>({12}));
    EXPECT_EQ(overlayTexts.size(), 2);
    EXPECT_EQ(overlayTexts.value(1), ZTDeviceFaxHistoryVC::deletingText(1, 3));
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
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
        EXPECT_TRUE(question.contains(QString::number(c.rows.size()))) << question.toStdString();
        for (const QString &number : c.named)
            EXPECT_TRUE(question.contains(number)) << question.toStdString();
        EXPECT_FALSE(page->deleteOverlay());
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
        QTest::qWait(30);
        EXPECT_EQ(countOf(QStringLiteral("DELETE_FAX")), 0);
        EXPECT_EQ(page->faxList().size(), 3);
    }
}

TEST_F(ZTDeviceFaxHistoryVCTest, NothingDeletedShowsTheFailureAndKeepsTheRows)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks().size(), 3);
    server.setFault(QStringLiteral("DELETE_FAX"), ZTFaxTestServer::Fault::Close);
    selectRows({0, 2});
    page->deletePermanent();
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return alertText() == ZTLocalizedString(QStringLiteral("tips_failed_delete")); }));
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
    EXPECT_EQ(page->waitCount(), 0);
    server.setFault(QStringLiteral("GET_SEND_FAX_STATUS"), ZTFaxTestServer::Fault::None);
    page->sendButton()->setChecked(false);
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    ASSERT_TRUE(ZTWaitUntil([&] { return page->faxList().size() == 1 && page->waitCount() == 0; }));
}

TEST_F(ZTDeviceFaxHistoryVCTest, DoubleClickOpensTheFaxAndAUserListFailureIsSilent)
{
    ASSERT_TRUE(showNames());
    ASSERT_EQ(searchTasks().size(), 3);
    const QPoint cell = page->tableView()->visualRect(page->tableModel()->index(2, 1)).center();
    QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(page->tableView()->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->taskID(), 11);

    server.setFault(QStringLiteral("GET_USER_LIST"), ZTFaxTestServer::Fault::Close);
    page->setDevice(device);
    QTest::qWait(200);
    EXPECT_EQ(ZTAlertCenter::shared().count(), 0);
    EXPECT_EQ(page->userNameButton()->count(), 4);
}

} // namespace

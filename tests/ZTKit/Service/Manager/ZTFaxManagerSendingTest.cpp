#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Service/Manager/ZTFaxManager.h"

#include "support/FaxServer/ZTFaxTestSendingFixture.h"
#include "support/FaxServer/ZTFaxTestUploadBytes.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestWait.h"

#include <QTimer>

#include <optional>

namespace {

// Uploads through the real fax manager and send session to the loopback fax
// server, with an outbox list that answers the outbox notices as the screens
// do (an inserted fax that still needs sending is queued by the list).
class ZTFaxManagerSendingTest : public ZTFaxTestSendingFixture
{
protected:
    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        return {{QStringLiteral("Fax"), &ZTFaxModel::initTable}};
    }

    void SetUp() override
    {
        ZTFaxTestSendingFixture::SetUp();
        ZTObject::observeNotification(&list, kZTOutboxFaxInsertNotificaion, [this](const ZTNotification &n) {
            manager->insertFax(n.object.value<ZTFaxModelPtr>(), ZTFaxManager::ListOutbox);
        });
        ZTObject::observeNotification(&list, kZTOutboxFaxRemoveNotification, [this](const ZTNotification &n) {
            manager->removeFax(n.object.value<ZTFaxModelPtr>(), ZTFaxManager::ListOutbox);
        });
    }

    void TearDown() override
    {
        ZTObject::cancelObserveNotifications(&list);
        ZTFaxTestSendingFixture::TearDown();
    }

    // A stored outbox fax of the test server, its file in memory.
    ZTFaxModelPtr storedFax(qint32 status)
    {
        auto fax = std::make_shared<ZTFaxModel>();
        fax->setType(ZTFaxModel::TypeOutbox);
        fax->setUID(user->DBID());
        fax->setDeviceHexID(deviceID());
        fax->setPhoneNumber(QStringLiteral("5550100"));
        fax->setTotalPage(1);
        fax->setStatus(status);
        fax->setDataBuffer(ZTFaxTestUploadBytes(12000));
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    qint64 storedStatus(const ZTFaxModelPtr &fax)
    {
        const ZTFaxModelPtr row = ZTFaxModel::getFromTheDatabaseByID(fax->DBID());
        return row ? row->status() : -1;
    }

    int completeUploads() const
    {
        int complete = 0;
        for (const ZTFaxTestOutbox::Upload &upload : outbox.uploads())
            complete += upload.complete ? 1 : 0;
        return complete;
    }

    // Retries the fax as the outbox's Retry does and waits for the answer.
    std::optional<std::pair<bool, QString>> retry(const ZTFaxModelPtr &fax)
    {
        std::optional<std::pair<bool, QString>> answer;
        ZTFaxStateChanges::retrySend(fax, [&](bool ok, const QString &message) { answer = {ok, message}; });
        ZTWaitUntil([&] { return answer.has_value(); }, 5000);
        return answer;
    }

    QObject list;
};

// How the server lets an upload under way down: it stops (connections
// dropped, nobody listening), or it goes silent (every read times out).
enum class CutOff { Stopped, Silent };

class ZTFaxManagerCutOffTest : public ZTFaxManagerSendingTest, public ::testing::WithParamInterface<CutOff>
{
protected:
    void cutOff()
    {
        if (GetParam() == CutOff::Stopped)
            server.close();
        else
            server.setFault(QStringLiteral("SENDFAX"), ZTFaxTestServer::Fault::Silence);
    }
    bool comeBack()
    {
        if (GetParam() == CutOff::Silent) {
            server.setFault(QStringLiteral("SENDFAX"), ZTFaxTestServer::Fault::None);
            return true;
        }
        return server.listenOnServicePortBase(QHostAddress(QStringLiteral("127.0.0.1")), endpoint.localPortBase);
    }
};

TEST_P(ZTFaxManagerCutOffTest, AnUploadCutOffByTheServerIsFailedStoredAndSentOnceByRetry)
{
    const ZTFaxModelPtr fax = storedFax(ZTFaxModel::StatusNone);
    // The server lets go once the upload is under way.
    int chunks = 0;
    QObject probe;
    ZTObject::observeNotification(&probe, kZTFaxStatusChangedNotificaion, [&](const ZTNotification &n) {
        if (n.object.value<ZTFaxModelPtr>() == fax && fax->status() == ZTFaxModel::StatusSubmitting && ++chunks == 2)
            QTimer::singleShot(0, &server, [this] { cutOff(); });
    });
    int results = 0;
    ZTObject::observeNotification(&probe, kZTFaxSendResultChangedNotificaion, [&](const ZTNotification &n) {
        results += n.object.value<ZTFaxModelPtr>() == fax ? 1 : 0;
    });
    ASSERT_TRUE(manager->addSendFaxTask(fax));
    ASSERT_TRUE(ZTWaitUntil([&] { return fax->status() == ZTFaxModel::StatusFailed; }, 30000))
        << "status " << fax->status();
    ZTObject::cancelObserveNotifications(&probe);
    EXPECT_EQ(results, 1) << "the user is told, as of a fax the server failed to send";

    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusFailed);
    EXPECT_FALSE(fax->inTheSendingQueue());
    EXPECT_TRUE(fax->allowRetrySend());
    const std::optional<ZTIndexPath> place = manager->indexWithFax(fax, ZTFaxManager::ListOutbox);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->section, 1) << "the failed fax is listed with the finished ones";
    EXPECT_EQ(completeUploads(), 0);

    // The server is back: Retry sends it, once.
    ASSERT_TRUE(comeBack());
    const auto answer = retry(fax);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->first) << answer->second.toStdString();
    ASSERT_TRUE(ZTWaitUntil([&] { return fax->status() == ZTFaxModel::StatusWaiting; }, 15000))
        << "status " << fax->status();
    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusWaiting);
    QTest::qWait(100);
    EXPECT_EQ(completeUploads(), 1);
}

INSTANTIATE_TEST_SUITE_P(Server, ZTFaxManagerCutOffTest, ::testing::Values(CutOff::Stopped, CutOff::Silent),
                         ZTTestCaseName([](CutOff cut) { return cut == CutOff::Stopped ? "Stopped" : "Silent"; }));

TEST_F(ZTFaxManagerSendingTest, ARefusedUploadIsFailedOnceAndLeavesTheQueue)
{
    outbox.refuseUploads(QStringLiteral("Line busy"));
    const ZTFaxModelPtr fax = storedFax(ZTFaxModel::StatusNone);
    int moves = 0;
    QObject probe;
    ZTObject::observeNotification(&probe, kZTOutboxFaxInsertNotificaion, [&](const ZTNotification &n) {
        moves += n.object.value<ZTFaxModelPtr>() == fax ? 1 : 0;
    });
    ASSERT_TRUE(manager->addSendFaxTask(fax));
    ASSERT_TRUE(
        ZTWaitUntil([&] { return fax->status() == ZTFaxModel::StatusFailed && !fax->inTheSendingQueue(); }, 15000));
    QTest::qWait(50);
    EXPECT_EQ(storedStatus(fax), ZTFaxModel::StatusFailed);
    EXPECT_EQ(moves, 1);
}

// The retry's own notices make the outbox list queue the fax; the retry then
// finds it queued and must still report what happened: the fax was queued.
TEST_F(ZTFaxManagerSendingTest, ARetryThatQueuesTheFaxReportsSuccessAndSendsItOnce)
{
    for (const qint32 status : {ZTFaxModel::StatusFailed, ZTFaxModel::StatusStopped}) {
        SCOPED_TRACE(status);
        const ZTFaxModelPtr fax = storedFax(status);
        manager->insertFax(fax, ZTFaxManager::ListOutbox);
        const int before = completeUploads();

        const auto answer = retry(fax);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->first) << answer->second.toStdString();
        ASSERT_TRUE(ZTWaitUntil([&] { return fax->status() == ZTFaxModel::StatusWaiting; }, 15000))
            << "status " << fax->status();
        QTest::qWait(100);
        EXPECT_EQ(completeUploads(), before + 1);
        EXPECT_EQ(outbox.uploads().size(), before + 1);
    }
}

} // namespace

#include "ZTEndToEndFixture.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kFaxesPerServer = 40;

// The files below a folder, by path.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

class ZTEndToEndTest : public ZTEndToEndFixture
{
protected:
    void SetUp() override
    {
        ZTEndToEndFixture::SetUp();
        // Each server's faxes: task IDs and file IDs of its own, pages that differ.
        for (int s = 0; s < 2; ++s) {
            for (int i = 1; i <= kFaxesPerServer; ++i) {
                const QByteArray tiff = ZTFaxTestInbox::sampleTIFF(1 + i % 3);
                auto fax = ZTFaxTestInbox::fax(quint32(100 + i), quint32(0x00B00000 + 0x1000 * s + i), tiff);
                fax.callerID = QStringLiteral("0201%1").arg(i, 4, 10, QLatin1Char('0'));
                fax.time = QStringLiteral("2024-03-05 08:%1:10").arg(i, 2, 10, QLatin1Char('0'));
                servers().at(s)->inbox.addFax(fax);
                sentTIFF.insert(servers().at(s)->id() + QString::number(fax.taskID), tiff);
            }
        }
    }

    // The received-fax export of the logged-in account into `folder`, as TIFF.
    static QString exportReceivedFaxesTo(const QString &folder)
    {
        return ZTAutomaticExportConfigure::sharedConfigured()->saveExportReceivedFax(
            true, false, folder, QString(), ZTAutomaticExportConfigure::FileTypeTIFF, 0, false, false, 0, 0, 0, 0);
    }

    QHash<QString, QByteArray> sentTIFF; // server ID + task -> the TIFF the server holds
};

TEST_F(ZTEndToEndTest, ACloudUserReceivesEveryServersFaxesAndLogsOutCleanly)
{
    // A cloud user logs in: the session's real managers start.
    const ZTUserModelPtr user = logIn();
    ASSERT_TRUE(user);
    ASSERT_EQ(user->type(), ZTUserModel::TypeCloud);
    ASSERT_FALSE(faxManager.expired());
    ASSERT_FALSE(deviceManager.expired());
    QTemporaryDir exportFolder;
    ASSERT_TRUE(exportReceivedFaxesTo(exportFolder.path()).isNull());

    // The servers arrive from the account's cloud list.
    ASSERT_TRUE(listServersFromCloud());
    const QList<ZTDeviceModelPtr> devices = deviceManager.lock()->devicesList();
    ASSERT_EQ(devices.size(), 2);
    for (ZTEndToEndServer *s : servers())
        ASSERT_TRUE(deviceManager.lock()->devicesMap().contains(s->id())) << qPrintable(s->id());

    // One synchronisation stores every fax of both servers, downloads their
    // files encrypted and exports them.
    int completed = 0;
    ZTObject::observeNotification(this, kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                  [&completed](const ZTNotification &) { ++completed; });
    faxManager.lock()->synchronize(ZTFaxManager::SynchronizeByUser);
    ASSERT_TRUE(ZTWaitUntil([&] { return completed > 0 && storedFaxCount(ZTFaxModel::TypeInbox) == 2 * kFaxesPerServer; },
                            45000))
        << storedFaxCount(ZTFaxModel::TypeInbox) << " faxes stored";
    ZTObject::cancelObserveNotifications(this);
    EXPECT_FALSE(faxManager.lock()->allSyncFailed());
    for (const ZTDeviceModelPtr &device : devices)
        EXPECT_EQ(device->inboxFaxMaxTaskID(), qint64(100 + kFaxesPerServer)) << qPrintable(device->hexID());

    const QList<ZTFaxModelPtr> stored = ZTFaxModel::getFromTheDatabase();
    ASSERT_EQ(stored.size(), 2 * kFaxesPerServer);
    for (const ZTFaxModelPtr &fax : stored) {
        const QString key = fax->deviceHexID().toUpper() + QString::number(fax->taskID());
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(sentTIFF.contains(key));
        QFile file(fax->safeFaxFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        EXPECT_NE(onDisk, sentTIFF.value(key)) << "the fax file is kept encrypted";
        EXPECT_EQ(ZTData::aes128Decrypt(onDisk), sentTIFF.value(key));
    }
    const QStringList exported = filesBelow(exportFolder.path());
    EXPECT_EQ(exported.size(), 2 * kFaxesPerServer);
    for (const QString &path : exported) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QByteArray magic = file.read(4);
        EXPECT_TRUE(magic == QByteArray("II*\0", 4) || magic == QByteArray("MM\0*", 4)) << qPrintable(path);
    }

    // The inbox list shows them, newest first, a page at a time (the list
    // screen inserts what the manager announces).
    ZTObject::observeNotification(this, kZTInboxFaxInsertNotificaion, [this](const ZTNotification &n) {
        faxManager.lock()->insertFax(n.object.value<ZTFaxModelPtr>(), ZTFaxManager::ListInbox);
    });
    faxManager.lock()->reloadInboxFaxs();
    ZTObject::cancelObserveNotifications(this);
    const QList<ZTFaxModelPtr> page = faxManager.lock()->inboxFaxList();
    ASSERT_EQ(page.size(), ZTFaxManager::kPageSize);
    EXPECT_TRUE(std::is_sorted(page.cbegin(), page.cend(), [](const ZTFaxModelPtr &a, const ZTFaxModelPtr &b) {
        return a->dateTime() > b->dateTime();
    }));
    EXPECT_GT(page.first()->dateTime(), page.last()->dateTime());

    // Logout closes both managers: no timer left, no session held, no
    // connection open on either server.
    user->logout();
    EXPECT_EQ(db.dao().user(), nullptr);
    EXPECT_EQ(ZTFaxManager::manager(), nullptr);
    if (const auto devicesLeft = deviceManager.lock()) {
        EXPECT_FALSE(devicesLeft->isRunning());
        EXPECT_EQ(devicesLeft->sessionCount(), 0);
    }
    EXPECT_TRUE(serversConnectionsClose())
        << first.server.connections().size() << " + " << second.server.connections().size() << " connections open";
    EXPECT_TRUE(ZTWaitUntil([&] { return faxManager.expired() && deviceManager.expired(); }, 5000))
        << "the managers outlive the session";
}

} // namespace

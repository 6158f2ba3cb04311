// What a server sends after the login, cut into reads of any size, each the
// answer to the read its session waits on: the new-fax loop of the
// inbox synchronisation (GET_NEW_FAX answers, status replies, 1024-byte
// items, file announcements and blocks), a fax file download, the send-queue
// and history item queries, and the answers to a fax upload; any reply may
// also be one that never ends. Each session
// reports at most once; nothing an input names is ever contacted.
#include "Database/ZTDAO.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "Network/Fax/ZTDeviceFaxQueueSession.h"
#include "Network/Fax/ZTDownloadFileSession.h"
#include "Network/Fax/ZTQueryFaxHistorySession.h"
#include "Network/Fax/ZTSendFaxSession.h"
#include "Network/Fax/ZTSyncFaxSession.h"
#include "support/ZTFuzzDeviceManager.h"
#include "support/ZTFuzzEnvironment.h"
#include "support/ZTFuzzInput.h"
#include "support/ZTFuzzSessionFeed.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>

#include <cstdlib>
#include <memory>

namespace {

const QString kServerID = QStringLiteral("0000ABCD");

std::unique_ptr<ZTDAO> dao;
std::shared_ptr<ZTFuzzDeviceManager> devices;
ZTDeviceModelPtr device;
int fileCounter = 0;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Outcomes
{
    int count = 0;
    auto success()
    {
        return [this] { ++count; };
    }
    auto failure()
    {
        return [this](int, const QString &) { ++count; };
    }
};

// A reply that never ends: the next length byte and that many bytes (zero
// bytes made blanks, so no reply ends), repeated in reads of 64 KiB until the
// session ends it, it waits on nothing, or four times the longest reply a
// session takes went by. False when it waits on nothing.
bool endlessReply(ZTDeviceSession *started, ZTFuzzInput &input)
{
    QPointer<ZTDeviceSession> session = started;
    QByteArray unit = input.bytes(input.byte());
    if (unit.isEmpty())
        unit = "<";
    unit.replace('\0', ' ');
    QByteArray piece;
    while (piece.size() < 64 * 1024)
        piece += unit;
    for (qsizetype sent = 0; sent <= 4 * ZTDeviceSession::kMaxReplyBytes; sent += piece.size()) {
        if (!session || session->isClosing())
            return true;
        if (!ZTFuzzSessionFeed::read(session.data(), piece))
            return false;
    }
    return true;
}

// Reads until the input or the session ends, or it waits on nothing: a
// length byte and that many bytes; a length byte of 0 starts an endless reply.
template<class Session>
void feed(Session *started, ZTFuzzInput &input)
{
    QPointer<Session> session = started;
    if (!session)
        return;
    ZTFuzzSessionFeed::loggedIn(session.data());
    while (!input.atEnd() && session && !session->isClosing()) {
        const std::uint8_t length = input.byte();
        const bool waiting = length == 0 ? endlessReply(session.data(), input)
                                         : ZTFuzzSessionFeed::read(session.data(), input.bytes(length));
        if (!waiting)
            break;
    }
    if (session && !session->isClosing())
        session->close();
}

void synchronise(ZTFuzzInput &input, Outcomes &outcomes)
{
    ZTSyncFaxSession *session = ZTSyncFaxSession::synchronizeDevice(
        device, [](qint64, qint64, const ZTFaxModelPtr &fax) { require(fax != nullptr); }, outcomes.success(),
        outcomes.failure());
    if (session) {
        // The file of a new fax is fetched too, as when faxes are exported;
        // the export itself finds no folder.
        ZTReceivedFaxExport exporting;
        exporting.exportReceivedFax = true;
        exporting.exportPathForFax = [](const ZTFaxModelPtr &) { return QString(); };
        session->setConfig(exporting);
    }
    feed(session, input);
}

void download(ZTFuzzInput &input, Outcomes &outcomes)
{
    const ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
    fax->setDeviceHexID(kServerID);
    fax->setTaskID(7);
    // A file ID not used before: a downloaded file stays on disk.
    fax->setFileID(QStringLiteral("%1").arg(0x00100000 + (++fileCounter), 8, 16, QLatin1Char('0')).toUpper());
    feed(ZTDownloadFileSession::downloadFileWithFax(fax, outcomes.success(), outcomes.failure()), input);
}

void sendQueue(ZTFuzzInput &input, Outcomes &outcomes)
{
    feed(ZTDeviceFaxQueueSession::queryWithDevice(
             device, [&outcomes](const ZTDeviceFaxQueueSession::FaxList &) { ++outcomes.count; }, outcomes.failure()),
         input);
}

void history(ZTFuzzInput &input, Outcomes &outcomes)
{
    feed(ZTQueryFaxHistorySession::queryDevice(
             device, QString(), QDateTime(), QDateTime(), QString(), true, true, 0,
             [&outcomes](const ZTQueryFaxHistorySession::FaxList &, bool) { ++outcomes.count; }, outcomes.failure()),
         input);
}

void upload(ZTFuzzInput &input, Outcomes &outcomes)
{
    const ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
    fax->setDeviceHexID(kServerID);
    fax->setDataBuffer(QByteArray(3000, 'F'));
    feed(ZTSendFaxSession::sendFax(fax, outcomes.success(), outcomes.failure()), input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    dao = std::make_unique<ZTDAO>(ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/Streams.db"),
                                  QList<ZTDAO::TableSetUpEntry>{{QStringLiteral("User"), &ZTUserModel::initTable},
                                                                {QStringLiteral("Fax"), &ZTFaxModel::initTable},
                                                                {QStringLiteral("Device"), &ZTDeviceModel::initTable}});
    ZTDAO::useInstance(dao.get());
    dao->initialization();
    const QDeadlineTimer deadline(30000);
    while (dao->status() != ZTDAO::StatusReady && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    require(dao->status() == ZTDAO::StatusReady);

    auto user = std::make_shared<ZTUserModel>();
    user->setDBID(7);
    user->setName(QStringLiteral("fuzz"));
    dao->setUser(user);
    devices = std::make_shared<ZTFuzzDeviceManager>();
    dao->setDeviceManager(devices);
    // No server an input names is ever contacted.
    ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A fresh server record and inbox for every input.
    devices->clear();
    require(dao->database().executeUpdate(QStringLiteral("DELETE FROM Fax")));
    const ZTDeviceEndpoint endpoint = ZTFuzzSessionFeed::loopbackEndpoint(kServerID);
    device = std::make_shared<ZTDeviceModel>();
    device->setHexID(kServerID);
    device->setUID(7);
    device->setUserName(endpoint.account);
    device->setUserPassword(endpoint.passwordDigest);
    device->setLocalIPv4Address(endpoint.localIPv4Address);
    device->setLocalPortBase(endpoint.localPortBase);
    devices->allDevicesMap().insert(kServerID, device);
    devices->devicesMap().insert(kServerID, device);
    devices->devicesList().append(device);

    ZTFuzzInput input(data, size);
    Outcomes outcomes;
    switch (input.byte() % 5) {
    case 0:
        synchronise(input, outcomes);
        break;
    case 1:
        download(input, outcomes);
        break;
    case 2:
        sendQueue(input, outcomes);
        break;
    case 3:
        history(input, outcomes);
        break;
    default:
        upload(input, outcomes);
        break;
    }
    ZTFuzzSessionFeed::release();
    require(outcomes.count <= 1);
    device.reset();
    return 0;
}

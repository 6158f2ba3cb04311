// Replies of the cloud account service as they arrive: the code the callers
// count, and a "devices" list merged into a cloud account's servers (an added
// one, a tombstone and whatever the reply names), rows included. After the
// merge the maps agree with each other, and merging the list the account
// would upload next changes no server's state.
#include "Database/ZTDAO.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Network/HTTP/ZTHTTPClient.h"
#include "Service/Cloud/ZTCloudService.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "support/ZTFuzzDeviceManager.h"
#include "support/ZTFuzzEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>

#include <cstdlib>
#include <memory>

namespace {

// Both seeded servers carry this modification time, so each input starts from the same state.
constexpr double kBaselineModified = 1000;
const QString kAddedID = QStringLiteral("00A1B2C3");
const QString kTombstoneID = QStringLiteral("00D4E5F6");

// Both are created once in LLVMFuzzerInitialize and kept for every input. The device manager is
// installed into the DAO, so the sync code works on these maps.
std::unique_ptr<ZTDAO> dao;
std::shared_ptr<ZTFuzzDeviceManager> devices;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Puts the server into the all-devices map before inserting its row, and also puts a tombstone
// into the deleted map. The run aborts if the row insert fails.
ZTDeviceModelPtr storedDevice(const QString &id, bool tombstone)
{
    auto device = std::make_shared<ZTDeviceModel>();
    device->setHexID(id);
    device->setUID(dao->user()->DBID());
    device->setName(QStringLiteral("Office"));
    device->setUserName(QStringLiteral("admin"));
    device->setUserPassword(QStringLiteral("0123456789abcdef0123456789abcdef"));
    device->setModified(kBaselineModified);
    device->setDeleteTag(tombstone);
    devices->allDevicesMap().insert(id, device);
    require(device->insert());
    if (tombstone)
        devices->deletedDevicesMap().insert(id, device);
    return device;
}

// Each input starts from one added server and one tombstone.
void resetAccount()
{
    // Clears both the maps and the Device table, so servers from a previous input cannot carry
    // over into this one.
    devices->clear();
    require(dao->database().executeUpdate(QStringLiteral("DELETE FROM Device")));
    storedDevice(kAddedID, false);
    storedDevice(kTombstoneID, true);
}

void requireConsistentMaps()
{
    // For every listed server, checks four things: the map holds it under its key, it is not also
    // a tombstone, its delete tag is off, and it appears once. Every tombstone must then be
    // non-null and tagged.
    const QList<ZTDeviceModelPtr> &list = devices->devicesList();
    require(list.size() == devices->devicesMap().size());
    for (const ZTDeviceModelPtr &device : list) {
        const QString key = ZTDeviceModel::keyWithID(device->hexID());
        require(devices->devicesMap().value(key) == device);
        require(!devices->deletedDevicesMap().contains(key));
        require(!device->deleteTag());
        require(list.count(device) == 1);
    }
    for (const ZTDeviceModelPtr &device : devices->deletedDevicesMap().values())
        require(device && device->deleteTag());
}

// Which servers are added and which are tombstones, in order.
QStringList accountState()
{
    // The keys of added servers, then a separator, then the tombstone keys, so two states compare
    // equal only when each side holds the same keys.
    QStringList state = devices->devicesMap().keys();
    state << QStringLiteral("|") << devices->deletedDevicesMap().keys();
    return state;
}

// Each listed server, then each tombstone, in the cloud record format the account uploads.
QJsonArray uploadList()
{
    QJsonArray records;
    for (const ZTDeviceModelPtr &device : devices->devicesList())
        records.append(ZTDeviceCloudSync::cloudDeviceInfo(device));
    for (const ZTDeviceModelPtr &device : devices->deletedDevicesMap().values())
        records.append(ZTDeviceCloudSync::cloudDeviceInfo(device));
    return records;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    dao = std::make_unique<ZTDAO>(ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/Zantro.db"),
                                  QList<ZTDAO::TableSetUpEntry>{{QStringLiteral("Device"), &ZTDeviceModel::initTable}});
    ZTDAO::useInstance(dao.get());
    dao->initialization();
    // Initialisation completes through the event loop. This waits up to 30 s for it and aborts if
    // the database is still not ready.
    const QDeadlineTimer deadline(30000);
    while (dao->status() != ZTDAO::StatusReady && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    require(dao->status() == ZTDAO::StatusReady);

    auto user = std::make_shared<ZTUserModel>();
    user->setDBID(7);
    user->setType(ZTUserModel::TypeCloud);
    user->setPhoneNumber(QStringLiteral("13800000000"));
    dao->setUser(user);
    devices = std::make_shared<ZTFuzzDeviceManager>();
    dao->setDeviceManager(devices);
    // No server named by an input is ever contacted.
    ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const ZTCloudService::Reply reply = ZTCloudService::replyWithBody(body);
    const bool isObject = ZTHTTPClient::jsonObjectWithBody(body).has_value();
    // A body that parses as a JSON object must give a code other than transport failure, or else
    // carry a code field. Any other body must be a transport failure with an empty object.
    require(isObject ? reply.code != ZTCloudService::CodeTransportFailure || reply.object.contains(QStringLiteral("code"))
                     : reply.code == ZTCloudService::CodeTransportFailure && reply.object.isEmpty());

    // Replies without a device list end the input before the account is touched.
    const std::optional<QJsonArray> list = ZTDeviceCloudSync::deviceListOfReply(reply.code, reply.object);
    if (!list)
        return 0;
    resetAccount();
    ZTDeviceCloudSync::mergeCloudDeviceList(*list);
    requireConsistentMaps();

    const QStringList merged = accountState();
    // Merging the account's own upload list must leave the added and tombstone key sets unchanged.
    ZTDeviceCloudSync::mergeCloudDeviceList(uploadList());
    requireConsistentMaps();
    require(accountState() == merged);
    return 0;
}

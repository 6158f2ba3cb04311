/*
 * Keeps a cloud account's server list in step with the cloud service. A download brings the
 * account's records, and each is merged into the device manager's added and deleted maps. An
 * upload then sends every added device followed by every tombstone. Merging acts only when a
 * record's "modified" time is strictly newer than the local one, and then it updates, revives,
 * creates or tombstones a device. Full synchronisations share one static Synchronization state: it
 * numbers each run by generation so that replies from an abandoned run change nothing, and it
 * gathers callers who arrive meanwhile into a single follow-up run.
 */
#include "Service/Cloud/ZTDeviceCloudSync.h"

#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Data/ZTDictionary.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/User/ZTUserModel.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QDateTime>

#include <limits>

namespace ZTDeviceCloudSync {

namespace {

const QString kProductID = QStringLiteral("productID");
const QString kModified = QStringLiteral("modified");
const QString kDeleteTag = QStringLiteral("deleteTag");
const QString kDevicePassword = QStringLiteral("devicePassword");

// True only when a user is logged in and of the cloud type; replies test it again because the
// account may change while a request is out.
bool isCloudUser()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    return user && user->type() == ZTUserModel::TypeCloud;
}

// Raw pointer into the manager that ZTDAO holds; it may be null, and every caller here tests it.
ZTDeviceManagerInterface *deviceManager()
{
    return ZTDAO::DAO().deviceManager().get();
}

// A member that is not a text reads as nil.
QString textValue(const QJsonObject &info, const QString &key)
{
    const QJsonValue value = info.value(key);
    return value.isString() ? value.toString() : QString();
}

// What a record is merged against: the session's maps, the server's key
// and the record's change time.
struct MergeTarget
{
    ZTDeviceManagerInterface *manager = nullptr;
    QString key;
    double modified = 0;
    ZTDeviceModelPtr added;
    ZTDeviceModelPtr tombstone;
};

// Gives nothing when no manager exists or the ID yields an empty key. Added devices are searched
// first, and tombstones only when that search fails, so at most one of added and tombstone is set;
// both null means the server is new here.
std::optional<MergeTarget> mergeTarget(const QJsonObject &info)
{
    MergeTarget target;
    target.manager = deviceManager();
    target.key = ZTDeviceModel::keyWithID(textValue(info, kProductID));
    if (!target.manager || target.key.isEmpty())
        return std::nullopt;
    target.modified = ZTDictionary::doubleValueForKey(info.toVariantMap(), kModified);
    target.added = target.manager->devicesMap().value(target.key);
    if (!target.added)
        target.tombstone = target.manager->deletedDevicesMap().value(target.key);
    return target;
}

// "modified" as the service takes it: an unsigned integer. A time the cloud
// list brought in may lie outside that range (any JSON number is accepted);
// it is held at the nearest end instead of converted out of range.
QString uploadedModified(double modified)
{
    // For example, 1.7e12 gives "1700000000000" and 12.9 gives "12" through the truncating cast.
    // Values of -5, 0 or NaN fail the > 0 test and give "0", and NaN is the reason the test is
    // written as !(modified > 0).
    constexpr double kBeyondLargest = 18446744073709551616.0; // 2^64
    if (!(modified > 0))
        return QStringLiteral("0");
    if (modified >= kBeyondLargest)
        return QString::number(std::numeric_limits<quint64>::max());
    return QString::number(quint64(modified));
}

// Lets callers pass an empty function wherever a Completion is taken.
void complete(const Completion &completion, bool success)
{
    if (completion)
        completion(success);
}

// The download of the account's list; the request sent, or 0 when none was
// (the completion has then been called).
ZTCloudService::RequestID requestDevices(ListCompletion completion)
{
    // Without account parameters nothing is sent, and the completion runs synchronously with false
    // and an empty list before 0 is returned.
    const std::optional<ZTCloudService::Parameters> params = paramsDictionary();
    if (!params) {
        if (completion)
            completion(false, QJsonArray());
        return 0;
    }
    // The handler passes the list on only when deviceListOfReply accepts the reply; otherwise it
    // passes false with an empty array.
    return ZTCloudService::service().postForm(QStringLiteral("devices"), *params,
                                              [completion](int code, const QJsonObject &reply) {
                                                  const std::optional<QJsonArray> devices =
                                                      deviceListOfReply(code, reply);
                                                  if (completion)
                                                      completion(devices.has_value(),
                                                                 devices.value_or(QJsonArray()));
                                              });
}

// Downloads, then merges. The completion gets false, with no merge, when the download failed or
// the manager or cloud user is gone by the time the reply arrives.
ZTCloudService::RequestID requestFromCloud(Completion completion)
{
    return requestDevices([completion](bool success, const QJsonArray &devices) {
        // Logged out meanwhile: the list belongs to nobody here any more.
        if (!success || !deviceManager() || !isCloudUser()) {
            complete(completion, false);
            return;
        }
        mergeCloudDeviceList(devices);
        complete(completion, true);
    });
}

// The upload of the local list; as requestDevices.
ZTCloudService::RequestID requestToCloud(Completion completion)
{
    const std::optional<ZTCloudService::Parameters> params = paramsDictionary();
    ZTDeviceManagerInterface *manager = deviceManager();
    if (!params || !manager) {
        complete(completion, false);
        return 0;
    }
    // Added devices go first, in manager list order, and every tombstone from the deleted map
    // follows; cloudDeviceInfo turns each into a record.
    QJsonArray devices;
    for (const ZTDeviceModelPtr &device : std::as_const(manager->devicesList()))
        devices.append(cloudDeviceInfo(device));
    for (const ZTDeviceModelPtr &device : manager->deletedDevicesMap().values())
        devices.append(cloudDeviceInfo(device));
    // This endpoint takes a JSON body rather than a form, so the account selector pairs are copied
    // into it next to the devices array.
    QJsonObject body;
    for (const auto &[key, value] : *params)
        body.insert(key, value);
    body.insert(QStringLiteral("devices"), devices);
    return ZTCloudService::service().postJSON(QStringLiteral("devices/synchronize"), body,
                                              [completion](int code, const QJsonObject &) {
                                                  // Success depends on the reply code alone; the body
                                                  // is ignored.
                                                  complete(completion, code == ZTCloudService::CodeSuccess);
                                              });
}

// Synchronisations coalesce: one runs, at most one waits, and every call
// asked meanwhile is answered by the one that starts after it. Each is a
// download and an upload of the whole list, so asking again while one runs
// needs one more, never one per call.
struct Synchronization
{
    // Each start increments it and that run's callbacks capture the new value; a callback whose
    // value no longer matches belongs to an abandoned run.
    quint64 generation = 0;               // of the running one
    bool running = false;
    std::weak_ptr<ZTUserModel> user;      // whose list it synchronises
    ZTCloudService::RequestID request = 0; // its request in flight; 0 between its two
    // Answered when the running one finishes, with its result.
    QList<Completion> completions;
    // Set by calls that arrive while a run is active; finishSynchronization turns all of them into
    // exactly one next run.
    bool waiting = false;
    QList<Completion> waitingCompletions;
};

Synchronization &synchronization()
{
    // Function-local static, so there is one state for the whole process, created on first use.
    static Synchronization state;
    return state;
}

void startSynchronization(QList<Completion> completions);

// A finish from a run that is no longer current is ignored, for example the late reply of a run
// that synchronizeWithCloud reset. The state is cleared before any completion runs.
void finishSynchronization(quint64 generation, bool success)
{
    Synchronization &state = synchronization();
    if (!state.running || state.generation != generation)
        return;
    const QList<Completion> completions = std::exchange(state.completions, {});
    state.running = false;
    state.request = 0;
    const bool waiting = std::exchange(state.waiting, false);
    QList<Completion> next = std::exchange(state.waitingCompletions, {});
    // The next one starts before the answers go out: a completion asking
    // again then waits behind it.
    if (waiting && isCloudUser())
        startSynchronization(std::move(next));
    for (const Completion &completion : completions)
        complete(completion, success);
}

// Records the user, takes over the completions and starts the download. Its callback uploads only
// when the download merged and the account is still cloud, and the upload callback finishes the
// run with the upload's result. request always names the request in flight, so
// synchronizeWithCloud can notice one that will never answer.
void startSynchronization(QList<Completion> completions)
{
    Synchronization &state = synchronization();
    // For example, a counter at 3 makes this run 4, and both of its callbacks carry 4.
    const quint64 generation = ++state.generation;
    state.running = true;
    state.user = ZTDAO::DAO().user();
    state.request = 0;
    state.completions = std::move(completions);
    const ZTCloudService::RequestID download = requestFromCloud([generation](bool downloaded) {
        Synchronization &state = synchronization();
        // Nothing is in flight between the download and the upload. The check clears request only
        // for this run, never for a newer one.
        if (state.generation == generation)
            state.request = 0;
        if (!downloaded || !isCloudUser()) {
            finishSynchronization(generation, false);
            return;
        }
        const ZTCloudService::RequestID upload =
            requestToCloud([generation](bool uploaded) { finishSynchronization(generation, uploaded); });
        if (upload && state.generation == generation && state.running)
            state.request = upload;
    });
    // The download may finish synchronously and return 0 when parameters are missing, ending the
    // run before this line. The generation and running checks keep a finished or replaced run from
    // recording a request.
    if (download && state.generation == generation && state.running)
        state.request = download;
}

} // namespace

// A phone number takes precedence over an e-mail: a user with both gets type "number" and the
// number. A user with neither gets nothing.
std::optional<ZTCloudService::Parameters> paramsDictionary()
{
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    if (!user || user->type() != ZTUserModel::TypeCloud)
        return std::nullopt;
    if (!user->phoneNumber().isEmpty())
        return ZTCloudService::Parameters{{QStringLiteral("type"), QStringLiteral("number")},
                                          {QStringLiteral("number"), user->phoneNumber()}};
    if (!user->email().isEmpty())
        return ZTCloudService::Parameters{{QStringLiteral("type"), QStringLiteral("email")},
                                          {QStringLiteral("email"), user->email()}};
    return std::nullopt;
}

void synchronizeWithCloud(Completion completion)
{
    // For a local account the call returns at once, and the completion is never called.
    if (!isCloudUser())
        return;
    // A reset keeps only the generation counter, so the abandoned run's callbacks fail their
    // generation check; its completions and any waiting ones are discarded without being called.
    Synchronization &state = synchronization();
    // A request cancelled at logout never answers, and another account's
    // run is not this one's: either is over.
    if (state.running && (state.user.lock() != ZTDAO::DAO().user() ||
                          (state.request != 0 && !ZTCloudService::service().isRunning(state.request))))
        state = Synchronization{state.generation};
    // While a run is active, the call only marks that another run is wanted. An empty completion
    // is not stored but still causes the follow-up run.
    if (state.running) {
        state.waiting = true;
        if (completion)
            state.waitingCompletions.append(std::move(completion));
        return;
    }
    QList<Completion> completions;
    if (completion)
        completions.append(std::move(completion));
    startSynchronization(std::move(completions));
}

void cloudSynchronize()
{
    synchronizeWithCloud(nullptr);
}

void getDevicesFromCloud(ListCompletion completion)
{
    requestDevices(std::move(completion));
}

// Downloads and merges outside the coalescing state, so it runs even while a full synchronisation
// does.
void synchronizeFromCloud(Completion completion)
{
    if (!isCloudUser())
        return;
    requestFromCloud(std::move(completion));
}

// Uploads only, also outside the coalescing state.
void synchronizeToCloud(Completion completion)
{
    if (!isCloudUser())
        return;
    requestToCloud(std::move(completion));
}

std::optional<QJsonArray> deviceListOfReply(int code, const QJsonObject &reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A list that is not one is no list: nothing is merged.
    if (code != ZTCloudService::CodeSuccess || !data.isArray())
        return std::nullopt;
    return data.toArray();
}

void mergeCloudDeviceList(const QJsonArray &devices)
{
    for (const QJsonValue &device : devices) {
        if (device.isObject())
            mergeCloudDeviceInfo(device.toObject());
    }
}

void mergeCloudDeviceInfo(const QJsonObject &info)
{
    // A record without an ID names no server.
    if (textValue(info, kProductID).isEmpty())
        return;
    // A deleteTag that reads true sends the record down the tombstone path; any other record is
    // treated as live.
    if (ZTDictionary::boolValueForKey(info.toVariantMap(), kDeleteTag))
        deleteDeviceWithCloudDeviceInfo(info);
    else
        updateDeviceWithCloudDeviceInfo(info);
}

// Has three cases, chosen by what the key finds locally. An added device is tombstoned only when
// the cloud time is strictly newer: cloud 200 against local 150 deletes it, while 150 or less
// leaves it alone. An existing tombstone only advances its time. An unknown key gets a new
// tombstone row.
void deleteDeviceWithCloudDeviceInfo(const QJsonObject &info)
{
    const std::optional<MergeTarget> target = mergeTarget(info);
    if (!target)
        return;
    const double modified = target->modified;
    if (target->added) {
        if (modified > target->added->modified())
            target->added->markAsDeletedWithModified(modified);
        return;
    }
    if (const ZTDeviceModelPtr &tombstone = target->tombstone) {
        if (modified > tombstone->modified()) {
            tombstone->setModified(modified);
            if (!tombstone->updateWithColumns({kModified}))
                ZTLogWithInfo(QStringLiteral("Tombstone of device %1 not updated").arg(target->key), ZT_LOG_POSITION);
        }
        return;
    }
    // The new tombstone enters the deleted map even when its row was not stored, so it still takes
    // part in this session's upload.
    const ZTDeviceModelPtr device = ZTDeviceModel::deviceWithProductID(target->key);
    device->setDeleteTag(true);
    device->setModified(modified);
    if (!device->insert())
        ZTLogWithInfo(QStringLiteral("Tombstone of device %1 not stored").arg(target->key), ZT_LOG_POSITION);
    target->manager->deletedDevicesMap().insert(target->key, device);
}

// Mirrors the delete path. An added device is overwritten only by a strictly newer record. A
// tombstone with an older or equal time stays deleted. A newer one is revived: its flag and time
// are written first, then the record's fields, then markAsEnabled. An unknown key becomes a new
// device built from the record.
void updateDeviceWithCloudDeviceInfo(const QJsonObject &info)
{
    const std::optional<MergeTarget> target = mergeTarget(info);
    if (!target)
        return;
    const double modified = target->modified;
    if (target->added) {
        if (modified > target->added->modified())
            saveWithCloudDeviceInfo(target->added, info);
        return;
    }
    if (const ZTDeviceModelPtr &tombstone = target->tombstone) {
        if (modified <= tombstone->modified())
            return;
        tombstone->setDeleteTag(false);
        tombstone->setModified(modified);
        if (!tombstone->updateWithColumns({kDeleteTag, kModified}))
            ZTLogWithInfo(QStringLiteral("Device %1 not restored").arg(target->key), ZT_LOG_POSITION);
        saveWithCloudDeviceInfo(tombstone, info);
        tombstone->markAsEnabled();
        return;
    }
    const ZTDeviceModelPtr device = ZTDeviceModel::deviceWithProductID(target->key);
    saveWithCloudDeviceInfo(device, info);
    device->markAsEnabled();
}

void saveWithCloudDeviceInfo(const ZTDeviceModelPtr &device, const QJsonObject &info)
{
    if (!device)
        return;
    // The fields below are set in memory before any check, so the model shows the cloud values
    // even when this returns without saving. Missing text members become null strings.
    const QVariantMap values = info.toVariantMap();
    device->setName(textValue(info, QStringLiteral("serverName")));
    device->setUserName(textValue(info, QStringLiteral("deviceName")));
    device->setUserExtensionNumber(textValue(info, QStringLiteral("extNumber")));
    device->setLocalIPv4Address(textValue(info, QStringLiteral("localIP")));
    device->setRemoteIPv4Address(textValue(info, QStringLiteral("remoteIP")));
    device->setDeleteTag(false);
    device->setModified(ZTDictionary::doubleValueForKey(values, kModified));
    // A permission of 0 keeps the device's current permission.
    if (const qint64 permission = ZTDictionary::intValueForKey(values, QStringLiteral("permission")); permission != 0)
        device->setUserPermission(quint64(permission));

    const QString encrypted = textValue(info, kDevicePassword);
    if (encrypted.isEmpty())
        return;
    const QString decrypted = ZTString::aes128Decrypt(encrypted);
    // If the password does not decrypt, the row is saved only when the device already has a
    // password; a device without one is left unsaved.
    if (decrypted.isEmpty()) {
        // Never trade a working password for one we cannot read.
        ZTLog(QStringLiteral("Password of device %1 from the cloud does not decrypt; the stored one is kept")
                  .arg(device->hexID()));
        if (device->userPassword().isEmpty())
            return;
    } else {
        // An md5Encrypt of true means the decrypted text already is the digest; otherwise it is
        // digested here, so either way the stored value is a digest.
        const bool isDigest = ZTDictionary::boolValueForKey(values, QStringLiteral("md5Encrypt"));
        device->setUserPassword(isDigest ? decrypted : ZTString::ztMD5(decrypted));
    }
    if (!device->save())
        ZTLogWithInfo(QStringLiteral("Device %1 from the cloud not stored").arg(device->hexID()), ZT_LOG_POSITION);
}

// md5Encrypt is fixed at true because the password sent is the stored digest, encrypted.
// Permission travels as a decimal string, and modified goes through uploadedModified.
QJsonObject cloudDeviceInfo(const ZTDeviceModelPtr &device)
{
    QJsonObject info{
        {kProductID, device->hexID()},
        {QStringLiteral("localIP"), device->getAnyLocalIPAddress()},
        {QStringLiteral("remoteIP"), device->remoteIPv4Address()},
        {QStringLiteral("deviceName"), device->userName()},
        {QStringLiteral("serverName"), device->name()},
        {QStringLiteral("permission"), QString::number(device->userPermission())},
        {QStringLiteral("md5Encrypt"), true},
        {kModified, uploadedModified(device->modified())},
        {kDeleteTag, device->deleteTag()},
    };
    if (!device->userPassword().isEmpty())
        info.insert(kDevicePassword, ZTString::aes128Encrypt(device->userPassword()));
    // Only a null extension number is left out; an empty but non-null one is still sent.
    if (!device->userExtensionNumber().isNull())
        info.insert(QStringLiteral("extNumber"), device->userExtensionNumber());
    return info;
}

void deleteFromCloudAndLocal(const ZTDeviceModelPtr &device)
{
    if (!device)
        return;
    // The deletion time is the current time in milliseconds since the epoch, and later merges
    // compare it against cloud records. The synchronisation that follows does nothing for a local
    // account.
    device->markAsDeletedWithModified(double(QDateTime::currentMSecsSinceEpoch()));
    cloudSynchronize();
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    if (manager && manager->foundDevicesList().contains(device))
        ZTObject::postNotificationName(kZTFindDevicesListUpdatedNotification);
}

void deleteFromCloud(const ZTDeviceModelPtr &device, Completion completion)
{
    // Unlike a synchronisation, this checks only for parameters and a device, and its request is
    // not tracked.
    std::optional<ZTCloudService::Parameters> params = paramsDictionary();
    if (!params || !device) {
        complete(completion, false);
        return;
    }
    params->append({kProductID, device->hexID()});
    ZTCloudService::service().postForm(QStringLiteral("devices/deleteDevice"), *params,
                                       [completion](int code, const QJsonObject &) {
                                           complete(completion, code == ZTCloudService::CodeSuccess);
                                       });
}

} // namespace ZTDeviceCloudSync

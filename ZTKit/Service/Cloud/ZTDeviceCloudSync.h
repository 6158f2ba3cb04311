#pragma once

#include "Service/Cloud/ZTCloudService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>

class ZTDeviceModel;
using ZTDeviceModelPtr = std::shared_ptr<ZTDeviceModel>;

// A cloud account's server list kept in step with the cloud account service
// (devices, devices/synchronize, devices/deleteDevice): download the
// account's list, merge it into the session's device maps and rows (the newer
// change wins; equal times change nothing), then upload the whole local list,
// the added servers in list order followed by the tombstones.
//
// Everything here does nothing for a local account (a completion is then
// never called), and sends nothing for a cloud account without phone number
// or e-mail (the completion gets false). Main thread only; replies work on
// the state of the moment they arrive.
namespace ZTDeviceCloudSync {

using Completion = std::function<void(bool success)>;
using ListCompletion = std::function<void(bool success, const QJsonArray &devices)>;

// Download and merge, then upload; the completion (may be empty) gets true
// only when both requests succeeded. Calls coalesce: while one runs, every
// further call waits for a single next one, which answers them all.
void synchronizeWithCloud(Completion completion);
// synchronizeWithCloud without a completion (the device record's link).
void cloudSynchronize();
void synchronizeFromCloud(Completion completion);
void getDevicesFromCloud(ListCompletion completion);
void synchronizeToCloud(Completion completion);

// The account selector of the logged-in cloud account: "type" with "number"
// or "email"; nothing for a local account or one without either.
std::optional<ZTCloudService::Parameters> paramsDictionary();

// The account's list in a reply to "devices": present only when the code is
// 0 and "data" is an array.
std::optional<QJsonArray> deviceListOfReply(int code, const QJsonObject &reply);
// The merge of a downloaded list into the session's maps and rows, record by
// record in order; members that are not records are passed over.
void mergeCloudDeviceList(const QJsonArray &devices);
// The merge of one record of the cloud list.
void mergeCloudDeviceInfo(const QJsonObject &info);
void deleteDeviceWithCloudDeviceInfo(const QJsonObject &info);
void updateDeviceWithCloudDeviceInfo(const QJsonObject &info);
// Copies a live record into the device; the row is written only when the
// record brings a usable password. A password that does not decrypt never
// replaces the stored one.
void saveWithCloudDeviceInfo(const ZTDeviceModelPtr &device, const QJsonObject &info);
// The record uploaded for a device.
QJsonObject cloudDeviceInfo(const ZTDeviceModelPtr &device);

// The delete action of the device pages: a tombstone (cloud account) or no
// row (local account), then a synchronisation.
void deleteFromCloudAndLocal(const ZTDeviceModelPtr &device);
// Deletes one server from the account on the service.
void deleteFromCloud(const ZTDeviceModelPtr &device, Completion completion);

} // namespace ZTDeviceCloudSync

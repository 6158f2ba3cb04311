#pragma once

#include "Network/Session/ZTDeviceSession.h"

#include <QByteArray>
#include <memory>

class ZTDeviceModel;
class ZTFaxModel;

// What the fax sessions share: the server record of a fax, its notices and its file.
namespace ZTFaxSession {

// The active server record of that ID in the session's device manager; null
// when there is none (and then the failure callback, when given, gets status 18).
std::shared_ptr<ZTDeviceModel> deviceFromProductID(const QString &deviceID,
                                                   const ZTDeviceSession::FailureBlock &failure = {});

// Posts the notice with the fax (a ZTFaxModelPtr) as its object.
void postWithFax(const QString &name, const std::shared_ptr<ZTFaxModel> &fax);

// The fax's TIFF in its dataBuffer, read from its decrypted local file
// first when the buffer is empty; empty when there is neither.
const QByteArray &loadFileData(ZTFaxModel &fax);

} // namespace ZTFaxSession

#pragma once

#include "Network/Session/ZTDeviceSession.h"

#include <memory>

class ZTDeviceModel;

namespace ZTFaxSessionDevice {

// The active server record of that ID in the session's device manager; null
// when there is none (and then the failure callback, when given, gets status 18).
std::shared_ptr<ZTDeviceModel> deviceFromProductID(const QString &deviceID,
                                                   const ZTDeviceSession::FailureBlock &failure = {});

} // namespace ZTFaxSessionDevice

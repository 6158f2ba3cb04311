#include "Model/Device/ZTDeviceRecordLinks.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Network/Admin/ZTDeviceUpdateInfoSession.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"

ZTDeviceRecordLinks &ZTDeviceRecordLinks::shared()
{
    static ZTDeviceRecordLinks links = defaults();
    return links;
}

ZTDeviceRecordLinks ZTDeviceRecordLinks::defaults()
{
    ZTDeviceRecordLinks links;
    links.keepDevice = [](const ZTDeviceModelPtr &device) { ZTDeviceKeepSession::keepDevice(device); };
    links.updateDeviceInformation = [](const ZTDeviceModelPtr &device) { ZTDeviceUpdateInfoSession::updateDevice(device); };
    links.downloadAdvancedParameters = [](const ZTDeviceEndpoint &device,
                                          std::function<void(const QByteArray &)> success, FailureBlock failure) {
        ZTDeviceAdvParamSession::downloadWithDevice(device, std::move(success), std::move(failure));
    };
    links.uploadAdvancedParameters = [](const ZTDeviceEndpoint &device, const QByteArray &data,
                                        std::function<void()> success, FailureBlock failure) {
        ZTDeviceAdvParamSession::uploadToDevcie(device, data, std::move(success), std::move(failure));
    };
    links.cloudSynchronize = [] { ZTDeviceCloudSync::cloudSynchronize(); };
    return links;
}

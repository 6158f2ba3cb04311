#include "Model/Device/ZTDeviceRecordLinks.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Network/Admin/ZTDeviceUpdateInfoSession.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"

ZTDeviceRecordLinks &ZTDeviceRecordLinks::shared()
{
    static ZTDeviceRecordLinks links = defaults();
    return links;
}

ZTDeviceRecordLinks ZTDeviceRecordLinks::defaults()
{
    ZTDeviceRecordLinks links;
    links.updateDeviceInformation = [](const ZTDeviceModelPtr &device) { ZTDeviceUpdateInfoSession::updateDevice(device); };
    links.downloadAdvancedParameters = [](const ZTDeviceEndpoint &device,
                                          std::function<void(const QByteArray &)> success, FailureBlock failure) {
        ZTDeviceAdvParamSession::downloadWithDevice(device, std::move(success), std::move(failure));
    };
    links.uploadAdvancedParameters = [](const ZTDeviceEndpoint &device, const QByteArray &data,
                                        std::function<void()> success, FailureBlock failure) {
        ZTDeviceAdvParamSession::uploadToDevcie(device, data, std::move(success), std::move(failure));
    };
    return links;
}

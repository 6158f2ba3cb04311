/*
 * Fills the two links tables with lambdas that forward to the real services. deviceLinks routes a
 * server's keep-alive, information update, advanced-parameter download and upload, and cloud sync
 * to their sessions. userLinks routes login, the user session's start and end, and each cloud
 * account call to ZTUserLogin, ZTUserSession and ZTCloudAccount. installDefaults builds both
 * tables and hands them to the record-links classes. Each lambda takes its callbacks by value and
 * moves them on.
 */
#include "Service/User/ZTSessionLinks.h"

#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/User/ZTUserModel.h"
#include "Model/User/ZTUserRecordLinks.h"
#include "Network/Admin/ZTDeviceUpdateInfoSession.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"
#include "Network/Session/ZTDeviceKeepSession.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "Service/User/ZTCloudAccount.h"
#include "Service/User/ZTUserLogin.h"
#include "Service/User/ZTUserSession.h"

namespace {

ZTDeviceRecordLinks deviceLinks()
{
    using FailureBlock = ZTDeviceRecordLinks::FailureBlock;
    ZTDeviceRecordLinks links;
    // The keep session is started and its return value is not kept, so this link gives no handle
    // back.
    links.keepDevice = [](const ZTDeviceModelPtr &device) { ZTDeviceKeepSession::keepDevice(device); };
    links.updateDeviceInformation = [](const ZTDeviceModelPtr &device) { ZTDeviceUpdateInfoSession::updateDevice(device); };
    // The download hands the raw parameter bytes to success; the upload takes the bytes to send.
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

ZTUserRecordLinks userLinks()
{
    using CloudResult = ZTUserRecordLinks::CloudResult;
    ZTUserRecordLinks links;
    links.login = [](const ZTUserModelPtr &user, ZTUserRecordLinks::LoginResult result) {
        ZTUserLogin::login(user, std::move(result));
    };
    // start's bool is handed back, so the caller can tell when a session could not start.
    links.startSession = [](const ZTUserModelPtr &user) { return ZTUserSession::start(user); };
    links.endSession = [](const ZTUserModelPtr &user) { ZTUserSession::end(user); };
    links.registerCloudAccount = [](const ZTUserModelPtr &user, const QString &account, const QString &nickname,
                                    const QString &password, CloudResult result) {
        ZTCloudAccount::registerCloudAccount(user, account, nickname, password, std::move(result));
    };
    // Lower layers get the cloud result messages through this entry as well.
    links.errorString = [](quint64 code) { return ZTCloudAccount::errorString(code); };
    links.getVerificationCode = [](const QString &account, quint64 type, const QString &countryCode,
                                   CloudResult result) {
        ZTCloudAccount::getVerificationCode(account, type, countryCode, std::move(result));
    };
    // This variant lets dictWithAccount choose email or number from the account text itself.
    links.getVerificationCodeForAccount = [](const QString &account, CloudResult result) {
        ZTCloudAccount::getVerificationCode(account, std::move(result));
    };
    links.verifyVerificationCode = [](const QString &code, const QString &account, CloudResult result) {
        ZTCloudAccount::verifyVerificationCode(code, account, std::move(result));
    };
    links.updateUserInfo = [](const QString &account, const QString &nickname, const QString &password,
                              ZTUserRecordLinks::CloudReplyResult result) {
        ZTCloudAccount::updateUserInfo(account, nickname, password, std::move(result));
    };
    links.resetPassword = [](const QString &account, const QString &password, CloudResult result) {
        ZTCloudAccount::resetPassword(account, password, std::move(result));
    };
    return links;
}

} // namespace

namespace ZTSessionLinks {

void installDefaults()
{
    // Both tables are built fresh on each call, device links before user links.
    ZTDeviceRecordLinks::installDefaults(deviceLinks());
    ZTUserRecordLinks::installDefaults(userLinks());
}

} // namespace ZTSessionLinks

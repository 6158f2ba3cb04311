#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// What the account record starts in the session layer above it: the login,
// the session's start and end, and the cloud account requests. The record
// cannot include that layer, so it installs the real entries as the defaults
// when the program starts (ZTSessionLinks). With an entry left empty the
// request fails at once: results get code 1, `loadData` false.
struct ZTUserRecordLinks
{
    using LoginResult = std::function<void(quint64 code, const ZTUserModelPtr &user)>;
    using CloudResult = std::function<void(int code)>;
    using CloudReplyResult = std::function<void(int code, const QJsonObject &reply)>;

    std::function<void(const ZTUserModelPtr &user, LoginResult result)> login;
    std::function<bool(const ZTUserModelPtr &user)> startSession;
    std::function<void(const ZTUserModelPtr &user)> endSession;
    std::function<void(const ZTUserModelPtr &user, const QString &account, const QString &nickname,
                       const QString &password, CloudResult result)>
        registerCloudAccount;
    std::function<QString(quint64 code)> errorString;
    // `type` and `countryCode` as ZTCloudAccount takes them.
    std::function<void(const QString &account, quint64 type, const QString &countryCode, CloudResult result)>
        getVerificationCode;
    // The kind of account told by its text (an address has an "@").
    std::function<void(const QString &account, CloudResult result)> getVerificationCodeForAccount;
    std::function<void(const QString &code, const QString &account, CloudResult result)> verifyVerificationCode;
    std::function<void(const QString &account, const QString &nickname, const QString &password,
                       CloudReplyResult result)>
        updateUserInfo;
    std::function<void(const QString &account, const QString &password, CloudResult result)> resetPassword;

    // The entries in use; the defaults until someone changes them.
    static ZTUserRecordLinks &shared();
    // The entries the program starts with: empty until installed.
    static ZTUserRecordLinks defaults();
    // Makes `links` the defaults and the entries in use.
    static void installDefaults(const ZTUserRecordLinks &links);
};

#pragma once

#include "Service/Cloud/ZTCloudService.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The account operations of the cloud account service (users/*): verification
// codes, completing a new account, resetting a password. Callbacks get the
// reply's code, 1 for a reply without one, 2 when the service was not reached.
namespace ZTCloudAccount {

using Result = std::function<void(int code)>;
using ReplyResult = std::function<void(int code, const QJsonObject &reply)>;

// Account kinds of a verification-code request.
enum AccountType : quint64 { AccountTypePhoneNumber = 0, AccountTypeEmail = 1 };

// The message of a result code (the login's and these operations').
QString errorString(quint64 code);

// "type" and "number" or "email" (by whether the text holds "@"), and
// "country", the interface language's country code.
ZTCloudService::Parameters dictWithAccount(const QString &account);

void getVerificationCode(const QString &account, quint64 type, const QString &countryCode, Result result);
void getVerificationCode(const QString &account, Result result);
void verifyVerificationCode(const QString &code, const QString &account, Result result);
void updateUserInfo(const QString &account, const QString &nickname, const QString &password, ReplyResult result);
void resetPassword(const QString &account, const QString &password, Result result);

// Completes the cloud account on the service and stores the account object
// as that cloud account (1 when the row cannot be stored). Starts no session.
void registerCloudAccount(const ZTUserModelPtr &user, const QString &account, const QString &nickname,
                          const QString &password, Result result);

} // namespace ZTCloudAccount

#include "Service/User/ZTCloudAccount.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTStoredPassword.h"

namespace {

void send(const QString &path, const ZTCloudService::Parameters &parameters, const ZTCloudAccount::ReplyResult &result)
{
    // An empty callback is allowed, so callers can post without waiting for a result.
    ZTCloudService::service().postForm(path, parameters, [result](int code, const QJsonObject &reply) {
        if (result)
            result(code, reply);
    });
}

ZTCloudAccount::ReplyResult codeOnly(const ZTCloudAccount::Result &result)
{
    // Drops the reply body for callers that only need the code; an empty result becomes a handler
    // that does nothing.
    return [result](int code, const QJsonObject &) {
        if (result)
            result(code);
    };
}

void appendCountry(ZTCloudService::Parameters &parameters)
{
    // An empty country code sends no "country" parameter at all, rather than an empty one.
    const QString country = ZTHelper::countryCode();
    if (!country.isEmpty())
        parameters.append({QStringLiteral("country"), country});
}

} // namespace

QString ZTCloudAccount::errorString(quint64 code)
{
    // Any code not listed, success included, falls back to the unknown-error message.
    const char *key = "tips_unknown_error";
    switch (code) {
    case ZTCloudService::CodeTransportFailure: key = "tips_connect_server_failed"; break;
    case ZTCloudService::CodeNoVerificationCode: key = "tips_please_get_verification_code"; break;
    case ZTCloudService::CodeVerificationCodeInvalid: key = "tips_verification_code_invalid"; break;
    case ZTCloudService::CodePhoneNumberRegistered: key = "text_phone_number_registered"; break;
    case ZTCloudService::CodeVerificationCodeWrong: key = "tips_code_incorrect"; break;
    case ZTCloudService::CodeWrongPassword: key = "tips_account_or_password_error"; break;
    case ZTCloudService::CodeAccountInexistent: key = "text_account_inexistence"; break;
    case ZTCloudService::CodeSendingCodeFailed: key = "tips_code_failed_to_sent"; break;
    case ZTCloudService::CodeEmailRegistered: key = "text_email_registered"; break;
    default: break;
    }
    return ZTLocalizedString(QString::fromLatin1(key));
}

ZTCloudService::Parameters ZTCloudAccount::dictWithAccount(const QString &account)
{
    ZTCloudService::Parameters parameters;
    if (account.contains(QLatin1Char('@')))
        parameters = {{"type", "email"}, {"email", account}};
    else
        parameters = {{"type", "number"}, {"number", account}};
    appendCountry(parameters);
    return parameters;
}

void ZTCloudAccount::getVerificationCode(const QString &account, quint64 type, const QString &countryCode,
                                         Result result)
{
    ZTCloudService::Parameters parameters;
    // Any type other than AccountTypeEmail is sent as a number. "countryCode" is added only for
    // AccountTypePhoneNumber with a non-empty code.
    if (type == AccountTypeEmail) {
        parameters = {{"type", "email"}, {"email", account}};
    } else {
        parameters = {{"type", "number"}, {"number", account}};
        if (type == AccountTypePhoneNumber && !countryCode.isEmpty())
            parameters.append({QStringLiteral("countryCode"), countryCode});
    }
    // The interface language's "country" is sent in addition to the dialing "countryCode".
    appendCountry(parameters);
    send(QStringLiteral("users/getVerificationCode"), parameters, codeOnly(result));
}

void ZTCloudAccount::getVerificationCode(const QString &account, Result result)
{
    send(QStringLiteral("users/getVerificationCode"), dictWithAccount(account), codeOnly(result));
}

void ZTCloudAccount::verifyVerificationCode(const QString &code, const QString &account, Result result)
{
    ZTCloudService::Parameters parameters = dictWithAccount(account);
    parameters.append({QStringLiteral("code"), code});
    send(QStringLiteral("users/verifyCode"), parameters, codeOnly(result));
}

void ZTCloudAccount::updateUserInfo(const QString &account, const QString &nickname, const QString &password,
                                    ReplyResult result)
{
    ZTCloudService::Parameters parameters = dictWithAccount(account);
    parameters.append({QStringLiteral("nickname"), nickname});
    parameters.append({QStringLiteral("password"), password});
    send(QStringLiteral("users/completeUserInfo"), parameters,
         [result](int code, const QJsonObject &reply) {
             if (result)
                 result(code, code == ZTCloudService::CodeTransportFailure ? QJsonObject() : reply);
         });
}

void ZTCloudAccount::resetPassword(const QString &account, const QString &password, Result result)
{
    ZTCloudService::Parameters parameters = dictWithAccount(account);
    parameters.append({QStringLiteral("password"), password});
    send(QStringLiteral("users/resetPassword"), parameters, codeOnly(result));
}

void ZTCloudAccount::registerCloudAccount(const ZTUserModelPtr &user, const QString &account,
                                          const QString &nickname, const QString &password, Result result)
{
    // Everything the reply handler needs is captured by value, because the reply arrives after
    // this call has returned.
    updateUserInfo(account, nickname, password, [user, account, nickname, password, result](int code,
                                                                                            const QJsonObject &reply) {
        // A null user is reported as CodeMissing even when the service succeeded: the account is
        // then completed on the service but nothing is stored locally.
        if (code != ZTCloudService::CodeSuccess || !user) {
            if (result)
                result(user ? code : int(ZTCloudService::CodeMissing));
            return;
        }
        user->setType(ZTUserModel::TypeCloud);
        user->setName(nickname);
        // The row gets the encrypted password, while the display password keeps the plain text for
        // the running session.
        user->setPassword(ZTString::aes128Encrypt(password));
        user->setDisplayPassword(password);
        // A reply without data or _id leaves the cloud ID empty, because toString of a missing
        // value yields an empty string.
        user->setCloudID(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("_id")).toString());
        if (account.contains(QLatin1Char('@')))
            user->setEmail(account);
        else
            user->setPhoneNumber(account);
        // The lambda is run inside write before it returns, so capturing user by reference stays
        // valid.
        const bool saved = ZTStoredPassword::write(*user, [&user] { return user->save(); });
        // Folders and recent use follow only a saved row; a failed save reports CodeMissing.
        if (saved) {
            user->initUserDirectorys();
            user->setToRecentUsed();
        }
        if (result)
            result(saved ? ZTCloudService::CodeSuccess : ZTCloudService::CodeMissing);
    });
}

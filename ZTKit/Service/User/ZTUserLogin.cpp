/*
 * Logs an account in through the cloud service, with a fallback to the local account table. login
 * posts users/login with loginParameters. The reply reaches takeReply only if no newer login or
 * cancel has bumped the shared generation counter. On success the login model, or a copy of a
 * stored local account, is merged into a stored cloud account or inserted as a new one. The user
 * session then starts before the result is reported. A local account that the service cannot reach
 * or does not know is checked by localLogin against its row's stored password.
 */
#include "Service/User/ZTUserLogin.h"

#include "Database/ZTDAO.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTStoredPassword.h"
#include "Service/User/ZTUserSession.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString kUserLoginTable = QStringLiteral("User");

// Holds the one login in flight: request is the cloud request to cancel, and generation tells a
// reply whether it is still current.
struct InFlight
{
    ZTCloudService::RequestID request = 0;
    quint64 generation = 0;
};

InFlight &inFlight()
{
    // A function-local static shared by login, cancel, isRunning and each reply handler.
    static InFlight state;
    return state;
}

void finish(const ZTUserLogin::Result &result, quint64 code, const ZTUserModelPtr &user)
{
    // Zero means success; any other code is logged before the callback runs.
    if (code != 0)
        ZTLog(QStringLiteral("Login failed with code %1").arg(code));
    if (result)
        result(code, user);
}

// The session starts before the result: a session that cannot start is a failed login.
void startSessionAndFinish(const ZTUserModelPtr &user, quint64 codeOnSuccess, const ZTUserLogin::Result &result)
{
    // The account is marked recently used before start, even when start then fails.
    user->setToRecentUsed();
    const bool started = ZTUserSession::start(user);
    // Example: a login whose session cannot start reports 1 with the user instead of
    // codeOnSuccess.
    finish(result, started ? codeOnSuccess : 1, user);
}

// The stored forms of a local password: the seeded digest and the cipher text.
bool isStoredForm(const QString &text)
{
    // Example: exactly 128 hex digits counts as the digest form. Any other text counts as stored
    // only if it decrypts to something non-empty.
    static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{128}$"));
    return digest.match(text).hasMatch() || !ZTString::aes128Decrypt(text).isEmpty();
}

// A login model that is a stored local account turns into a new cloud account
// on a copy: its own row and listed object stay as they are.
ZTUserModelPtr cloudLoginTarget(const ZTUserModelPtr &model)
{
    // A model without a row (DBID 0), or one that is already a cloud account, is used as it is.
    if (model->DBID() == 0 || model->type() == ZTUserModel::TypeCloud)
        return model;
    ZTUserModelPtr copy = model->copy();
    // With DBID 0 the copy is inserted as a new row later, and the local row stays local.
    copy->setDBID(0);
    copy->setIsRecentUsed(false);
    return copy;
}

// The full object of a stored cloud account found by its DBID.
ZTUserModelPtr storedCloudAccount(const ZTUserModel &model)
{
    // The search uses the phone number and email, with an empty third argument.
    const ZTUserModelPtr found =
        ZTUserModel::getFromDatabaseWithType(ZTUserModel::TypeCloud, model.phoneNumber(), model.email(), QString());
    if (!found)
        return nullptr;
    // The comparison is by pointer, so the found object counts as listed only if it is the very
    // object held in userList.
    for (const ZTUserModelPtr &listed : ZTDAO::DAO().userList()) {
        if (listed == found)
            return found;
    }
    // Not listed: read the whole row, so that no column is written from a bare DBID.
    return ZTUserModel::getFromTheDatabaseByID(found->DBID());
}

void cloudLoginSuccessful(const ZTUserModelPtr &model, const ZTUserLogin::Result &result)
{
    // Set first, so the lookup and ZTStoredPassword treat the model as a cloud account.
    model->setType(ZTUserModel::TypeCloud);
    if (const ZTUserModelPtr stored = storedCloudAccount(*model)) {
        // Only non-empty values overwrite the stored ones, so a login by phone number keeps the
        // stored email.
        if (!model->phoneNumber().isEmpty())
            stored->setPhoneNumber(model->phoneNumber());
        if (!model->email().isEmpty())
            stored->setEmail(model->email());
        // A typed password replaces the stored one in encrypted form; otherwise the stored
        // password stays.
        if (model->isUseDisplayPwd())
            stored->setPassword(ZTString::aes128Encrypt(model->displayPassword()));
        stored->setIsAutoLogin(model->isAutoLogin());
        stored->setIsRememberPassword(model->isRememberPassword());
        stored->setIsUseDisplayPwd(false);
        if (stored->isRememberPassword())
            stored->setDisplayPassword(ZTUserModel::passwordPlaceholder());
        ZTStoredPassword::write(*stored, [&stored] {
            // Only these columns are written; ZTStoredPassword first blanks the password when the
            // account does not remember it.
            return stored->updateWithColumns({QStringLiteral("password"), QStringLiteral("name"),
                                              QStringLiteral("phoneNumber"), QStringLiteral("email"),
                                              QStringLiteral("isAutoLogin"), QStringLiteral("isRememberPassword")});
        });
        startSessionAndFinish(stored, 0, result);
        return;
    }

    // A new cloud account takes the typed password in encrypted form, just as a stored one does.
    if (model->isUseDisplayPwd())
        model->setPassword(ZTString::aes128Encrypt(model->displayPassword()));
    model->setIsUseDisplayPwd(false);
    model->setDisplayPassword(ZTUserModel::passwordPlaceholder());
    const bool inserted = ZTStoredPassword::write(*model, [&model] { return model->insert(); });
    if (!inserted) {
        // Without a row there is no account to run a session for.
        finish(result, 1, model);
        return;
    }
    // Folders are made only once the insert has given the account a row.
    model->initUserDirectorys();
    startSessionAndFinish(model, 0, result);
}

void takeReply(const ZTUserModelPtr &model, int code, const QJsonObject &reply, const ZTUserLogin::Result &result)
{
    // Read before cloudLoginTarget or cloudLoginSuccessful change the model's type.
    const bool local = model->type() != ZTUserModel::TypeCloud;
    switch (code) {
    case ZTCloudService::CodeSuccess:
        break;
    // If the service is unreachable or does not know the account, a local model tries the local
    // table; a cloud model fails with that code.
    case ZTCloudService::CodeTransportFailure:
    case ZTCloudService::CodeAccountInexistent:
        if (local)
            ZTUserLogin::localLogin(model, result);
        else
            finish(result, code, nullptr);
        return;
    // A wrong password fails at once, even for a local model, without trying the local table.
    case ZTCloudService::CodeWrongPassword:
        finish(result, code, nullptr);
        return;
    // Any other code is reported as 1.
    default:
        finish(result, 1, nullptr);
        return;
    }

    const ZTUserModelPtr target = cloudLoginTarget(model);
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    // Only keys present in data overwrite the target's fields.
    if (data.contains(QStringLiteral("number")))
        target->setPhoneNumber(data.value(QStringLiteral("number")).toString());
    if (data.contains(QStringLiteral("email")))
        target->setEmail(data.value(QStringLiteral("email")).toString());
    if (data.contains(QStringLiteral("nickname")))
        target->setName(data.value(QStringLiteral("nickname")).toString());
    cloudLoginSuccessful(target, result);
}

} // namespace

ZTCloudService::Parameters ZTUserLogin::loginParameters(const ZTUserModel &model)
{
    ZTCloudService::Parameters parameters;
    const bool cloud = model.type() == ZTUserModel::TypeCloud;
    // Order of choice: the cloud phone number, then the cloud email, then the name, sent as email
    // if it contains "@" and otherwise as number.
    if (cloud && !model.phoneNumber().isEmpty())
        parameters = {{"type", "number"}, {"number", model.phoneNumber()}};
    else if (cloud && !model.email().isEmpty())
        parameters = {{"type", "email"}, {"email", model.email()}};
    else if (model.name().contains(QLatin1Char('@')))
        parameters = {{"type", "email"}, {"email", model.name()}};
    else
        parameters = {{"type", "number"}, {"number", model.name()}};

    QString password;
    // Typed text wins. Otherwise a cloud account sends its decrypted password and a local account
    // sends its stored form as it is.
    if (model.isUseDisplayPwd())
        password = model.displayPassword();
    else
        password = cloud ? model.decryptedPassword() : model.password();
    // A null password is sent as an empty string, so the password parameter is always present.
    parameters.append({QStringLiteral("password"), password.isNull() ? QLatin1String("") : password});
    return parameters;
}

void ZTUserLogin::login(const ZTUserModelPtr &model, Result result)
{
    // Cancelling first bumps the generation, so any earlier reply is ignored.
    cancel();
    if (!model) {
        finish(result, 1, nullptr);
        return;
    }
    InFlight &state = inFlight();
    // Captured by the reply handler and compared when the reply arrives.
    const quint64 generation = state.generation;
    state.request = ZTCloudService::service().postForm(
        QStringLiteral("users/login"), loginParameters(*model),
        [model, result, generation](int code, const QJsonObject &reply) {
            InFlight &state = inFlight();
            if (state.generation != generation)
                return; // a newer login or a logout took over
            // Cleared and bumped before takeReply, so isRunning is already false and a login
            // started from the result callback gets a fresh generation.
            state.request = 0;
            ++state.generation;
            takeReply(model, code, reply, result);
        });
}

void ZTUserLogin::cancel()
{
    InFlight &state = inFlight();
    // Bumped even without a request, so a reply already queued is still ignored.
    ++state.generation;
    if (state.request != 0)
        ZTCloudService::service().cancelRequest(std::exchange(state.request, 0));
}

bool ZTUserLogin::isRunning()
{
    return inFlight().request != 0;
}

bool ZTUserLogin::localPasswordMatches(const QString &stored, const QString &password, bool typed)
{
    // An empty stored or given password never matches.
    if (stored.isEmpty() || password.isEmpty())
        return false;
    // Matches when the row holds the MD5 digest or the cipher text of the given password.
    if (stored == ZTString::ztMD5(password) || stored == ZTString::aes128Encrypt(password))
        return true;
    // Plain equality is accepted, except for typed text that itself looks like a stored form.
    // Typing a row's digest or cipher text therefore does not log in.
    return stored == password && (!typed || !isStoredForm(stored));
}

void ZTUserLogin::localLogin(const ZTUserModelPtr &model, const Result &result)
{
    // Typed when the model says so or holds no stored password. Otherwise the model's own stored
    // form is compared with the row's.
    const bool typed = model->isUseDisplayPwd() || model->password().isEmpty();
    const QString password = typed ? model->displayPassword() : model->password();
    if (password.isEmpty()) {
        finish(result, ZTCloudService::CodeWrongPassword, nullptr);
        return;
    }

    // The typed name is compared exactly (ignoring ASCII case): "%" and "_" are plain characters.
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, QStringLiteral("name"), ZTDBCondition::MatchingEqualIgnoringCase, model->name());
    ZTArray::addCondition(conditions, QStringLiteral("type"), ZTDBCondition::MatchingEqual,
                          qint64(ZTUserModel::TypeLocal));
    auto rows =
        ZTDAO::DAO().selectColumns({QStringLiteral("password"), QStringLiteral("DBID")}, kUserLoginTable, conditions);
    ZTUserModelPtr account;
    QString stored;
    // Only the first matching row is used.
    if (rows && rows->next()) {
        stored = rows->stringForColumn(QStringLiteral("password"));
        const qint64 DBID = rows->longLongIntForColumn(QStringLiteral("DBID"));
        // The row must belong to a listed account; a row with no listed object counts as
        // inexistent.
        for (const ZTUserModelPtr &listed : ZTDAO::DAO().userList()) {
            if (listed->DBID() == DBID) {
                account = listed;
                break;
            }
        }
    }
    if (!account || stored.isEmpty()) {
        finish(result, ZTCloudService::CodeAccountInexistent, model);
        return;
    }
    if (!localPasswordMatches(stored, password, typed)) {
        finish(result, ZTCloudService::CodeWrongPassword, model);
        return;
    }

    // The login form's choices are copied onto the listed account.
    account->setIsAutoLogin(model->isAutoLogin());
    account->setIsRememberPassword(model->isRememberPassword());
    if (account->isRememberPassword()) {
        // The remembered password is the row's stored form, never the typed text.
        account->setPassword(stored);
        account->setIsUseDisplayPwd(false);
        account->setDisplayPassword(ZTUserModel::passwordPlaceholder());
    } else {
        account->setPassword(QLatin1String(""));
        account->setDisplayPassword(QLatin1String(""));
        account->setIsUseDisplayPwd(true);
    }
    // Only the two flags are written, so the password changes above stay on the object and never
    // reach the row.
    account->updateWithColumns({QStringLiteral("isAutoLogin"), QStringLiteral("isRememberPassword")});
    startSessionAndFinish(account, 0, result);
}

/*
 * Keeps a cloud account service in memory behind a loopback HTTPS server. Each endpoint is a POST
 * route wrapped so that a configured fault is answered first; otherwise the handler's JSON object
 * is sent. The user endpoints share m_accounts, m_codes and m_verified: getVerificationCode issues
 * a code, verifyCode marks the account text verified, and completeUserInfo or resetPassword then
 * use up that verification. Other endpoint sets find accounts through account() and
 * accountWithNumberOrEmail.
 */
#include "support/Cloud/ZTCloudServiceDouble.h"

#include "Foundation/ZTAppSettings.h"

namespace {

// Strips leading slashes, so "/users/login", "//users/login" and "users/login" share one key for
// routes, faults and request lookups.
QString pathKey(const QString &path)
{
    QString key = path;
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    return key;
}

} // namespace

ZTCloudServiceDouble::ZTCloudServiceDouble()
{
    m_server.trustInClients();
    ZTAppSettings::setCloudServiceURL(m_server.url());
    addUserEndpoints();
}

QJsonObject ZTCloudServiceDouble::reply(int code, const QJsonObject &data)
{
    return QJsonObject{{"code", code}, {"data", data}};
}

QString ZTCloudServiceDouble::accountText(const ZTHttpsTestRequest &request)
{
    const QString type = request.formValue(QStringLiteral("type"));
    if (type == QLatin1String("email"))
        return request.formValue(QStringLiteral("email"));
    if (type == QLatin1String("number"))
        return request.formValue(QStringLiteral("number"));
    return QString();
}

void ZTCloudServiceDouble::addEndpoint(const QString &path, Endpoint endpoint)
{
    const QString key = pathKey(path);
    // The key and handler are captured by value because the arguments are gone by the time a
    // request arrives.
    m_server.route("POST", QLatin1Char('/') + key, [this, key, endpoint](const ZTHttpsTestRequest &request) {
        if (const std::optional<ZTHttpsTestResponse> fault = faultResponse(key))
            return *fault;
        return ZTHttpsTestResponse::json(endpoint(request));
    });
}

void ZTCloudServiceDouble::setFault(Fault fault, const QString &path)
{
    m_faults.insert(pathKey(path), fault);
}

std::optional<ZTHttpsTestResponse> ZTCloudServiceDouble::faultResponse(const QString &path) const
{
    // A fault stored for the path wins over the one under the empty key, which covers every other
    // path; with neither, Fault::None lets the endpoint run.
    const Fault fault = m_faults.value(path, m_faults.value(QString(), Fault::None));
    switch (fault) {
    case Fault::None:
        return std::nullopt;
    case Fault::MissingCode:
        return ZTHttpsTestResponse::json({{"data", QJsonObject()}});
    case Fault::ServerError:
        return ZTHttpsTestResponse::serverError();
    case Fault::NotJSON:
        return ZTHttpsTestResponse::notJSON();
    case Fault::Stall:
        return ZTHttpsTestResponse::stall();
    }
    return std::nullopt;
}

ZTCloudServiceDouble::Account &ZTCloudServiceDouble::addAccount(Account account)
{
    // Generated ids count up from m_nextID, so the first two accounts added without an id get
    // "cloud-1" and "cloud-2".
    if (account.id.isEmpty())
        account.id = QStringLiteral("cloud-%1").arg(m_nextID++);
    m_accounts.append(account);
    // The reference points into m_accounts, so a later append can invalidate it.
    return m_accounts.last();
}

ZTCloudServiceDouble::Account *ZTCloudServiceDouble::accountWithNumberOrEmail(const QString &numberOrEmail)
{
    // An empty text would match any account lacking a number or an email, so it is refused up
    // front.
    if (numberOrEmail.isEmpty())
        return nullptr;
    for (Account &account : m_accounts) {
        if (account.number == numberOrEmail || account.email == numberOrEmail)
            return &account;
    }
    return nullptr;
}

ZTCloudServiceDouble::Account *ZTCloudServiceDouble::account(const ZTHttpsTestRequest &request)
{
    return accountWithNumberOrEmail(accountText(request));
}

QList<ZTHttpsTestRequest> ZTCloudServiceDouble::requests(const QString &path) const
{
    const QString wanted = QLatin1Char('/') + pathKey(path);
    QList<ZTHttpsTestRequest> found;
    for (const ZTHttpsTestRequest &request : m_server.requests()) {
        if (request.path == wanted)
            found.append(request);
    }
    return found;
}

void ZTCloudServiceDouble::addUserEndpoints()
{
    addEndpoint(QStringLiteral("users/login"), [this](const ZTHttpsTestRequest &request) {
        const Account *account = this->account(request);
        if (!account)
            return reply(1006);
        // Unknown account answers 1006 and a wrong password 1005; on success only the non-empty
        // contact fields are returned.
        if (account->password != request.formValue(QStringLiteral("password")))
            return reply(1005);
        QJsonObject data{{"nickname", account->nickname}};
        if (!account->number.isEmpty())
            data.insert("number", account->number);
        if (!account->email.isEmpty())
            data.insert("email", account->email);
        return reply(0, data);
    });

    addEndpoint(QStringLiteral("users/getVerificationCode"), [this](const ZTHttpsTestRequest &request) {
        const QString text = accountText(request);
        if (text.isEmpty())
            return reply(1);
        if (m_codeSendingFails)
            return reply(1008);
        // Codes count up from m_nextCode, so the first is 482913 and the next 482914; a new code
        // withdraws any earlier verification of that text.
        m_codes.insert(text, QString::number(m_nextCode++));
        m_verified.remove(text);
        return reply(0);
    });

    addEndpoint(QStringLiteral("users/verifyCode"), [this](const ZTHttpsTestRequest &request) {
        const QString text = accountText(request);
        // 1001 when no code was issued for this text, 1004 when the given code does not match the
        // last one.
        if (!m_codes.contains(text))
            return reply(1001);
        if (m_codes.value(text) != request.formValue(QStringLiteral("code")))
            return reply(1004);
        m_verified.insert(text, true);
        return reply(0);
    });

    addEndpoint(QStringLiteral("users/completeUserInfo"), [this](const ZTHttpsTestRequest &request) {
        const QString text = accountText(request);
        // Needs a checked code; a text already held by an account answers 1009 for email and 1003
        // for number.
        if (!m_verified.value(text))
            return reply(1001);
        if (accountWithNumberOrEmail(text))
            return reply(request.formValue(QStringLiteral("type")) == QLatin1String("email") ? 1009 : 1003);
        // Code and verification are dropped only once the request passes every check, so a refused
        // attempt leaves them for a retry.
        m_verified.remove(text);
        m_codes.remove(text);
        Account account;
        (request.formValue(QStringLiteral("type")) == QLatin1String("email") ? account.email : account.number) = text;
        account.nickname = request.formValue(QStringLiteral("nickname"));
        account.password = request.formValue(QStringLiteral("password"));
        // The conditional above picks the member that takes the text: type "email" fills
        // account.email and leaves number empty.
        const Account &added = addAccount(account);
        return reply(0, {{"_id", added.id}});
    });

    addEndpoint(QStringLiteral("users/resetPassword"), [this](const ZTHttpsTestRequest &request) {
        const QString text = accountText(request);
        if (!m_verified.value(text))
            return reply(1001);
        Account *account = accountWithNumberOrEmail(text);
        if (!account)
            return reply(1006);
        m_verified.remove(text);
        m_codes.remove(text);
        account->password = request.formValue(QStringLiteral("password"));
        return reply(0);
    });
}

/*
 * Sends POST requests to the cloud service through one shared ZTHTTPClient and turns each outcome
 * into a code and a reply object for the caller's Result. service() creates the instance under the
 * application object and schedules its deletion. Each post first refreshes the time-out and
 * headers from the settings, resolves the path with urlForPath, and wraps the Result in success
 * and failure adapters.
 */
#include "Service/Cloud/ZTCloudService.h"

#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTAppSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QSysInfo>
#include <cmath>

namespace {

QByteArray acceptLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // For example, system languages de-DE and en give "de-DE, en", and an empty list gives "en".
    return (languages.isEmpty() ? QStringLiteral("en") : languages.join(QStringLiteral(", "))).toUtf8();
}

QByteArray userAgent()
{
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Merova");
    return QStringLiteral("%1/%2 (%3)")
        .arg(name, ZTHelper::applicationVersion(), QSysInfo::prettyProductName())
        .toUtf8();
}

} // namespace

namespace {

QPointer<ZTCloudService> &sharedService()
{
    static QPointer<ZTCloudService> shared;
    return shared;
}

// Goes first as the application ends, while TLS is still there to close its connections.
void deleteSharedService()
{
    // If the object is already gone, the QPointer is null and the delete does nothing.
    delete sharedService().data();
}

} // namespace

ZTCloudService &ZTCloudService::service()
{
    QPointer<ZTCloudService> &shared = sharedService();
    // Once the object is destroyed the QPointer reads null, so the next call creates a new one and
    // registers the post routine again.
    if (!shared) {
        shared = new ZTCloudService(QCoreApplication::instance());
        qAddPostRoutine(deleteSharedService);
    }
    return *shared;
}

ZTCloudService::ZTCloudService(QObject *parent)
    : QObject(parent), m_client(new ZTHTTPClient(this))
{
}

QUrl ZTCloudService::urlForPath(const QString &path)
{
    QUrl base = ZTAppSettings::cloudServiceURL();
    // "users/login" resolves below the base path, whether or not it ends in "/".
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    QString relative = path;
    // Leading slashes are stripped because an absolute path would drop the base path entirely.
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return base.resolved(QUrl(relative));
}

int ZTCloudService::codeOfReply(const QJsonObject &reply)
{
    const QJsonValue code = reply.value(QStringLiteral("code"));
    if (code.isDouble()) {
        const double value = code.toDouble();
        // For example, 1005.0 gives 1005, while 5.5, infinity or 3e9 give CodeMissing. A reply
        // whose code is 1 or 2 cannot be told apart from the codes added here.
        if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) <= 2147483647.0)
            return static_cast<int>(value);
        return CodeMissing;
    }
    if (code.isString()) {
        bool ok = false;
        // Text such as " 1005 " gives 1005, while "abc" or an empty string gives CodeMissing.
        const int value = code.toString().trimmed().toInt(&ok);
        return ok ? value : CodeMissing;
    }
    return CodeMissing;
}

ZTCloudService::Reply ZTCloudService::replyWithBody(const QByteArray &body)
{
    const std::optional<QJsonObject> reply = ZTHTTPClient::jsonObjectWithBody(body);
    // A body that is not a JSON object yields the default Reply: CodeTransportFailure with an
    // empty object.
    return reply ? replyWithObject(*reply) : Reply{};
}

ZTCloudService::Reply ZTCloudService::replyWithObject(const QJsonObject &reply)
{
    return Reply{codeOfReply(reply), reply};
}

void ZTCloudService::prepareClient()
{
    // Settings are read per request: a deployment (or a test) may change them.
    m_client->setTimeout(ZTAppSettings::cloudRequestTimeout());
    m_client->setRawHeader("Accept-Language", acceptLanguage());
    m_client->setRawHeader("User-Agent", userAgent());
}

ZTHTTPClient::JSONSuccess ZTCloudService::success(const Result &result)
{
    // The Result is copied into the closure, and an empty Result is skipped.
    return [result](const QJsonObject &object) {
        const Reply reply = replyWithObject(object);
        if (result)
            result(reply.code, reply.object);
    };
}

ZTHTTPClient::Failure ZTCloudService::failure(const Result &result)
{
    // The error details are discarded, so every transport error reaches the caller as
    // CodeTransportFailure.
    return [result](const ZTHTTPError &) {
        if (result)
            result(CodeTransportFailure, QJsonObject());
    };
}

ZTCloudService::RequestID ZTCloudService::postForm(const QString &path, const Parameters &parameters, Result result)
{
    prepareClient();
    return m_client->postForm(urlForPath(path), parameters, success(result), failure(result));
}

ZTCloudService::RequestID ZTCloudService::postJSON(const QString &path, const QJsonObject &body, Result result)
{
    prepareClient();
    return m_client->postJSON(urlForPath(path), body, success(result), failure(result));
}

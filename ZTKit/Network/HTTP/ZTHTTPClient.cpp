/*
 * Sends HTTPS requests through one QNetworkAccessManager per client. send() checks the address,
 * builds the request with makeRequest() and keeps each reply in m_running, keyed by the reply,
 * until its finished signal hands it to deliver(). Requests refused before sending wait in
 * m_refusals on single-shot timers, so their failure also arrives from the event loop. A static
 * set of live clients, and a post routine registered by the first client, end every manager's
 * connections when the application object is torn down.
 */
#include "Network/HTTP/ZTHTTPClient.h"

#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTAppSettings.h"
#include "Network/HTTP/ZTHTTPTrustStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>

namespace {

// User info, query and fragment are dropped, so credentials or parameters carried in the address
// do not reach the log.
QString logAddress(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void logFailure(const QByteArray &verb, const QUrl &url, const ZTHTTPError &error)
{
    ZTLog(QStringLiteral("HTTP %1 %2 failed: %3").arg(QString::fromLatin1(verb), logAddress(url), error.message));
}

// Each name and value percent-encoded, so "&", "=", "+" and spaces travel as data.
QByteArray formBody(const ZTHTTPClient::Parameters &parameters)
{
    QByteArray body;
    // Pairs are joined in the given order and duplicates are kept; for example ("a b", "x&y")
    // gives "a%20b=x%26y", and no parameters give an empty body.
    for (const auto &[name, value] : parameters) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Clients alive, all on the main thread.
QSet<ZTHTTPClient *> &liveClients()
{
    static QSet<ZTHTTPClient *> clients;
    return clients;
}

// Set once the post routine is registered, and reset when it runs, so a client created after that
// registers the routine again.
bool endsWithTheApplication = false;

} // namespace

ZTHTTPClient::ZTHTTPClient(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    liveClients().insert(this);
    // std::exchange returns the old value, so only the first client since the last reset registers
    // the routine.
    if (!std::exchange(endsWithTheApplication, true))
        qAddPostRoutine(&ZTHTTPClient::endEveryClientsConnections);
}

ZTHTTPClient::~ZTHTTPClient()
{
    liveClients().remove(this);
    cancelAllRequests();
}

void ZTHTTPClient::endEveryClientsConnections()
{
    endsWithTheApplication = false;
    // The loop runs over a copy and checks membership again, so a client that leaves the live set
    // while the loop runs is skipped.
    const QSet<ZTHTTPClient *> clients = liveClients();
    for (ZTHTTPClient *client : clients) {
        if (liveClients().contains(client))
            client->endConnections();
    }
}

void ZTHTTPClient::endConnections()
{
    cancelAllRequests();
    delete m_manager; // waits for the manager's thread to end
    // From here on send() refuses every request with "the application is ending".
    m_manager = nullptr;
}

void ZTHTTPClient::setTimeout(std::chrono::milliseconds timeout)
{
    // A zero or negative time-out falls back to the 60000 ms default.
    m_timeout = timeout.count() > 0 ? timeout : kDefaultTimeout;
}

void ZTHTTPClient::setRawHeader(const QByteArray &name, const QByteArray &value)
{
    // Names are compared case-insensitively, so setting "user-agent" after "User-Agent" replaces
    // the value in place and keeps the first spelling of the name.
    for (auto &header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    m_headers.append({name, value});
}

std::optional<QJsonObject> ZTHTTPClient::jsonObjectWithBody(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // A well-formed JSON array or scalar also gives nothing, because only an object is accepted.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

ZTHTTPClient::RequestID ZTHTTPClient::postForm(const QUrl &url, const Parameters &parameters, JSONSuccess success,
                                               Failure failure)
{
    // Only jsonSuccess is set, which makes deliver() parse the body as a JSON object.
    return send("POST", url, "application/x-www-form-urlencoded; charset=utf-8", formBody(parameters),
         RunningRequest{0, std::move(success), {}, std::move(failure)});
}

ZTHTTPClient::RequestID ZTHTTPClient::postJSON(const QUrl &url, const QJsonObject &body, JSONSuccess success,
                                               Failure failure)
{
    return send("POST", url, "application/json", QJsonDocument(body).toJson(QJsonDocument::Compact),
         RunningRequest{0, std::move(success), {}, std::move(failure)});
}

ZTHTTPClient::RequestID ZTHTTPClient::get(const QUrl &url, DataSuccess success, Failure failure)
{
    // No content type is set, and only dataSuccess is set, so the body is passed on unparsed.
    return send("GET", url, {}, {}, RunningRequest{0, {}, std::move(success), std::move(failure)});
}

QNetworkRequest ZTHTTPClient::makeRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    // The trust store is read for every request, so a changed CA bundle path applies from the next
    // request on.
    request.setSslConfiguration(ZTHTTPTrustStore::sslConfiguration(ZTAppSettings::caBundlePath()));
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    // A redirect resends a POST body, and the login's carries the password:
    // it may only lead back to the service that was asked (scheme, host, port).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto &[name, value] : m_headers)
        request.setRawHeader(name, value);
    return request;
}

ZTHTTPClient::RequestID ZTHTTPClient::send(const QByteArray &verb, const QUrl &url, const QByteArray &contentType,
                                           const QByteArray &body, RunningRequest request)
{
    // The id is assigned before any check, so a refused request also gets one that cancelRequest()
    // can use; the counter starts at 0 and is pre-incremented, so 0 is never issued.
    request.id = ++m_lastRequestID;
    const RequestID id = request.id;
    // Only TLS reaches the services.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        refuse(verb, url, QStringLiteral("not an https address"), std::move(request));
        return id;
    }
    if (!m_manager) {
        refuse(verb, url, QStringLiteral("the application is ending"), std::move(request));
        return id;
    }

    QNetworkRequest networkRequest = makeRequest(url);
    QNetworkReply *reply = nullptr;
    // Any verb other than "GET" is posted with the content type.
    if (verb == "GET") {
        reply = m_manager->get(networkRequest);
    } else {
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        reply = m_manager->post(networkRequest, body);
    }
    // The entry is stored before the handlers are connected, so both handlers can find it.
    m_running.insert(reply, std::move(request));

    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // An unknown total arrives as -1. The reply is aborted once the received bytes or the
        // announced total exceed 8 MiB; for example, a Content-Length of 9 MiB aborts at the first
        // progress signal.
        if (received <= kMaxReplyBytes && total <= kMaxReplyBytes)
            return;
        const auto it = m_running.find(reply);
        // The flag makes the abort happen once, and it lets deliver() report the size instead of
        // the cancellation that abort() produces.
        if (it != m_running.end() && !it->tooLarge) {
            it->tooLarge = true;
            reply->abort();
        }
    });
    // verb is captured by value because the caller's argument may be a temporary made from a
    // literal that ends when send() returns.
    connect(reply, &QNetworkReply::finished, this, [this, reply, verb] {
        const auto it = m_running.find(reply);
        // An entry already removed by a cancel means no callback may run.
        if (it == m_running.end())
            return;
        // The entry is taken out before deliver() runs, so a callback that cancels or deletes the
        // client finds no stale entry; deleteLater keeps the reply alive through deliver().
        RunningRequest request = std::move(*it);
        m_running.erase(it);
        reply->deleteLater();
        deliver(verb, request, reply);
    });
    return id;
}

void ZTHTTPClient::deliver(const QByteArray &verb, RunningRequest &request, QNetworkReply *reply)
{
    // This is 0 when no HTTP reply arrived.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError networkError = reply->error();
    std::optional<ZTHTTPError> error;

    // The size check comes first because the abort for size also reports OperationCanceledError,
    // which would otherwise be read as a time-out.
    if (request.tooLarge) {
        error = ZTHTTPError{ZTHTTPError::Kind::Transport, status,
                            QStringLiteral("reply larger than %1 bytes").arg(kMaxReplyBytes)};
    } else if (networkError == QNetworkReply::OperationCanceledError || networkError == QNetworkReply::TimeoutError) {
        // Cancelled requests never get here, so an abort is the transfer time-out.
        error = ZTHTTPError{ZTHTTPError::Kind::TimedOut, status, QStringLiteral("timed out")};
    } else if (status != 0 && (status < 200 || status > 299)) {
        // This branch comes before the transport one, so a 404 that also carries a network error
        // is reported as HTTPStatus 404; a status of 0 falls through.
        error = ZTHTTPError{ZTHTTPError::Kind::HTTPStatus, status, QStringLiteral("HTTP status %1").arg(status)};
    } else if (networkError != QNetworkReply::NoError) {
        error = ZTHTTPError{ZTHTTPError::Kind::Transport, status, reply->errorString()};
    }

    QByteArray body;
    QJsonObject object;
    if (!error) {
        // The body is read only when no error has been found yet.
        body = reply->readAll();
        if (request.jsonSuccess) {
            // A body that is not a JSON object turns an HTTP success, such as a 200, into an
            // InvalidJSON failure.
            if (std::optional<QJsonObject> read = jsonObjectWithBody(body))
                object = std::move(*read);
            else
                error = ZTHTTPError{ZTHTTPError::Kind::InvalidJSON, status, QStringLiteral("the reply is not a JSON object")};
        }
    }

    // The callback comes last: it may delete this client.
    if (error) {
        logFailure(verb, reply->url(), *error);
        if (request.failure)
            request.failure(*error);
    } else if (request.jsonSuccess) {
        // At most one callback runs; a request with no callback set for its outcome calls nothing.
        request.jsonSuccess(object);
    } else if (request.dataSuccess) {
        request.dataSuccess(body);
    }
}

bool ZTHTTPClient::isRunning(RequestID request) const
{
    if (request == 0)
        return false;
    for (const RunningRequest &running : m_running) {
        if (running.id == request)
            return true;
    }
    // A refused request counts as running until its failure has been delivered or cancelled.
    return m_refusals.key(request, nullptr) != nullptr;
}

void ZTHTTPClient::abandon(QNetworkReply *reply)
{
    // Disconnecting first keeps the finished signal that abort() emits from reaching deliver().
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void ZTHTTPClient::cancelRequest(RequestID request)
{
    if (request == 0)
        return;
    for (auto it = m_running.begin(); it != m_running.end(); ++it) {
        if (it->id == request) {
            // The reply is taken before erase(), because the iterator is no longer valid after it.
            QNetworkReply *reply = it.key();
            m_running.erase(it);
            abandon(reply);
            return;
        }
    }
    if (QTimer *refusal = m_refusals.key(request, nullptr)) {
        m_refusals.remove(refusal);
        refusal->stop();
        refusal->deleteLater();
    }
}

void ZTHTTPClient::refuse(const QByteArray &verb, const QUrl &url, const QString &reason, RunningRequest request)
{
    // A refusal is a Transport error with status 0, because no reply exists.
    ZTHTTPError error{ZTHTTPError::Kind::Transport, 0, reason};
    logFailure(verb, url, error);
    auto *refusal = new QTimer(this);
    refusal->setSingleShot(true);
    // failure and error are captured by value, so the timer needs no RunningRequest; the success
    // callbacks are dropped.
    connect(refusal, &QTimer::timeout, this, [this, refusal, failure = std::move(request.failure), error] {
        m_refusals.remove(refusal);
        refusal->deleteLater();
        if (failure)
            failure(error);
    });
    m_refusals.insert(refusal, request.id);
    // A zero interval fires on the next pass of the event loop, so the caller holds the id before
    // the failure runs.
    refusal->start(0);
}

void ZTHTTPClient::cancelAllRequests()
{
    // m_running is emptied first, so any finished handler still queued finds no entry.
    const QHash<QNetworkReply *, RunningRequest> running = std::exchange(m_running, {});
    for (QNetworkReply *reply : running.keys())
        abandon(reply);
    // A timer that is stopped and deleted never delivers its failure.
    for (QTimer *refusal : std::exchange(m_refusals, {}).keys()) {
        refusal->stop();
        refusal->deleteLater();
    }
}

#pragma once

#include "Network/HTTP/ZTHTTPError.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

// Requests to the outside HTTPS services (cloud account service, remote-address
// lookup, store lookup). Lives on the main thread; replies and failures arrive
// there through the callbacks, exactly one of them per request. Only https
// addresses are sent, and the server's certificate is always verified against
// the system's CAs plus the bundle of ZTAppSettings::caBundlePath.
//
// The client keeps its running requests: cancelRequest() ends one,
// cancelAllRequests() (logout) and the destructor end them all, and a
// cancelled request calls nothing. A callback may start new requests or
// delete the client.
//
// Request bodies are never logged: they may carry passwords.
class ZTHTTPClient : public QObject
{
    Q_OBJECT

public:
    using JSONSuccess = std::function<void(const QJsonObject &reply)>;
    using DataSuccess = std::function<void(const QByteArray &body)>;
    using Failure = std::function<void(const ZTHTTPError &error)>;
    using Parameters = QList<QPair<QString, QString>>;
    // Names one request of this client; never 0.
    using RequestID = quint64;

    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};
    // Larger replies are refused: no service of ours answers more than a
    // device list.
    static constexpr qint64 kMaxReplyBytes = 8 * 1024 * 1024;

    explicit ZTHTTPClient(QObject *parent = nullptr);
    ~ZTHTTPClient() override;

    // A reply body read as the JSON object a JSON request expects; nothing
    // for a body that is not one.
    static std::optional<QJsonObject> jsonObjectWithBody(const QByteArray &body);

    // A request that receives no data for this long fails with TimedOut.
    std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout);
    // A header sent with every later request ("Accept-Language", "User-Agent").
    void setRawHeader(const QByteArray &name, const QByteArray &value);

    // POST with an "application/x-www-form-urlencoded" UTF-8 body (empty for
    // no parameters); the reply must be a JSON object.
    RequestID postForm(const QUrl &url, const Parameters &parameters, JSONSuccess success, Failure failure);
    // POST with a JSON body; the reply must be a JSON object.
    RequestID postJSON(const QUrl &url, const QJsonObject &body, JSONSuccess success, Failure failure);
    // GET; the reply body is handed over as it came.
    RequestID get(const QUrl &url, DataSuccess success, Failure failure);

    int runningRequestCount() const { return static_cast<int>(m_running.size() + m_refusals.size()); }
    bool isRunning(RequestID request) const;
    // Ends that request if it still runs; its callbacks are not called.
    void cancelRequest(RequestID request);
    void cancelAllRequests();

private:
    struct RunningRequest
    {
        RequestID id = 0;
        JSONSuccess jsonSuccess; // set for JSON replies
        DataSuccess dataSuccess; // set for raw replies
        Failure failure;
        bool tooLarge = false;
    };

    QNetworkRequest makeRequest(const QUrl &url) const;
    RequestID send(const QByteArray &verb, const QUrl &url, const QByteArray &contentType, const QByteArray &body,
              RunningRequest request);
    static void deliver(const QByteArray &verb, RunningRequest &request, QNetworkReply *reply);
    void abandon(QNetworkReply *reply);
    // The failure delivered from the event loop, as any other, unless the
    // request is cancelled first.
    void refuse(const QByteArray &verb, const QUrl &url, const QString &reason, RunningRequest request);
    // Qt runs a manager's connections on a thread of its own, which must end
    // before the TLS library is torn down when the program exits: every
    // client still alive when the application object goes ends its
    // connections, and refuses requests from then on.
    void endConnections();
    static void endEveryClientsConnections();

    QNetworkAccessManager *m_manager = nullptr;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QHash<QNetworkReply *, RunningRequest> m_running;
    QHash<QTimer *, RequestID> m_refusals; // refused addresses whose failure is still to be delivered
    RequestID m_lastRequestID = 0;
};

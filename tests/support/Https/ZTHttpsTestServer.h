#pragma once

#include "support/Https/ZTTestCertificateAuthority.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <memory>

class QSslServer;
class QTcpSocket;

// A scriptable HTTPS server on loopback: the base of the test doubles of the
// outside services (cloud account service, remote-address lookup, store lookup).
//
//   ZTHttpsTestServer server;          // 127.0.0.1, an ephemeral port, the shared test CA
//   ASSERT_TRUE(server.isListening()) << server.errorString();
//   server.trustInClients();           // ZTHTTPClient trusts the test CA (CA-bundle setting)
//   server.route("POST", "/users/login", [](const ZTHttpsTestRequest &request) {
//       return ZTHttpsTestResponse::json({{"code", request.formValue("password") == "pw" ? 0 : 1005}});
//   });
//   client.postForm(server.url("/users/login"), ...);
//   ASSERT_TRUE(server.waitForRequests(1));
//
// - Routes match the method and the path exactly (the query is not part of the
//   path; read it from ZTHttpsTestRequest::query). The fallback handler takes
//   what no route takes; without one the server answers 404.
// - Every request is recorded (method, path, query, headers, body) before its
//   handler runs.
// - Fault modes are replies: ZTHttpsTestResponse::serverError() (HTTP 500),
//   notJSON() (200 with a body that is not JSON), stall() (never answers and
//   keeps the connection open), closeMidReply() (the headers and half the body,
//   then the connection drops). A reply missing a field is a json() reply
//   without it.
// - HTTP/1.1, one request per connection ("Connection: close").
// - Runs on the thread that made it (the test's main thread); the client's
//   replies and the server's work both need that thread's event loop, so tests
//   wait with waitForRequests() or ZTWaitUntil (support/ZTTestWait.h), never by blocking.
struct ZTHttpsTestRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of the name, compared without case; null when absent.
    QByteArray header(const QByteArray &name) const;
    // The body read as a JSON object; empty when it is not one.
    QJsonObject json() const;
    // A value of an "application/x-www-form-urlencoded" body; null when absent.
    QString formValue(const QString &name) const;
};

struct ZTHttpsTestResponse
{
    enum class Fault { None, Stall, CloseMidReply };

    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    Fault fault = Fault::None;

    static ZTHttpsTestResponse json(const QJsonObject &object, int status = 200);
    static ZTHttpsTestResponse text(const QByteArray &body, int status = 200);
    static ZTHttpsTestResponse serverError();
    static ZTHttpsTestResponse notJSON();
    static ZTHttpsTestResponse stall();
    static ZTHttpsTestResponse closeMidReply(const QJsonObject &object = {{"code", 0}});
};

class ZTHttpsTestServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<ZTHttpsTestResponse(const ZTHttpsTestRequest &request)>;

    // Starts listening on 127.0.0.1 at once, presenting the authority's server certificate.
    explicit ZTHttpsTestServer(std::shared_ptr<const ZTTestCertificateAuthority> authority
                               = ZTTestCertificateAuthority::shared(),
                               QObject *parent = nullptr);
    ~ZTHttpsTestServer() override;

    bool isListening() const;
    QString errorString() const { return m_errorString; }
    quint16 port() const;
    // "https://127.0.0.1:<port>" followed by the path (and query).
    QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const;
    const ZTTestCertificateAuthority &authority() const { return *m_authority; }
    // Makes clients trust this server's CA (the CA-bundle setting).
    void trustInClients() const { m_authority->trustInClients(); }

    void route(const QByteArray &method, const QString &path, Handler handler);
    void route(const QByteArray &method, const QString &path, const ZTHttpsTestResponse &response);
    void setFallback(Handler handler) { m_fallback = std::move(handler); }

    const QList<ZTHttpsTestRequest> &requests() const { return m_requests; }
    int requestCount() const { return static_cast<int>(m_requests.size()); }
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until this many requests have arrived in all; false
    // when the time-out passes first.
    bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Request heads and bodies larger than this are answered 413.
    static constexpr qsizetype kMaxRequestBytes = 16 * 1024 * 1024;

private:
    void acceptConnections();
    void readRequest(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const ZTHttpsTestRequest &request);
    static void write(QTcpSocket *socket, const ZTHttpsTestResponse &response);

    std::shared_ptr<const ZTTestCertificateAuthority> m_authority;
    QSslServer *m_server = nullptr;
    QString m_errorString;
    QHash<QString, Handler> m_routes; // "METHOD path"
    Handler m_fallback;
    QList<ZTHttpsTestRequest> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

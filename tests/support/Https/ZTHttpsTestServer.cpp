/*
 * Serves HTTPS on loopback for tests. acceptConnections gives each new socket an empty buffer in
 * m_buffers, readRequest gathers bytes until the head and the Content-Length body are complete,
 * respond records the request and picks a route handler, the fallback or a 404, and write sends
 * the reply and disconnects. A socket's entry in m_buffers means it is still waiting for its
 * request; the entry is removed before any reply, so later bytes are dropped and each connection
 * gets at most one answer. Requests answered 400 or 413 are never recorded.
 */
#include "support/Https/ZTHttpsTestServer.h"

#include "support/ZTTestWait.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QSslServer>
#include <QSslSocket>

namespace {

QString routeKey(const QByteArray &method, const QString &path)
{
    // The method is upper-cased so "post" and "POST" share a route, while the path is compared
    // exactly; ("post", "/users/login") gives "POST /users/login".
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

QByteArray reasonPhrase(int status)
{
    // Only the statuses this file produces get their phrase; any other code, such as 401, goes out
    // as "401 Status".
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// The head of a request: request line and headers, up to the blank line.
bool parseHead(const QByteArray &head, ZTHttpsTestRequest &request, qint64 &contentLength)
{
    // Splitting on LF and trimming each line also drops the CR of CRLF line ends.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // The request line must have exactly three space-separated parts and an HTTP/1.x version; "GET
    // /a b HTTP/1.1" has four and is answered 400.
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return false;
    request.method = requestLine.at(0);
    // StrictMode makes a target with characters QUrl refuses fail isValid, which also ends in a
    // 400.
    const QUrl target(QString::fromLatin1(requestLine.at(1)), QUrl::StrictMode);
    if (!target.isValid())
        return false;
    request.path = target.path();
    request.query = QUrlQuery(target);
    contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines with no colon, or with nothing before it, are skipped rather than refused.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // Every header is kept, repeats included; for repeated Content-Length headers the last one
        // wins, and a non-numeric or negative value fails the whole head.
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0)
                return false;
        }
    }
    return true;
}

} // namespace

QByteArray ZTHttpsTestRequest::header(const QByteArray &name) const
{
    // Headers are searched in arrival order, so the first of a repeated name is returned.
    for (const auto &[headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QJsonObject ZTHttpsTestRequest::json() const
{
    // A body that does not parse, or parses as an array, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

QString ZTHttpsTestRequest::formValue(const QString &name) const
{
    // '+' becomes a space before percent-decoding, so an encoded "%2B" stays a plus: "a=x+y%2B"
    // gives "x y+" for "a". A pair without '=' is a key with an empty value; the first matching
    // key wins.
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        QByteArray key = pair.left(equals < 0 ? pair.size() : equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(key)) == name)
            return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return {};
}

ZTHttpsTestResponse ZTHttpsTestResponse::json(const QJsonObject &object, int status)
{
    // Compact JSON; the Content-Length header is added later by write.
    return {status, {{"Content-Type", "application/json"}}, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

ZTHttpsTestResponse ZTHttpsTestResponse::text(const QByteArray &body, int status)
{
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, body};
}

ZTHttpsTestResponse ZTHttpsTestResponse::serverError()
{
    return text("internal error", 500);
}

ZTHttpsTestResponse ZTHttpsTestResponse::notJSON()
{
    return text("<html>not json</html>");
}

ZTHttpsTestResponse ZTHttpsTestResponse::stall()
{
    ZTHttpsTestResponse response;
    response.fault = Fault::Stall;
    return response;
}

ZTHttpsTestResponse ZTHttpsTestResponse::closeMidReply(const QJsonObject &object)
{
    // Built as a normal JSON reply; only the fault makes write send half the body.
    ZTHttpsTestResponse response = json(object);
    response.fault = Fault::CloseMidReply;
    return response;
}

ZTHttpsTestServer::ZTHttpsTestServer(std::shared_ptr<const ZTTestCertificateAuthority> authority, QObject *parent)
    : QObject(parent), m_authority(std::move(authority)), m_server(new QSslServer(this))
{
    // With an unusable authority the server never listens and connects no signal; errorString says
    // why.
    if (!m_authority->isValid()) {
        m_errorString = QStringLiteral("test CA: ") + m_authority->errorString();
        return;
    }
    m_server->setSslConfiguration(m_authority->serverConfiguration());
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &ZTHttpsTestServer::acceptConnections);
    // Port 0 lets the system choose a free port, which port() then reports.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        m_errorString = m_server->errorString();
}

ZTHttpsTestServer::~ZTHttpsTestServer()
{
    m_server->close();
}

bool ZTHttpsTestServer::isListening() const
{
    return m_server->isListening();
}

quint16 ZTHttpsTestServer::port() const
{
    return m_server->serverPort();
}

QUrl ZTHttpsTestServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

void ZTHttpsTestServer::route(const QByteArray &method, const QString &path, Handler handler)
{
    // A second route for the same method and path replaces the first.
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void ZTHttpsTestServer::route(const QByteArray &method, const QString &path, const ZTHttpsTestResponse &response)
{
    // The response is copied into the handler, so every matching request gets the same reply.
    route(method, path, [response](const ZTHttpsTestRequest &) { return response; });
}

bool ZTHttpsTestServer::waitForRequests(int count, std::chrono::milliseconds timeout)
{
    // Counts all requests recorded since the last clearRequests, not only those arriving during
    // the wait.
    return ZTWaitUntil([&] { return requestCount() >= count; }, static_cast<int>(timeout.count()));
}

void ZTHttpsTestServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The buffer entry exists before the signals are connected, so the first readyRead finds
        // it.
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // deleteLater rather than delete, since this runs inside a signal the socket itself
            // emits.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would raise no further signal, so they
        // are read now.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void ZTHttpsTestServer::readRequest(QTcpSocket *socket)
{
    const auto buffer = m_buffers.find(socket);
    if (buffer == m_buffers.end())
        return; // answered already; later bytes are ignored
    buffer->append(socket->readAll());

    const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // Without a blank line yet, only growth past kMaxRequestBytes ends the wait, answered 413.
        if (buffer->size() > kMaxRequestBytes) {
            m_buffers.erase(buffer);
            write(socket, ZTHttpsTestResponse::text("request too large", 413));
        }
        return;
    }
    ZTHttpsTestRequest request;
    qint64 contentLength = 0;
    if (!parseHead(buffer->left(headEnd), request, contentLength)) {
        m_buffers.erase(buffer);
        write(socket, ZTHttpsTestResponse::text("bad request", 400));
        return;
    }
    // The declared length is checked before the body arrives, so a huge Content-Length is refused
    // at once.
    if (contentLength > kMaxRequestBytes) {
        m_buffers.erase(buffer);
        write(socket, ZTHttpsTestResponse::text("request too large", 413));
        return;
    }
    // The 4 skips "\r\n\r\n": with headEnd 100 and Content-Length 10 the buffer needs at least 114
    // bytes; any bytes past the body are discarded.
    if (buffer->size() - headEnd - 4 < contentLength)
        return; // the rest of the body is still on its way
    request.body = buffer->mid(headEnd + 4, contentLength);
    m_buffers.erase(buffer);
    respond(socket, request);
}

void ZTHttpsTestServer::respond(QTcpSocket *socket, const ZTHttpsTestRequest &request)
{
    // Recorded before the handler runs, so requestCount already includes the request being
    // answered.
    m_requests.append(request);
    const auto handler = m_routes.constFind(routeKey(request.method, request.path));
    ZTHttpsTestResponse response;
    // An exact route is tried first, then the fallback, then a 404.
    if (handler != m_routes.constEnd())
        response = (*handler)(request);
    else if (m_fallback)
        response = m_fallback(request);
    else
        response = ZTHttpsTestResponse::text("no route", 404);
    write(socket, response);
}

void ZTHttpsTestServer::write(QTcpSocket *socket, const ZTHttpsTestResponse &response)
{
    if (response.fault == ZTHttpsTestResponse::Fault::Stall)
        return; // the connection stays open until the client gives up or the server goes

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // Content-Length is always the full body size, so under CloseMidReply the client sees a body
    // cut short.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    if (response.fault == ZTHttpsTestResponse::Fault::CloseMidReply)
        socket->write(response.body.left(response.body.size() / 2));
    else
        socket->write(response.body);
    // The connection is closed after every reply, matching "Connection: close".
    socket->disconnectFromHost();
}

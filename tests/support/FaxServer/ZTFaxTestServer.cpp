/*
 * Runs a scriptable loopback server for the device protocol, where text travels as UTF-16LE code
 * units and replies end with a zero unit. ZTFaxTestServer owns the listeners, the greeting, the
 * accounts, the per-action handlers, the per-step faults and chunking, and the log of every
 * received message. Each accepted socket becomes a ZTFaxTestServerConnection that sends the
 * greeting, buffers input until a command looks whole, records it and passes it to the login
 * check, a stream handler, the ping rule or the action's handler. Replies go through send(), which
 * applies the step's fault and queues output that pump() writes whole or in timed chunks.
 */
#include "support/FaxServer/ZTFaxTestServer.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtEndian>
#include <algorithm>

namespace {

// Tags whose value announces a length or a count, for the oversized-length fault.
const QRegularExpression &lengthTags()
{
    // The backreference makes the closing tag match the opening one, and the optional minus lets
    // negative numbers be replaced too.
    static const QRegularExpression pattern(
        QStringLiteral("<(FILE_LEN|FILELEN|AMOUNT|COUNT|LENGTH|SIZE)>\\s*-?\\d+\\s*</\\1>"));
    return pattern;
}

// Uses the bare "&lt" and "&gt" forms with no semicolon, the same forms the admin helpers escape
// with.
QString unescaped(QString value)
{
    return value.replace(QLatin1String("&lt"), QLatin1String("<")).replace(QLatin1String("&gt"), QLatin1String(">"));
}

// A command has arrived whole when it decodes to tag text ending in a closing
// tag, or is a continuation. Commands carry no terminator, so this is the best
// a server can tell.
bool isCompleteMessage(const QByteArray &data)
{
    // Every character is two bytes, so an odd or too-short buffer is still missing part of a
    // character.
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    const QString text = ZTFaxTestServer::decode(data);
    // Continuations are accepted with or without their zero unit.
    if (text == QLatin1String("R") || text == QStringLiteral("R").append(QChar(0)))
        return true;
    // A keep-alive ping: taken whole (answered under the step "PING").
    if (text == QStringLiteral("<PING>").append(QChar(0)))
        return true;
    // Whole means that the text ends in '>' and that its last '<' begins a closing tag:
    // "<ACTION>X</ACTION>" passes, while "<A>1</A><B>" waits for more bytes.
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    return text.endsWith(QLatin1Char('>')) && open >= 0 && text.mid(open, 2) == QLatin1String("</");
}

} // namespace

QString ZTFaxTestServerRequest::value(const QString &tag) const
{
    return ZTFaxTestServer::tagValue(text, tag);
}

bool ZTFaxTestServerRequest::isContinuation() const
{
    return text == QLatin1String("R") || text == QStringLiteral("R").append(QChar(0));
}

ZTFaxTestServer::ZTFaxTestServer(QObject *parent)
    : QObject(parent)
{
    // VERIFY_STRING is kept null so that greetingText() puts each connection's challenge there.
    const QList<std::pair<QString, QString>> greeting{
        {QStringLiteral("SERVER_NAME"), QStringLiteral("Front Desk")},
        {QStringLiteral("SERVICE_NAME"), QStringLiteral("FaxService")},
        {QStringLiteral("SERVER_ID"), QStringLiteral("00A1B2C3")},
        {QStringLiteral("HWVER"), QStringLiteral("2.1")},
        {QStringLiteral("BIOSVER"), QStringLiteral("1.0.4")},
        {QStringLiteral("OSVER"), QStringLiteral("3.2")},
        {QStringLiteral("SWVER"), QStringLiteral("5.0.12")},
        {QStringLiteral("MDM_VER"), QStringLiteral("M-7")},
        {QStringLiteral("VERIFY_STRING"), QString()}, // filled per connection
    };
    // The list fixes the tag order of the greeting, because the hash has no order of its own.
    for (const auto &[key, value] : greeting) {
        m_greetingOrder.append(key);
        m_greeting.insert(key, value);
    }
}

ZTFaxTestServer::~ZTFaxTestServer()
{
    close();
}

bool ZTFaxTestServer::listen(const QHostAddress &address, quint16 port)
{
    return addListener(address, port, 0) != nullptr;
}

bool ZTFaxTestServer::listenOnServicePorts(const QHostAddress &address, const QList<quint16> &portTypes)
{
    if (portTypes.isEmpty())
        return false;
    const auto [lowest, highest] = std::minmax_element(portTypes.begin(), portTypes.end());
    // Up to 100 random bases are tried, since a port in the range may already be taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A base whose every service port lies in the high, unprivileged range.
        const quint16 base = quint16(QRandomGenerator::global()->bounded(20000, 60000 - (*highest - *lowest)));
        // With the default types {3002, 3003, 3006, 3007} the span is 5, so the base falls in
        // [20000, 59995) and the ports are base+1 to base+6, none above 60000.
        if (listenOnServicePortBase(address, base, portTypes))
            return true;
    }
    return false;
}

bool ZTFaxTestServer::listenOnServicePortBase(const QHostAddress &address, quint16 base, const QList<quint16> &portTypes)
{
    if (portTypes.isEmpty())
        return false;
    for (const quint16 portType : portTypes) {
        // A service port is base - 3001 + type, so base 40000 and type 3007 give port 40006.
        if (base - kServiceBasePort + portType > 65535 || base < kServiceBasePort
            || !addListener(address, quint16(base - kServiceBasePort + portType), portType)) {
            // Any failure closes every listener opened so far, including those from earlier listen
            // calls, so nothing is left half open.
            qDeleteAll(std::exchange(m_listeners, {}));
            return false;
        }
    }
    m_servicePortBase = base;
    return true;
}

QTcpServer *ZTFaxTestServer::addListener(const QHostAddress &address, quint16 port, quint16 portType)
{
    auto *listener = new QTcpServer(this);
    if (!listener->listen(address, port)) {
        delete listener;
        return nullptr;
    }
    // The port type goes into the lambda, so each connection knows which service port the client
    // reached.
    connect(listener, &QTcpServer::newConnection, this, [this, listener, portType] { acceptConnections(listener, portType); });
    m_listeners.append(listener);
    return listener;
}

QHostAddress ZTFaxTestServer::address() const
{
    return m_listeners.isEmpty() ? QHostAddress() : m_listeners.first()->serverAddress();
}

quint16 ZTFaxTestServer::port() const
{
    return m_listeners.isEmpty() ? 0 : m_listeners.first()->serverPort();
}

void ZTFaxTestServer::close()
{
    // Listeners go first, so no new connection arrives while the live ones are dropped.
    qDeleteAll(std::exchange(m_listeners, {}));
    m_servicePortBase = 0;
    // The list is taken as a copy, because deleting a connection removes it from the server's
    // children.
    const QList<ZTFaxTestServerConnection *> live = connections();
    for (ZTFaxTestServerConnection *connection : live) {
        // Abort drops the socket at once, along with any reply still queued or being chunked.
        connection->m_socket->abort();
        delete connection;
    }
}

quint16 ZTFaxTestServer::servicePortBase(quint16 portType) const
{
    // This is the inverse of the port formula: with port() 45000 and type 3007 the base is 41994,
    // and 41994 - 3001 + 3007 = 45000.
    return quint16(port() + kServiceBasePort - portType);
}

void ZTFaxTestServer::setGreetingValue(const QString &key, const QString &value)
{
    // A new key goes to the end of the greeting, while an existing key keeps its place and only
    // its value changes.
    if (!m_greetingOrder.contains(key))
        m_greetingOrder.append(key);
    m_greeting.insert(key, value);
}

void ZTFaxTestServer::setReplyChunking(const QString &step, int chunkSize, int delayMs)
{
    m_behaviour[step].chunkSize = chunkSize;
    m_behaviour[step].chunkDelayMs = delayMs;
}

QList<ZTFaxTestServerRequest> ZTFaxTestServer::requests(const QString &step) const
{
    QList<ZTFaxTestServerRequest> result;
    // Requests come back in arrival order, across all connections.
    for (const ZTFaxTestServerRequest &request : m_requests) {
        if (request.step == step)
            result.append(request);
    }
    return result;
}

QList<ZTFaxTestServerConnection *> ZTFaxTestServer::connections() const
{
    // Only direct children are searched, so the sockets, which are children of their connections,
    // are not found here.
    return findChildren<ZTFaxTestServerConnection *>(QString(), Qt::FindDirectChildrenOnly);
}

QByteArray ZTFaxTestServer::encode(const QString &text)
{
    // Each UTF-16 unit becomes two bytes, low byte first, so "AB" becomes the four bytes 41 00 42
    // 00.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QString ZTFaxTestServer::decode(const QByteArray &data)
{
    // A trailing odd byte is not a character.
    QString text(data.size() / 2, Qt::Uninitialized);
    // With 5 bytes in, the size is 5 / 2 = 2 characters, and the fifth byte is ignored.
    qFromLittleEndian<quint16>(data.constData(), text.size(), text.data());
    return text;
}

QString ZTFaxTestServer::tagValue(const QString &text, const QString &tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QLatin1String("</") + tag + QLatin1Char('>');
    // The first opening tag is paired with the last closing tag, so for "<A>x</A><A>y</A>" the
    // value is "x</A><A>y".
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.lastIndexOf(close);
    // The result is null when either tag is missing or when the closing tag comes before the end
    // of the opening one.
    if (start < 0 || end < start + open.size())
        return {};
    return text.mid(start + open.size(), end - start - open.size());
}

QString ZTFaxTestServer::challengeAnswer(const QString &challenge, const QString &passwordDigest)
{
    // Hashes the UTF-8 of the challenge followed by the stored digest with MD5, and returns 32
    // lowercase hex digits.
    const QByteArray digest = QCryptographicHash::hash((challenge + passwordDigest).toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex());
}

void ZTFaxTestServer::acceptConnections(QTcpServer *listener, quint16 portType)
{
    // Drains every pending socket, because one newConnection signal can stand for several clients.
    while (QTcpSocket *socket = listener->nextPendingConnection()) {
        // Disables Nagle's algorithm, so small chunked writes go out as they are written rather
        // than being merged.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The pre-increment makes the first connection's id 1.
        auto *connection = new ZTFaxTestServerConnection(this, socket, ++m_connectionCount, portType);
        connection->start();
    }
}

QString ZTFaxTestServer::greetingText(const QString &challenge) const
{
    QString text;
    for (const QString &key : m_greetingOrder) {
        // An explicit non-null VERIFY_STRING overrides the per-connection challenge.
        const QString value = key == QLatin1String("VERIFY_STRING") && m_greeting.value(key).isNull()
            ? challenge
            : m_greeting.value(key);
        // A null value leaves the tag out, while an empty but non-null value is still sent as an
        // empty tag.
        if (!value.isNull())
            text += QStringLiteral("<%1>%2</%1>").arg(key, value);
    }
    return text;
}

QString ZTFaxTestServer::loginAnswer(ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request)
{
    auto refuse = [](const QString &error) {
        return QStringLiteral("<LOGIN_STATE>FAIL</LOGIN_STATE><ERROR>%1</ERROR>").arg(error);
    };
    // A canned answer skips every check, logs the client in only if its LOGIN_STATE is OK, and
    // leaves account() empty.
    if (!m_loginAnswer.isNull()) {
        connection.m_loggedIn = tagValue(m_loginAnswer, QStringLiteral("LOGIN_STATE")) == QLatin1String("OK");
        return m_loginAnswer;
    }
    // The checks run in a fixed order (action, user, password, then remote refusal), so a wrong
    // password for a refused account reports the password.
    if (request.action != QLatin1String("LOGIN"))
        return refuse(QStringLiteral("Login required!"));
    // The user name is unescaped before lookup, while PASSWORD is compared exactly as received.
    const QString name = unescaped(request.value(QStringLiteral("USERNAME")));
    const auto account = m_accounts.constFind(name);
    if (account == m_accounts.constEnd())
        return refuse(QStringLiteral("User not found!"));
    // The expected answer uses this connection's own challenge, so an answer computed for another
    // connection fails.
    if (request.value(QStringLiteral("PASSWORD")) != challengeAnswer(connection.verifyString(), account->passwordDigest))
        return refuse(QStringLiteral("Password invalidate!"));
    if (account->remoteLoginRefused)
        return refuse(QStringLiteral("Remote login refuse!"));
    connection.m_loggedIn = true;
    connection.m_account = name;
    return QStringLiteral("<LOGIN_STATE>OK</LOGIN_STATE><EXT_NUM>%1</EXT_NUM><PERMISSION>%2</PERMISSION>")
        .arg(account->extension)
        .arg(account->permission);
}

ZTFaxTestServerConnection::ZTFaxTestServerConnection(ZTFaxTestServer *server, QTcpSocket *socket, int id, quint16 portType)
    : QObject(server)
    , m_server(server)
    , m_socket(socket)
    , m_id(id)
    , m_portType(portType)
{
    // Reparenting the socket makes it die with the connection.
    socket->setParent(this);
    m_pumpTimer.setSingleShot(true);
    connect(&m_pumpTimer, &QTimer::timeout, this, &ZTFaxTestServerConnection::pump);
    connect(socket, &QTcpSocket::readyRead, this, &ZTFaxTestServerConnection::receive);
    // A disconnect schedules the connection's deletion, so connections() stops listing it once the
    // event loop runs.
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Each completed write lets an endless reply top up its buffer.
    connect(socket, &QTcpSocket::bytesWritten, this, &ZTFaxTestServerConnection::feedEndlessReply);
}

void ZTFaxTestServerConnection::start()
{
    // A challenge fixed on the server makes login answers predictable, and otherwise a random
    // 64-bit value is written as uppercase hex.
    if (m_server->m_verifyString)
        m_verifyString = *m_server->m_verifyString;
    else
        m_verifyString = QString::number(QRandomGenerator::global()->generate64(), 16).toUpper();
    // The step is set before the greeting is sent, so faults and chunking set for "GREETING" apply
    // to it.
    m_step = ZTFaxTestServer::kGreetingStep;
    reply(m_server->greetingText(m_verifyString));
}

void ZTFaxTestServerConnection::receive()
{
    // Input piles up in the inbox until it can be taken as one request.
    m_inbox += m_socket->readAll();
    while (!m_closing && !m_inbox.isEmpty()) {
        // Once a stream handler is set after login, each read is handed over as it arrives, with
        // no check that it is whole.
        const bool streaming = m_loggedIn && m_streamHandler;
        // Outside streaming, nothing is taken until the whole inbox looks complete, so two
        // commands in one read become one request.
        if (!streaming && !isCompleteMessage(m_inbox))
            return;
        ZTFaxTestServerRequest request;
        request.connection = m_id;
        // The entire inbox becomes this request, which empties it.
        request.data = std::exchange(m_inbox, {});
        request.text = ZTFaxTestServer::decode(request.data);
        if (streaming) {
            request.step = m_streamStep;
        } else {
            request.action = ZTFaxTestServer::tagValue(request.text, QStringLiteral("ACTION"));
            // Before login every message is recorded under "LOGIN", whatever its ACTION.
            request.step = m_loggedIn ? request.action : ZTFaxTestServer::kLoginStep;
            if (m_loggedIn && request.action.isEmpty() && request.text.startsWith(QLatin1String("<PING>")))
                request.step = ZTFaxTestServer::kPingStep;
        }
        // Recording comes before dispatch, so the log holds messages whose handlers fail to reply.
        m_server->record(request);
        dispatch(request);
    }
}

void ZTFaxTestServerConnection::dispatch(const ZTFaxTestServerRequest &request)
{
    // Until login succeeds, each message gets a login answer, and further messages are checked
    // again.
    if (!m_loggedIn) {
        m_step = ZTFaxTestServer::kLoginStep;
        reply(m_server->loginAnswer(*this, request));
        return;
    }
    // A message taken in streaming mode has no action, so it goes here.
    if (m_streamHandler && request.action.isEmpty()) {
        m_step = m_streamStep;
        // The handler is copied first, so it can clear or replace the stream handler while it
        // runs.
        const ZTFaxTestServer::Handler handler = m_streamHandler;
        handler(*this, request);
        return;
    }
    // Pings keep any stream handler in place and are answered by the "PING" handler, then by
    // setAnswersPing, or not at all.
    if (request.step == ZTFaxTestServer::kPingStep) {
        m_step = ZTFaxTestServer::kPingStep;
        const ZTFaxTestServer::Handler handler = m_server->handler(ZTFaxTestServer::kPingStep);
        if (handler)
            handler(*this, request);
        else if (m_server->answersPing())
            reply(QStringLiteral("<PING>"));
        return;
    }
    // The message stays in requests() but gets no answer.
    if (request.action.isEmpty())
        return; // a continuation nobody asked for
    m_step = request.action;
    // A new action ends any stream left from the one before.
    m_streamHandler = nullptr;
    // The handler is copied so that it can replace itself with setHandler while it runs.
    const ZTFaxTestServer::Handler handler = m_server->handler(request.action);
    if (handler)
        handler(*this, request);
    else
        reply(QStringLiteral("<FEEDBACK>UNKNOWN_ACTION</FEEDBACK>"));
}

void ZTFaxTestServerConnection::reply(const QString &text)
{
    QString answer = text;
    // The step in force at the time of the reply decides the fault, so a handler that answers
    // later uses the connection's step at that moment.
    switch (m_server->behaviour(m_step).fault) {
    case ZTFaxTestServer::Fault::MalformedReply:
        answer.replace(QLatin1Char('<'), QLatin1Char('[')).replace(QLatin1Char('>'), QLatin1Char(']'));
        break;
    case ZTFaxTestServer::Fault::OversizedLength:
        // "<COUNT>3</COUNT>" becomes "<COUNT>99999999999999</COUNT>", and only the tags listed in
        // lengthTags() change.
        answer.replace(lengthTags(), QStringLiteral("<\\1>%1</\\1>").arg(QLatin1String(ZTFaxTestServer::kOversizedLength)));
        break;
    default:
        break;
    }
    // The zero unit is appended after the fault is applied, so MalformedReply never changes the
    // terminator.
    send(ZTFaxTestServer::encode(answer.append(QChar(0))));
}

void ZTFaxTestServerConnection::replyData(const QByteArray &data)
{
    send(data);
}

void ZTFaxTestServerConnection::send(QByteArray bytes)
{
    // Once a close is pending, any further output is dropped.
    if (m_closing)
        return;
    // Chunk size and delay are taken now and kept with this output, so a later setReplyChunking
    // leaves already queued replies unchanged.
    const ZTFaxTestServer::StepBehaviour behaviour = m_server->behaviour(m_step);
    Output output{bytes, behaviour.chunkSize, behaviour.chunkDelayMs, false};
    switch (behaviour.fault) {
    // With Silence, nothing is queued and the connection stays open.
    case ZTFaxTestServer::Fault::Silence:
        return;
    // With Close, the connection still waits for earlier queued output before closing.
    case ZTFaxTestServer::Fault::Close:
        close();
        return;
    // A 20-byte reply is cut to (10 | 1) = 11 bytes, so the last character is incomplete, and at
    // least 1 byte always goes out.
    case ZTFaxTestServer::Fault::CloseMidReply:
        // An odd count cuts the reply inside a character.
        output.bytes.truncate(std::max<qsizetype>(1, (bytes.size() / 2) | 1));
        output.closeAfter = true;
        break;
    case ZTFaxTestServer::Fault::EndlessReply:
        // The terminator is removed so that the client never sees the end of the reply.
        if (output.bytes.endsWith(QByteArray(2, '\0')))
            output.bytes.chop(2);
        // The endless text starts only after the queue has drained.
        m_endless = true;
        break;
    default:
        break;
    }
    const bool closeAfter = output.closeAfter;
    m_output.push_back(std::move(output));
    if (closeAfter)
        m_closing = true;
    // While a chunked output waits on the timer, new output queues behind it instead of being
    // written out of order.
    if (!m_pumpTimer.isActive())
        pump();
}

void ZTFaxTestServerConnection::setStreamHandler(ZTFaxTestServer::Handler handler)
{
    m_streamHandler = std::move(handler);
    // Later continuations are recorded under the step that installed the stream, such as the
    // upload action.
    m_streamStep = m_step;
}

void ZTFaxTestServerConnection::close()
{
    // Nothing is left to do when a close is already pending and nothing is queued.
    if (m_closing && m_output.empty())
        return;
    m_closing = true;
    // With output still queued, the disconnect happens once pump() has written the last item.
    if (m_output.empty())
        m_socket->disconnectFromHost();
    else
        m_output.back().closeAfter = true;
}

void ZTFaxTestServerConnection::feedEndlessReply()
{
    // Feeding waits until every queued reply has been written.
    if (!m_endless || !m_output.empty())
        return;
    // Each block is "<DATA>" plus 32768 'A's, 32774 units or 65548 bytes, so about 1024 blocks
    // reach the 64 MiB limit.
    static const QByteArray block = ZTFaxTestServer::encode(QStringLiteral("<DATA>") + QString(32 * 1024, QLatin1Char('A')));
    // A few blocks ahead of the client, no more: the server's own memory stays small.
    while (m_endlessSent < ZTFaxTestServer::kEndlessReplyLimit && m_socket->bytesToWrite() < 4 * block.size()) {
        // The socket buffer is kept below four blocks, about 256 KiB, so the text follows the
        // client's reading pace.
        m_socket->write(block);
        m_endlessSent += block.size();
    }
    // At the limit the stream stops and the socket closes, so a client that keeps reading still
    // ends.
    if (m_endlessSent >= ZTFaxTestServer::kEndlessReplyLimit) {
        m_endless = false;
        m_closing = true;
        m_socket->disconnectFromHost();
    }
}

void ZTFaxTestServerConnection::pump()
{
    // Output is written in queue order, and one item is completed before the next starts.
    while (!m_output.empty()) {
        Output &output = m_output.front();
        // A 100-byte output with chunk size 30 goes out as 30, 30 and 30 bytes, one timer delay
        // apart, and then its last 10 bytes whole.
        if (output.chunkSize > 0 && output.bytes.size() > output.chunkSize) {
            m_socket->write(output.bytes.left(output.chunkSize));
            m_socket->flush();
            output.bytes.remove(0, output.chunkSize);
            // The timer runs pump() again for the next chunk.
            m_pumpTimer.start(output.delayMs);
            return;
        }
        m_socket->write(output.bytes);
        m_socket->flush();
        const bool closeAfter = output.closeAfter;
        m_output.pop_front();
        // A close request drops anything queued behind that item.
        if (closeAfter) {
            m_output.clear();
            m_socket->disconnectFromHost();
            return;
        }
        // A chunked output that follows waits its own delay before its first chunk.
        if (!m_output.empty() && m_output.front().chunkSize > 0) {
            m_pumpTimer.start(m_output.front().delayMs);
            return;
        }
    }
    // Starts the endless text as soon as the queue is empty, and each bytesWritten signal keeps it
    // going.
    feedEndlessReply();
}

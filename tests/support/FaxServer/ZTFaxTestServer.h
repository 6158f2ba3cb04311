#pragma once

// ZTFaxTestServer: a scriptable server side of the device protocol, listening
// on loopback (127.0.0.x, port 0 for an ephemeral port), for tests of every
// session. It encodes, decodes and digests on its own (QString's UTF-16 units,
// QCryptographicHash), so it checks the client instead of mirroring it.
//
//   ZTFaxTestServer server;
//   server.listen(QHostAddress("127.0.0.2"));           // port 0: any free port
//   server.addAccount({"admin", storedDigest});          // the digest the client keeps
//   server.setHandler("GET_NEW_FAX", [](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &r) {
//       c.reply("<FEEDBACK>OK</FEEDBACK><COUNT>0</COUNT>");
//   });
//   endpoint.localPortBase = server.servicePortBase(3007); // local service ports land on server.port()
//
// listenOnServicePorts() instead opens 3002, 3003, 3006 and 3007 shifted by
// one free base, so one endpoint (localPortBase = servicePortBase()) reaches
// every service; connection.portType() tells which one a client chose.
//
// Every connection opens with the greeting (SERVER_NAME .. VERIFY_STRING; the
// challenge is fresh per connection unless setVerifyString fixes it), then
// takes the LOGIN: the account is looked up ("User not found!"), the PASSWORD
// compared with MD5(VERIFY_STRING + stored digest) ("Password invalidate!"),
// remote login may be refused ("Remote login refuse!"); setLoginAnswer
// replaces the answer. After the login every command goes to the handler of
// its ACTION (unknown actions get <FEEDBACK>UNKNOWN_ACTION</FEEDBACK>). A
// handler answers through its connection: reply() sends tag text ended by a
// zero unit, replyData() raw bytes; setStreamHandler() claims every message
// that follows (continuations "R\0", raw upload chunks, whatever they hold)
// until cleared.
//
// Steps are "GREETING", "LOGIN", "PING" or an action name. Per step:
//   setFault(step, fault)               Silence, Close, CloseMidReply,
//                                       MalformedReply, OversizedLength,
//                                       EndlessReply
//   setReplyChunking(step, size, delay) replies written `size` bytes at a time
// requests() records every message received, in order, with its step.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <QVariantHash>
#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;
class ZTFaxTestServerConnection;

struct ZTFaxTestServerRequest
{
    int connection = 0;   // 1 for the first connection accepted
    QString step;         // "LOGIN", the action, or the action whose stream it continues
    QString action;       // the ACTION value; empty for continuations and raw data
    QByteArray data;      // the bytes as received
    QString text;         // the bytes decoded as UTF-16LE

    // The text between "<tag>" and the last "</tag>", exact case; null when missing.
    QString value(const QString &tag) const;
    bool isContinuation() const;
};

class ZTFaxTestServer : public QObject
{
    Q_OBJECT

public:
    enum class Fault {
        None,
        Silence,          // no answer; the connection stays open
        Close,            // no answer; the connection is closed
        CloseMidReply,    // half the answer (cut inside a character), then close
        MalformedReply,   // the answer's tags broken ("<" and ">" become "[" and "]")
        OversizedLength,  // numbers of length and count tags become huge
        EndlessReply,     // the answer without its zero unit, then text without end
                          // (closed after kEndlessReplyLimit bytes, so a test ends)
    };

    struct Account
    {
        QString name;
        QString passwordDigest;          // what the client stores and answers the challenge with
        QString extension = QStringLiteral("801");
        int permission = 1;
        bool remoteLoginRefused = false;
    };

    using Handler = std::function<void(ZTFaxTestServerConnection &, const ZTFaxTestServerRequest &)>;

    static inline const QString kGreetingStep = QStringLiteral("GREETING");
    static inline const QString kLoginStep = QStringLiteral("LOGIN");
    // The keep-alive ping ("<PING>" and a zero unit, no ACTION): recorded under
    // this step; answered by its handler, else with "<PING>" after
    // setAnswersPing(true), else not at all.
    static inline const QString kPingStep = QStringLiteral("PING");
    static constexpr const char *kOversizedLength = "99999999999999";
    static constexpr qint64 kEndlessReplyLimit = 64 * 1024 * 1024;

    explicit ZTFaxTestServer(QObject *parent = nullptr);
    ~ZTFaxTestServer() override;

    static constexpr quint16 kServiceBasePort = 3001;

    // One listening port (0: any free one), taking every service.
    bool listen(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost), quint16 port = 0);
    // The service ports at one free base (base - 3001 + port type).
    bool listenOnServicePorts(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost),
                              const QList<quint16> &portTypes = {3002, 3003, 3006, 3007});
    // The service ports at that base (several servers on other loopback
    // addresses can share one base, as servers on one network do).
    bool listenOnServicePortBase(const QHostAddress &address, quint16 base,
                                 const QList<quint16> &portTypes = {3002, 3003, 3006, 3007});
    // Stops listening and drops every connection (not from inside a handler).
    void close();
    QHostAddress address() const;
    // The first listening port.
    quint16 port() const;
    // The local service base that makes a port type land on port().
    quint16 servicePortBase(quint16 portType) const;
    // The base of listenOnServicePorts (0 otherwise).
    quint16 servicePortBase() const { return m_servicePortBase; }

    // Greeting values in their order; a null value leaves the tag out.
    void setGreetingValue(const QString &key, const QString &value);
    QString greetingValue(const QString &key) const { return m_greeting.value(key); }
    void setVerifyString(const QString &challenge) { m_verifyString = challenge; }

    void addAccount(const Account &account) { m_accounts.insert(account.name, account); }
    // Every login is answered with this text (null: the normal checks).
    void setLoginAnswer(const QString &answer) { m_loginAnswer = answer; }

    void setAnswersPing(bool answers) { m_answersPing = answers; }
    bool answersPing() const { return m_answersPing; }

    void setHandler(const QString &action, Handler handler) { m_handlers.insert(action, std::move(handler)); }
    // The handler an action has now (to wrap it, say to delay its answer).
    Handler handler(const QString &action) const { return m_handlers.value(action); }
    void setFault(const QString &step, Fault fault) { m_behaviour[step].fault = fault; }
    void setReplyChunking(const QString &step, int chunkSize, int delayMs);

    QList<ZTFaxTestServerRequest> requests() const { return m_requests; }
    QList<ZTFaxTestServerRequest> requests(const QString &step) const;
    int connectionCount() const { return m_connectionCount; }
    // The live connections, oldest first.
    QList<ZTFaxTestServerConnection *> connections() const;

    // The server's own codecs and digest.
    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &data);
    static QString tagValue(const QString &text, const QString &tag);
    static QString challengeAnswer(const QString &challenge, const QString &passwordDigest);

private:
    friend class ZTFaxTestServerConnection;

    struct StepBehaviour
    {
        Fault fault = Fault::None;
        int chunkSize = 0;
        int chunkDelayMs = 0;
    };

    void acceptConnections(QTcpServer *listener, quint16 portType);
    QTcpServer *addListener(const QHostAddress &address, quint16 port, quint16 portType);
    StepBehaviour behaviour(const QString &step) const { return m_behaviour.value(step); }
    QString greetingText(const QString &challenge) const;
    QString loginAnswer(ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request);
    void record(const ZTFaxTestServerRequest &request) { m_requests.append(request); }

    QList<QTcpServer *> m_listeners;
    quint16 m_servicePortBase = 0;
    int m_connectionCount = 0;
    QStringList m_greetingOrder;
    QHash<QString, QString> m_greeting;
    std::optional<QString> m_verifyString;
    QHash<QString, Account> m_accounts;
    QString m_loginAnswer;
    bool m_answersPing = false;
    QHash<QString, Handler> m_handlers;
    QHash<QString, StepBehaviour> m_behaviour;
    QList<ZTFaxTestServerRequest> m_requests;
};

// One client connection of a ZTFaxTestServer.
class ZTFaxTestServerConnection : public QObject
{
    Q_OBJECT

public:
    int id() const { return m_id; }
    // The service the client connected to (0 on a plain listen()).
    quint16 portType() const { return m_portType; }
    bool isLoggedIn() const { return m_loggedIn; }
    QString account() const { return m_account; }
    QString verifyString() const { return m_verifyString; }
    ZTFaxTestServer &server() const { return *m_server; }
    // Free room for a handler's own bookkeeping across messages.
    QVariantHash &state() { return m_state; }

    // Tag text, UTF-16LE, ended by a zero unit; subject to the step's fault and chunking.
    void reply(const QString &text);
    // Raw bytes (file blocks, fax items); subject to the step's chunking, Silence and Close.
    void replyData(const QByteArray &data);
    // Routes every following message to the handler, as raw bytes, until cleared.
    void setStreamHandler(ZTFaxTestServer::Handler handler);
    void clearStreamHandler() { m_streamHandler = nullptr; }
    // Closes once everything queued has been written.
    void close();

private:
    friend class ZTFaxTestServer;

    struct Output
    {
        QByteArray bytes;
        int chunkSize = 0;
        int delayMs = 0;
        bool closeAfter = false;
    };

    ZTFaxTestServerConnection(ZTFaxTestServer *server, QTcpSocket *socket, int id, quint16 portType);
    void start();
    void receive();
    void dispatch(const ZTFaxTestServerRequest &request);
    void send(QByteArray bytes);
    void pump();
    // Keeps the endless reply's text coming while the client takes it.
    void feedEndlessReply();

    ZTFaxTestServer *m_server;
    QTcpSocket *m_socket;
    int m_id;
    quint16 m_portType;
    bool m_loggedIn = false;
    bool m_closing = false;
    QString m_account;
    QString m_verifyString;
    QString m_step;
    QByteArray m_inbox;
    ZTFaxTestServer::Handler m_streamHandler;
    QString m_streamStep;
    QVariantHash m_state;
    std::deque<Output> m_output;
    QTimer m_pumpTimer;
    bool m_endless = false;
    qint64 m_endlessSent = 0;
};

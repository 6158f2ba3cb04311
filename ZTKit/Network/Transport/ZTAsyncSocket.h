#pragma once

#include "Network/Transport/ZTAsyncSocketDelegate.h"

#include <QObject>
#include <QTimer>
#include <deque>

class QTcpSocket;

// An asynchronous TCP connection with tagged, queued reads and writes, each
// with its own time-out. Reads and writes are served in the order they were
// queued; a read delivers whatever bytes are available (one delivery, any
// length). Every outcome reaches the delegate from the event loop. When a
// time-out expires the connection ends with QAbstractSocket::SocketTimeoutError.
class ZTAsyncSocket : public QObject
{
    Q_OBJECT

public:
    explicit ZTAsyncSocket(ZTAsyncSocketDelegate *delegate = nullptr, QObject *parent = nullptr);
    ~ZTAsyncSocket() override;

    ZTAsyncSocketDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTAsyncSocketDelegate *delegate) { m_delegate = delegate; }

    // Starts connecting (time-outs in seconds, scaled by the protocol time
    // scale; 0 or less waits for ever). Answers false, with `error` filled,
    // when the attempt cannot even start: no host, or a connection is already
    // made or being made.
    bool connectToHost(const QString &host, quint16 port, double timeoutSeconds, ZTSocketError *error = nullptr);
    void readData(double timeoutSeconds, long tag);
    void writeData(const QByteArray &data, double timeoutSeconds, long tag);
    // Drops the connection and every queued operation; the delegate hears nothing.
    void disconnectFromHost();

    // Hands the bytes to the delegate as the answer to the oldest waiting
    // read, under its tag, as the connection would; false when no read
    // waits. Drives a session without a connection (the fuzz targets).
    bool deliverReadData(const QByteArray &data);

    // What the connection holds before a read takes it: past this the
    // system's buffers fill and the sender waits, so a peer that sends
    // without end (or while no read waits) cannot fill the memory. A read
    // delivers at most this much at a time.
    static constexpr qint64 kReadBufferSize = 1024 * 1024;

    bool isConnected() const;
    bool isDisconnected() const { return !m_active; }
    QString connectedHost() const;
    quint16 connectedPort() const;

private:
    struct PendingRead
    {
        double timeout;
        long tag;
    };
    struct PendingWrite
    {
        QByteArray data;
        double timeout;
        long tag;
        qint64 end; // offset in the written stream where this write ends; -1 until handed to the socket
    };

    void handleConnected();
    void handleError();
    void handleDisconnected();
    void handleBytesWritten(qint64 count);
    void scheduleService();
    void deferUntilPushed(void (ZTAsyncSocket::*handler)());
    void serveReads();
    void serveWrites();
    void pushWrite(PendingWrite &write);
    void armReadTimer();
    void armWriteTimer();
    // Starts the timer of the operation at the head of a queue (none: no operation).
    void armTimer(QTimer &timer, std::optional<double> timeoutSeconds);
    void endConnection(const std::optional<ZTSocketError> &error);
    void reset();

    QTcpSocket *m_socket = nullptr;
    ZTAsyncSocketDelegate *m_delegate = nullptr;
    std::deque<PendingRead> m_reads;
    std::deque<PendingWrite> m_writes;
    qint64 m_bytesQueued = 0;
    qint64 m_bytesWritten = 0;
    QTimer m_connectTimer;
    QTimer m_readTimer;
    QTimer m_writeTimer;
    quint64 m_attempt = 0; // counts connection attempts, so a late event never ends a newer one
    bool m_active = false;
    bool m_serviceScheduled = false;
    // Set while a write is handed to the system: its bytesWritten is served
    // by the scheduled service, never inside writeData.
    bool m_pushing = false;
};

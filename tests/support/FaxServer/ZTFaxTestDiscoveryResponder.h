#pragma once

// ZTFaxTestDiscoveryResponder: a fax server's discovery side on a loopback
// address. Records every request datagram and answers each with the reply
// bytes, sent to the requester's address on the reply port.
//
//   ZTFaxTestDiscoveryResponder responder;
//   responder.listen(QHostAddress("127.0.0.1"));      // any free port
//   responder.setReply(replyPort, "My Merova (NAME: Front Desk  ID: 00A1B2C3)");

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>

class QUdpSocket;

class ZTFaxTestDiscoveryResponder : public QObject
{
    Q_OBJECT

public:
    explicit ZTFaxTestDiscoveryResponder(QObject *parent = nullptr);

    bool listen(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost));
    quint16 port() const;
    // No reply is sent while the port is 0.
    void setReply(quint16 replyPort, const QByteArray &reply)
    {
        m_replyPort = replyPort;
        m_reply = reply;
    }
    QList<QByteArray> requests() const { return m_requests; }

private:
    void receive();

    QUdpSocket *m_socket;
    quint16 m_replyPort = 0;
    QByteArray m_reply;
    QList<QByteArray> m_requests;
};

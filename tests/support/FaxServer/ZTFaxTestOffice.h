#pragma once

// An office network on loopback, as a user's program meets it: one test fax
// server on 127.0.0.2 (its received faxes and their files, its send queue,
// its administration) that answers the program's discovery broadcast, the
// cloud-service double, and the version and address lookups. Constructing it
// points the program's discovery target, reply port and service port base at
// it; destroying it puts those settings back. The server dials out what it
// is sent on its own (see dial()).
//
//   ZTFaxTestOffice office;
//   ASSERT_TRUE(office.isListening());
//   office.addReceivedFaxes(3, 2);          // three faxes of two pages

#include "Expand/Crypto/ZTCrypto.h"

#include "support/AddressLookup/ZTAddressLookupDouble.h"
#include "support/Cloud/ZTCloudDeviceStore.h"
#include "support/Cloud/ZTCloudServiceDouble.h"
#include "support/FaxServer/ZTFaxTestDiscoveryResponder.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestInbox.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/FaxServer/ZTLoopbackNetworkSettings.h"
#include "support/Version/ZTVersionLookupDouble.h"

#include <QHostAddress>
#include <QHash>
#include <QTimer>
#include <QUdpSocket>

class ZTFaxTestOffice
{
public:
    static inline const QString kHost = QStringLiteral("127.0.0.2");
    static inline const QString kServerName = QStringLiteral("Front Desk");
    static inline const QString kAccount = QStringLiteral("admin");
    static inline const QString kPassword = QStringLiteral("secret");

    ZTFaxTestOffice()
    {
        m_listening = server.listenOnServicePorts(QHostAddress(kHost)) && discovery.listen(QHostAddress(kHost));
        if (!m_listening)
            return;
        server.addAccount({kAccount, ZTString::ztMD5(kPassword)});
        server.setAnswersPing(true);
        // The program listens for replies on a port of its own choosing in
        // production; here on a free one the responder is told about.
        const quint16 replyPort = freeUdpPort();
        discovery.setReply(replyPort, QStringLiteral("My Merova (NAME: %1  ID: %2)").arg(kServerName, id()).toLatin1());
        m_settings = std::make_unique<ZTLoopbackNetworkSettings>(kHost, discovery.port(), replyPort,
                                                                 server.servicePortBase());
        outbox.setNextTaskID(500);
        QObject::connect(&m_dialer, &QTimer::timeout, &m_dialer, [this] { dial(); });
        m_dialer.start(100);
    }

    bool isListening() { return m_listening && cloud.server().isListening(); }
    QString id() const { return server.greetingValue(QStringLiteral("SERVER_ID")); }

    // `count` received faxes of `pages` pages each, the newest last, each
    // from its own sender.
    void addReceivedFaxes(int count, int pages)
    {
        for (int i = 0; i < count; ++i) {
            ZTFaxTestInbox::Fax fax =
                ZTFaxTestInbox::fax(quint32(100 + i), quint32(0x0001A200 + i), ZTFaxTestInbox::sampleTIFF(pages));
            fax.sender = QStringLiteral("Sender %1").arg(i + 1);
            fax.callerID = QStringLiteral("55501%1").arg(i + 10);
            fax.totalPage = quint32(pages);
            fax.time = QStringLiteral("2024-03-%1 08:09:10").arg(i + 1, 2, 10, QLatin1Char('0'));
            inbox.addFax(fax);
        }
    }

    ZTFaxTestServer server;
    ZTFaxTestFileStore files{server};
    ZTFaxTestInbox inbox{server, files};
    ZTFaxTestOutbox outbox{server};
    ZTFaxTestServerAdmin admin{server};
    ZTFaxTestDiscoveryResponder discovery;
    ZTCloudServiceDouble cloud;
    ZTCloudDeviceStore cloudDevices{cloud};
    ZTVersionLookupDouble versions;
    ZTAddressLookupDouble addresses;

private:
    // The server dials out what it was sent: a queued fax is being sent once
    // the program has asked for its status, and sent after one more question,
    // so the program sees both states.
    void dial()
    {
        const qsizetype polls = outbox.polledTaskLists().size();
        for (ZTFaxTestOutbox::Fax &fax : outbox.faxes()) {
            const qsizetype since = m_pollsAtChange.value(fax.taskID, -1);
            if (since < 0) {
                m_pollsAtChange.insert(fax.taskID, polls);
            } else if (polls > since && fax.status == 5) {
                fax.status = 6;
                m_pollsAtChange.insert(fax.taskID, polls);
            } else if (polls > since && fax.status == 6) {
                fax.status = 2;
            }
        }
    }

    static quint16 freeUdpPort()
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::AnyIPv4, 0);
        return probe.localPort();
    }

    bool m_listening = false;
    QTimer m_dialer;
    QHash<quint32, qsizetype> m_pollsAtChange;
    std::unique_ptr<ZTLoopbackNetworkSettings> m_settings;
};

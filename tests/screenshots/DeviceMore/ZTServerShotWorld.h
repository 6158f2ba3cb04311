/*
 * Builds the shared world for the server-page shots. The constructor starts the loopback server
 * with an admin account whose password digest is the MD5 of "secret", seeds the network and clock
 * tables, and lets shotFillServer add the rest. It then registers the front record in both the
 * account's device map and its list. fillOutbox is optional and adds seven faxes timed back from
 * shotNow. Whoever creates a world owns it.
 */
#pragma once

// A signed-in account with one administrator's server on loopback: the
// server answers every administration command from its own state (network,
// clock, information, e-mail, lines, users and parameter file), keeps files
// and a send queue; `fillOutbox` gives the queue and the history a week of
// faxes.
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Text/ZTString.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Setting/ZTDeviceDatetimeModel.h"
#include "support/Database/ZTTestDAO.h"
#include "support/FaxServer/ZTFaxTestFaxCommands.h"
#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestOutbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"
#include "support/Service/ZTLoggedInAccount.h"

#include "ZTShotServer.h"

#include <QDateTime>
#include <QHostAddress>

struct ZTServerShotWorld
{
    ZTServerShotWorld()
    {
        const QString digest = ZTString::ztMD5(QStringLiteral("secret"));
        server.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1")));
        server.addAccount({QStringLiteral("admin"), digest});
        admin.network = {{QStringLiteral("MAC"), QStringLiteral("00:1A:2B:3C:4D:5E")},
                         {QStringLiteral("DHCPENABLE"), QStringLiteral("disable")},
                         {QStringLiteral("IP"), QStringLiteral("192.168.10.24")},
                         {QStringLiteral("IP2"), QString()},
                         {QStringLiteral("SUBNETMASK"), QStringLiteral("255.255.255.0")},
                         {QStringLiteral("GATEWAY"), QStringLiteral("192.168.10.1")},
                         {QStringLiteral("DNS"), QStringLiteral("192.168.10.2")},
                         {QStringLiteral("INTERNET"), QStringLiteral("connect")}};
        // The time-zone name is derived from the same -60 offset through the model's own index
        // lookup, so the name and the offset agree.
        admin.clock = {{QStringLiteral("YEAR"), QStringLiteral("2026")},  {QStringLiteral("MONTH"), QStringLiteral("12")},
                       {QStringLiteral("DAY"), QStringLiteral("13")},     {QStringLiteral("HOUR"), QStringLiteral("9")},
                       {QStringLiteral("MINUTE"), QStringLiteral("41")},  {QStringLiteral("SECOND"), QStringLiteral("7")},
                       {QStringLiteral("FSK_SYNC"), QStringLiteral("true")},
                       {QStringLiteral("FSK_TIME_ZONE"), QStringLiteral("-60")},
                       {QStringLiteral("FSK_TIME_ZONE_NAME"),
                        ZTDeviceDatetimeModel::timeZoneValueWithIndex(ZTDeviceDatetimeModel::indexWithTimeZoneInterval(QStringLiteral("-60")))}};
        shotFillServer(server, admin, files);

        shotFrontOfficeRecord(front, server, digest);
        front->setStatus(2, QStringLiteral("192.168.10.24"));
        account.devices->devices.insert(front->hexID(), front);
        account.devices->list << front;
    }

    void fillOutbox()
    {
        const QDateTime now = shotNow();
        const struct
        {
            const char *number;
            const char *receiver;
            const char *sender;
            const char *remarks;
            quint32 priority;
            quint32 dialled;
            bool received;
            bool queued;
            qint64 minutesAgo;
        } faxes[] = {
            {"+1 555 0142", "Northwind Traders", "Reception", "Quote 2026-118", 3, 1, false, true, 2},
            {"+1 555 0177", "Contoso Pharmacy", "Sales", "Prescription renewals", 2, 0, false, true, 5},
            {"+44 20 7946 0958", "Fabrikam Ltd", "Reception", "Signed contract", 2, 2, false, true, 9},
            {"+1 555 0110", "Front Office", "Tailspin Toys", "Order confirmation", 2, 1, true, false, 40},
            {"+1 555 0163", "Litware Inc.", "Sales", "Invoice 4471", 1, 1, false, false, 75},
            {"+1 555 0121", "Front Office", "Adatum Health", "Lab results", 2, 1, true, false, 190},
            {"+1 555 0199", "Proseware", "Reception", "Delivery note", 2, 3, false, false, 400},
        };
        for (const auto &f : faxes) {
            // Each fax is timed minutesAgo minutes before shotNow; for example, 40 gives a time
            // 2400 s earlier.
            ZTFaxTestOutbox::Fax fax = ZTFaxTestOutbox::sentFax(0, QString::fromUtf8(f.number), now.addSecs(-60 * f.minutesAgo));
            fax.receiver = QString::fromUtf8(f.receiver);
            fax.sender = QString::fromUtf8(f.sender);
            fax.remarks = QString::fromUtf8(f.remarks);
            fax.priority = f.priority;
            fax.alreadyDial = f.dialled;
            fax.totalDial = 3;
            fax.received = f.received;
            fax.inQueue = f.queued;
            // Queued faxes get status 5 and the rest get 2. Only the first three entries are
            // queued.
            fax.status = f.queued ? 5 : 2;
            // Both values derive from minutesAgo. For 75, spendTime is 35 + 25 = 60 and fileID is
            // 0x2A00 + 75 = 0x2A4B. The seven minutesAgo values all differ, so the file IDs are
            // distinct.
            fax.spendTime = 35 + quint32(f.minutesAgo % 50);
            fax.fileID = 0x2A00 + quint32(f.minutesAgo);
            // Only received faxes carry a caller ID, which equals their number.
            if (f.received)
                fax.callerID = QString::fromUtf8(f.number);
            outbox.add(fax);
        }
    }

    // Construction follows declaration order. The account needs the database; admin, files and
    // outbox take the server; and commands takes both the server and the outbox. Each member must
    // therefore stay below what it uses.
    ZTTestDAO db;
    ZTLoggedInAccount account{db, 7, ZTLoggedInAccount::DeviceManager};
    ZTFaxTestServer server;
    ZTFaxTestServerAdmin admin{server};
    ZTFaxTestFileStore files{server};
    ZTFaxTestOutbox outbox{server};
    ZTFaxTestFaxCommands commands{server, outbox};
    ZTDeviceModelPtr front = std::make_shared<ZTDeviceModel>();
};


#pragma once

// The tour's fax server on loopback as the device screens show it: what it
// tells about itself, and the stored record that signs in to it as "admin".

#include "Model/Device/ZTDeviceModel.h"

#include "support/FaxServer/ZTFaxTestServer.h"

#include <QHash>

// What the server answers about itself (hardware, versions, lines, space).
inline QHash<QString, QString> shotServerInformation(const ZTFaxTestServer &server)
{
    return {
        {QStringLiteral("SVRID"), server.greetingValue(QStringLiteral("SERVER_ID"))},
        {QStringLiteral("HWVER"), QStringLiteral("MV-200 rev. C")},
        {QStringLiteral("BIOSVER"), QStringLiteral("1.07.3")},
        {QStringLiteral("MDM_VER"), QStringLiteral("CX93001-EIS V0.2002")},
        {QStringLiteral("OSVER"), QStringLiteral("5.4.2")},
        {QStringLiteral("BUILD_TIME"), QStringLiteral("2026-09-14 16:20:31")},
        {QStringLiteral("SWVER"), QStringLiteral("3.2.18")},
        {QStringLiteral("LINE_STAT"), QStringLiteral("LINE1:IDLE LINE2:SENDING")},
        {QStringLiteral("CID_TYPE"), QStringLiteral("LINE1:FSK LINE2:DTMF")},
        {QStringLiteral("SPACE_ALL"), QStringLiteral("7.2GB")},
        {QStringLiteral("SPACE_FREE"), QStringLiteral("5.9GB")},
    };
}

// "Front Office": the record of `server` signed in as admin, extension 801
// with every right, the password digest `digest`.
inline void shotFrontOfficeRecord(const ZTDeviceModelPtr &front, const ZTFaxTestServer &server, const QString &digest)
{
    front->setHexID(server.greetingValue(QStringLiteral("SERVER_ID")));
    front->setName(QStringLiteral("Front Office"));
    front->setLocalIPv4Address(QStringLiteral("127.0.0.1"));
    front->setUserName(QStringLiteral("admin"));
    front->setUserPassword(digest);
    front->setUserExtensionNumber(QStringLiteral("801"));
    front->setUserPermission(15);
    front->setLocalPortBase(server.servicePortBase());
}

#pragma once

// The tour's fax server on loopback as the device screens show it: what it
// tells about itself, and the stored record that signs in to it as "admin".

#include "Model/Device/ZTDeviceModel.h"

#include "Expand/Text/ZTString.h"

#include "support/FaxServer/ZTFaxTestFileStore.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"

#include <QDateTime>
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

// The tour's "now": fixed, so that the light and the dark picture of a list
// show the same times.
inline QDateTime shotNow()
{
    return QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC);
}

// The tour's server greets by the one name it has in every picture.
inline void shotNameServer(ZTFaxTestServer &server)
{
    server.setGreetingValue(QStringLiteral("SERVER_NAME"), QStringLiteral("Front Office"));
}

// The administration state of the tour's server, the same in every picture
// that shows it: one name ("Front Office", also in its greeting), what it
// tells about itself, its e-mail account, its parameter file, both lines'
// settings and its users with their fields.
inline void shotFillServer(ZTFaxTestServer &server, ZTFaxTestServerAdmin &admin, ZTFaxTestFileStore &files)
{
    shotNameServer(server);
    admin.information = shotServerInformation(server);
    admin.smtp = {{QStringLiteral("SMTP_ADDR"), QStringLiteral("smtp.northwind.example:587")},
                  {QStringLiteral("SMTP_USER"), QStringLiteral("fax-gateway")},
                  {QStringLiteral("SMTP_PWD"), QStringLiteral("gateway-secret")},
                  {QStringLiteral("EMAIL_ADDR_FROM"), QStringLiteral("fax@northwind.example")}};
    files.setFile(QStringLiteral("$STG_DIR$SvrAdvParam.cfg"),
                  ZTString::utf16LittleEndianData(QStringLiteral(
                      "[FAXOPTIONS]\r\nServerName=Front Office\r\nRingCount=2\r\nRetryTimes=3\r\nRetryInterval=120\r\n\r\n"
                      "[SMTP]\r\nAttachFormat=PDF\r\nSubjectTemplate=Fax from %CALLER%\r\n\r\n"
                      "[ARCHIVE]\r\nKeepDays=365\r\nCompress=true\r\n")));
    const auto line = [](const char *company, const char *number) {
        return QHash<QString, QString>{{QStringLiteral("COMPANY"), QString::fromUtf8(company)},
                                       {QStringLiteral("FAX_NUM"), QString::fromUtf8(number)},
                                       {QStringLiteral("CSID"), QString::fromUtf8(number)},
                                       {QStringLiteral("SUPPORT_SPEED"), QStringLiteral("13")},
                                       {QStringLiteral("MAX_SPEED"), QStringLiteral("5")},
                                       {QStringLiteral("RECV_SPEED"), QStringLiteral("5")},
                                       {QStringLiteral("ECM"), QStringLiteral("1")},
                                       {QStringLiteral("RINGCNT"), QStringLiteral("2")},
                                       {QStringLiteral("AUTO_RECV"), QStringLiteral("1")},
                                       {QStringLiteral("SEND_PRIORITY"), QStringLiteral("2")}};
    };
    admin.faxSettings = {{QStringLiteral("1"), line("Front Office", "+1 555 0100")},
                         {QStringLiteral("2"), line("Front Office", "+1 555 0101")}};
    const auto user = [](const char *name, const char *extension, const char *permission, const char *email) {
        return ZTFaxTestServerAdmin::User{QString::fromUtf8(name),
                                          {{QStringLiteral("EXT_NUM"), QString::fromUtf8(extension)},
                                           {QStringLiteral("PERMISSION"), QString::fromUtf8(permission)},
                                           {QStringLiteral("EMAIL_OPT"), QStringLiteral("2")},
                                           {QStringLiteral("EMAIL_TO"), QString::fromUtf8(email)}}};
    };
    admin.users = {user("admin", "801", "15", "it@northwind.example"),
                   user("reception", "802", "6", "reception@northwind.example"),
                   user("sales", "803", "4", "sales@northwind.example")};
}

#pragma once

// ZTFaxTestServerAdmin: the administration commands of a ZTFaxTestServer,
// answered from server-side state the test can set up and inspect: server
// information, per-line fax settings, user accounts, shared SMTP settings,
// network configuration and clock.
//
//   ZTFaxTestServer server;
//   ZTFaxTestServerAdmin admin(server);          // installs the handlers
//   admin.information["LINE_STAT"] = "LINE1:IDLE,LINE2:RING";
//   admin.faxSettings["1"] = {{"COMPANY", "Front"}};
//
// Values are kept unescaped ("&lt" / "&gt" read back as "<" / ">"). A refused
// command answers FEEDBACK "ERROR" with an ERROR text.

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class ZTFaxTestServer;

class ZTFaxTestServerAdmin
{
public:
    using Tags = QList<std::pair<QString, QString>>;

    struct User
    {
        QString name;
        QHash<QString, QString> fields;   // EXT_NUM, PERMISSION, EMAIL_OPT, SMTP_ADDR, ..., USER_PWD, SMTP_PWD
    };

    explicit ZTFaxTestServerAdmin(ZTFaxTestServer &server);

    // The tags of a command text in their order (ACTION included), unescaped.
    static Tags tags(const QString &text);
    static QString unescape(const QString &value);

    // A careless server: reply values go out as they stand, markup and all.
    bool repliesUnescaped = false;
    QHash<QString, QString> information;                  // GET_SVR_INFO tags
    QHash<QString, QHash<QString, QString>> faxSettings;  // by line number; an unknown line is refused
    QList<User> users;                                    // in creation order; "admin" cannot be deleted
    QHash<QString, QString> smtp;                         // SMTP_ADDR, SMTP_USER, EMAIL_ADDR_FROM, SMTP_PWD
    QHash<QString, QString> network;                      // GET_NETWORK_SETTING tags
    QHash<QString, QString> clock;                        // GET_TIME_SETTING tags
    // Answer to NETWORK_SETTING: NEW_IP (null: the IP sent, or the server's
    // own address under DHCP) and VERIFY_WAIT.
    QString newIP;
    QString verifyWait = QStringLiteral("3000");

    User *user(const QString &name);

private:
    ZTFaxTestServer &m_server;
};

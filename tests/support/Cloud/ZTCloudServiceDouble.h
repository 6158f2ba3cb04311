#pragma once

#include "support/Https/ZTHttpsTestServer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The cloud account service on loopback HTTPS, with state: accounts and the
// verification codes it "sent". Constructing it points the cloud-service
// setting and the CA-bundle setting at it; clients trust it only that way.
//
//   ZTCloudServiceDouble cloud;
//   cloud.addAccount({.number = "13800000000", .password = "pw", .nickname = "Ann"});
//   cloud.setFault(ZTCloudServiceDouble::Fault::ServerError, "users/login");
//
// Endpoints are POST "/<path>" handlers answering a JSON reply; the users/*
// ones are built in. More are added with addEndpoint (the devices/* ones
// share the accounts through account()). A fault set for a path, or for every
// path, is answered before the endpoint runs.
class ZTCloudServiceDouble
{
public:
    enum class Fault {
        None,
        MissingCode, // {"data": {}} without "code"
        ServerError, // HTTP 500
        NotJSON,     // 200 with a body that is not JSON
        Stall,       // never answers
    };

    struct Account
    {
        QString number;
        QString email;
        QString password; // plain
        QString nickname;
        QString id;       // "_id"; made when empty
    };

    using Endpoint = std::function<QJsonObject(const ZTHttpsTestRequest &request)>;

    ZTCloudServiceDouble();

    ZTHttpsTestServer &server() { return m_server; }

    // Adds or replaces the endpoint of a path ("users/login", "devices").
    void addEndpoint(const QString &path, Endpoint endpoint);
    // An empty path sets the fault of every path without one of its own.
    void setFault(Fault fault, const QString &path = QString());

    Account &addAccount(Account account);
    QList<Account> &accounts() { return m_accounts; }
    // The account a request names ("type" with "number" or "email").
    Account *account(const ZTHttpsTestRequest &request);
    Account *accountWithNumberOrEmail(const QString &numberOrEmail);

    // The last code sent to that phone number or e-mail address; null when none.
    QString verificationCode(const QString &numberOrEmail) const { return m_codes.value(numberOrEmail); }
    // users/getVerificationCode answers 1008 while set.
    void setCodeSendingFails(bool fails) { m_codeSendingFails = fails; }

    // The requests made to a path, in order.
    QList<ZTHttpsTestRequest> requests(const QString &path) const;
    int requestCount(const QString &path) const { return static_cast<int>(requests(path).size()); }

    static QJsonObject reply(int code, const QJsonObject &data = QJsonObject());
    // The phone number or e-mail address a request names; null without one.
    static QString accountText(const ZTHttpsTestRequest &request);

private:
    void addUserEndpoints();
    std::optional<ZTHttpsTestResponse> faultResponse(const QString &path) const;

    ZTHttpsTestServer m_server;
    QHash<QString, Fault> m_faults;
    QList<Account> m_accounts;
    QHash<QString, QString> m_codes;  // account text -> last code sent
    QHash<QString, bool> m_verified;  // account text -> code checked, not yet used
    bool m_codeSendingFails = false;
    int m_nextCode = 482913;
    int m_nextID = 1;
};

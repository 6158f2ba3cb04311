#pragma once

#include "Network/HTTP/ZTHTTPClient.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

// The client of the cloud account service: one POST per call to a path
// ("users/login", "devices/synchronize", ...) resolved against
// ZTAppSettings::cloudServiceURL, with the CA bundle and the time-out of the
// settings. Every reply is a JSON object with "code" and "data"; the callback
// gets the code as the callers count it (below) and the whole reply.
//
// Lives on the main thread; callbacks arrive there, once per request. A
// cancelled request calls nothing: what was cancelled (a superseded login, a
// request still running at logout) must not act any more.
class ZTCloudService : public QObject
{
    Q_OBJECT

public:
    // Codes the callbacks receive: the reply's "code", or 1 and 2 added here.
    enum Code : int {
        CodeSuccess = 0,
        CodeMissing = 1,          // the reply has no usable "code"
        CodeTransportFailure = 2, // no reply, time-out, HTTP status outside 200..299, not JSON
        CodeNoVerificationCode = 1001,
        CodeVerificationCodeInvalid = 1002,
        CodePhoneNumberRegistered = 1003,
        CodeVerificationCodeWrong = 1004,
        CodeWrongPassword = 1005,
        CodeAccountInexistent = 1006,
        CodeSendingCodeFailed = 1008,
        CodeEmailRegistered = 1009,
    };

    using Result = std::function<void(int code, const QJsonObject &reply)>;
    // What a callback receives.
    struct Reply
    {
        int code = CodeTransportFailure;
        QJsonObject object;
    };
    using RequestID = ZTHTTPClient::RequestID;
    using Parameters = ZTHTTPClient::Parameters;

    // The application's client (made on first use, main thread).
    static ZTCloudService &service();

    explicit ZTCloudService(QObject *parent = nullptr);

    // The address of a path under the service's base address.
    static QUrl urlForPath(const QString &path);
    // The code a reply carries: its integral "code" (a number or decimal
    // text), else CodeMissing.
    static int codeOfReply(const QJsonObject &reply);
    // The reply handling without a connection: what the callback of a request
    // gets for a body that arrived with a successful HTTP status (a body that
    // is not a JSON object is a transport failure), and for a reply object.
    static Reply replyWithBody(const QByteArray &body);
    static Reply replyWithObject(const QJsonObject &reply);

    // POST with a form-encoded UTF-8 body (the users/* endpoints).
    RequestID postForm(const QString &path, const Parameters &parameters, Result result);
    // POST with a JSON body (devices/synchronize).
    RequestID postJSON(const QString &path, const QJsonObject &body, Result result);

    bool isRunning(RequestID request) const { return m_client->isRunning(request); }
    int runningRequestCount() const { return m_client->runningRequestCount(); }
    void cancelRequest(RequestID request) { m_client->cancelRequest(request); }
    // Logout: every running request ends without a callback.
    void cancelAllRequests() { m_client->cancelAllRequests(); }

private:
    void prepareClient();
    static ZTHTTPClient::JSONSuccess success(const Result &result);
    static ZTHTTPClient::Failure failure(const Result &result);

    ZTHTTPClient *m_client = nullptr;
};

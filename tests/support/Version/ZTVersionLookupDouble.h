#pragma once

#include "support/Https/ZTHttpsTestServer.h"
#include "Service/Version/ZTVersion.h"

#include <QString>
#include <optional>

// The store's version lookup on loopback HTTPS. It answers POST
// "/<country>/lookup?..." with a "results" array holding the published
// release (whatever application it names), or an empty array when nothing is
// published. Constructing it points the version-lookup setting and the CA
// bundle setting at it.
class ZTVersionLookupDouble
{
public:
    struct Release
    {
        QString version;
        QJsonValue trackId = 1234567;
        QString releaseNotes = QStringLiteral("Fixes");
        QString bundleId = kZTApplicationIdentifier;
    };

    ZTVersionLookupDouble();

    ZTHttpsTestServer &server() { return m_server; }
    // Publishes a release; with none the store knows no application.
    void setRelease(const std::optional<Release> &release) { m_release = release; }
    // Answers every lookup with this instead (a fault, or an odd reply).
    void setReply(const std::optional<ZTHttpsTestResponse> &reply) { m_reply = reply; }

    int lookupCount() const { return m_server.requestCount(); }

private:
    ZTHttpsTestServer m_server;
    std::optional<Release> m_release;
    std::optional<ZTHttpsTestResponse> m_reply;
};

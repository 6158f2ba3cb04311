/*
 * The constructor points clients at the loopback HTTPS server and installs one fallback handler. A
 * request that is not a POST to /<letters>/lookup gets a 404, and a reply set by setReply
 * overrides everything else. Otherwise the published release, if any, becomes the only result.
 */
#include "support/Version/ZTVersionLookupDouble.h"

#include "Foundation/ZTAppSettings.h"

#include <QJsonArray>
#include <QRegularExpression>

ZTVersionLookupDouble::ZTVersionLookupDouble()
{
    m_server.trustInClients();
    ZTAppSettings::setVersionLookupURL(m_server.url());
    m_server.setFallback([this](const ZTHttpsTestRequest &request) {
        static const QRegularExpression lookupPath(QStringLiteral("^/[A-Za-z]+/lookup$"));
        if (request.method != "POST" || !lookupPath.match(request.path).hasMatch())
            return ZTHttpsTestResponse::text("no route", 404);
        // m_reply and m_release are read on each request, so setting them after construction takes
        // effect.
        if (m_reply)
            return *m_reply;
        QJsonArray results;
        if (m_release) {
            results.append(QJsonObject{{"bundleId", m_release->bundleId},
                                       {"version", m_release->version},
                                       {"trackId", m_release->trackId},
                                       {"releaseNotes", m_release->releaseNotes}});
        }
        // resultCount follows the array: 1 with a release, 0 without.
        return ZTHttpsTestResponse::json({{"resultCount", results.size()}, {"results", results}});
    });
}

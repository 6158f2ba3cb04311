// Replies of the two lookup services outside the program: the remote-address
// lookup ("host" or "host:port" as UTF-8) and the store's version lookup
// (JSON), read as their clients read them.
#include "Network/Session/ZTRemoteAddressLookup.h"
#include "Network/HTTP/ZTHTTPClient.h"
#include "Service/Version/ZTVersion.h"
#include "support/ZTFuzzEnvironment.h"
#include "support/ZTFuzzInput.h"

#include <QUrl>

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void remoteAddress(const QByteArray &body)
{
    const std::optional<ZTRemoteAddress> address = ZTRemoteAddressLookup::addressFromReply(body);
    if (!address)
        return;
    require(!address->host.isEmpty());
    // The port never stays in the host.
    require(!address->host.contains(QLatin1Char(':')));
    if (address->basePort)
        require(*address->basePort != 0);
}

void versionReply(const QByteArray &body)
{
    const std::optional<QJsonObject> reply = ZTHTTPClient::jsonObjectWithBody(body);
    if (!reply)
        return;
    int calls = 0;
    const ZTVersionCheckStatus status = ZTVersion::checkSuccessWithData(
        *reply, QStringLiteral("US"), [&calls](ZTVersionCheckStatus found, const std::optional<ZTVersion> &version) {
            ++calls;
            // A newer version always comes with a page to get it from.
            require((found == ZTVersionCheckStatus::NewerVersion) == version.has_value());
            if (version)
                require(version->appStoreURL().scheme() == QLatin1String("https"));
        });
    require(calls == 1);
    require(status == ZTVersionCheckStatus::NewerVersion || status == ZTVersionCheckStatus::Current
            || status == ZTVersionCheckStatus::Failed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ZTFuzzInput input(data, size);
    const bool version = input.byte() & 1;
    const QByteArray body = input.rest();
    if (version)
        versionReply(body);
    else
        remoteAddress(body);
    return 0;
}

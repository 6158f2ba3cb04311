/*
 * Looks the application up in a store service over HTTP and decides whether to offer an update.
 * The check entry points build a lookup address from ZTAppSettings, a country code and a query.
 * checkWithURL sends that address with a client made for the one request. checkSuccessWithData
 * reads the last entry of the reply's "results" array, rejects any other bundle, compares versions
 * and builds the store page from the track ID. Every path ends in finish, which calls the result
 * at most once and returns the same status.
 */
#include "Service/Version/ZTVersion.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTAppSettings.h"
#include "Network/HTTP/ZTHTTPClient.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <limits>

namespace {

// Country codes go into the lookup path and the store page address: letters only.
QString safeCountryCode(const QString &countryCode)
{
    // Two or three ASCII letters pass unchanged; anything else, an empty code included, becomes
    // "US".
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{2,3}$"));
    return letters.match(countryCode).hasMatch() ? countryCode : QStringLiteral("US");
}

QUrl lookupURL(const QString &countryCode, const QString &queryName, const QString &queryValue)
{
    QUrl url = ZTAppSettings::versionLookupURL();
    QString path = url.path();
    // Trailing slashes are dropped so the joined path has exactly one: a base path "/a/" with
    // country "de" gives "/a/de/lookup".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1Char('/') + safeCountryCode(countryCode) + QStringLiteral("/lookup"));
    // The value is percent-encoded, so a value containing "&" or "=" stays a single parameter.
    url.setQuery(queryName + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(queryValue)));
    return url;
}

// The store's track ID: a positive whole number, given as a number or as digits.
std::optional<qint64> trackIdFromValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Only whole numbers from 1 up to the bound pass; the bound keeps the cast to qint64 in
        // range, and the round-trip comparison rejects fractions such as 12.5.
        if (number >= 1 && number <= 9007199254740992.0 && number == static_cast<double>(static_cast<qint64>(number)))
            return static_cast<qint64>(number);
        return std::nullopt;
    }
    // At most 18 digits always fits in qint64, so toLongLong cannot overflow; "0" and "000" still
    // fail the positive check below, and non-string values give an empty string that fails the
    // match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString text = value.toString();
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const qint64 number = text.toLongLong();
    return number > 0 ? std::optional<qint64>(number) : std::nullopt;
}

// The number a version part starts with (after spaces, with an optional
// sign); 0 when there is none.
qint64 versionLeadingNumber(const QString &part)
{
    qsizetype i = 0;
    while (i < part.size() && part.at(i).isSpace())
        ++i;
    // Example: " -12rc" skips the space, notes the sign and reads 12, giving -12; "beta" has no
    // digits and gives 0.
    const bool negative = i < part.size() && part.at(i) == u'-';
    if (i < part.size() && (part.at(i) == u'-' || part.at(i) == u'+'))
        ++i;
    qint64 number = 0;
    for (; i < part.size() && part.at(i) >= u'0' && part.at(i) <= u'9'; ++i) {
        if (number > (std::numeric_limits<qint64>::max() - 9) / 10)
            break; // absurdly long parts compare by their first 18 digits
        number = number * 10 + (part.at(i).unicode() - u'0');
    }
    return negative ? -number : number;
}

// Returning the status lets callers end with a single return finish(...); a null result is simply
// not called.
ZTVersionCheckStatus finish(const ZTVersion::Result &result, ZTVersionCheckStatus status,
                            const std::optional<ZTVersion> &version = std::nullopt)
{
    if (result)
        result(status, version);
    return status;
}

} // namespace

void ZTVersion::check(Result result)
{
    checkDomainNameCode(ZTHelper::countryCode(), std::move(result));
}

void ZTVersion::checkDomainNameCode(const QString &countryCode, Result result)
{
    checkWithURL(lookupURL(countryCode, QStringLiteral("bundleId"), kZTApplicationIdentifier), countryCode,
                 std::move(result));
}

void ZTVersion::checkWithAppID(const QString &appID, const QString &countryCode, Result result)
{
    checkWithURL(lookupURL(countryCode, QStringLiteral("id"), appID), countryCode, std::move(result));
}

void ZTVersion::checkWithURL(const QUrl &url, const QString &countryCode, Result result)
{
    // One client per lookup; it goes once its answer is delivered.
    auto *client = new ZTHTTPClient(QCoreApplication::instance());
    client->setTimeout(ZTAppSettings::versionLookupTimeout());
    client->postForm(
        url, {},
        [client, countryCode, result](const QJsonObject &reply) {
            // deleteLater rather than delete, since this runs inside the client's own callback.
            client->deleteLater();
            checkSuccessWithData(reply, countryCode, result);
        },
        [client, result](const ZTHTTPError &) {
            client->deleteLater();
            finish(result, ZTVersionCheckStatus::Failed);
        });
}

ZTVersionCheckStatus ZTVersion::checkSuccessWithData(const QJsonObject &reply, const QString &countryCode,
                                                     const Result &result)
{
    const QJsonArray results = reply.value(QStringLiteral("results")).toArray();
    // An empty or missing array gives an empty object, whose empty bundleId fails the check below.
    const QJsonObject latest = results.isEmpty() ? QJsonObject() : results.last().toObject();

    ZTVersion version;
    version.setBundleId(latest.value(QStringLiteral("bundleId")).toString());
    // The reply must name this application; another bundle, or none, counts as Failed rather than
    // Current.
    if (version.bundleId().isEmpty() || version.bundleId() != kZTApplicationIdentifier)
        return finish(result, ZTVersionCheckStatus::Failed);

    version.setVersion(latest.value(QStringLiteral("version")).toString());
    // Offered only when numerically newer: "2" is not newer than a running "2.0".
    if (!ZTVersion::version(version.version(), ZTHelper::applicationVersion()))
        return finish(result, ZTVersionCheckStatus::Current);

    const std::optional<qint64> trackId = trackIdFromValue(latest.value(QStringLiteral("trackId")));
    // Without a usable track ID the page stays empty, so both cases take the same Failed branch.
    const QUrl storePage = trackId ? storePageURL(countryCode, *trackId) : QUrl();
    if (storePage.isEmpty()) {
        ZTLog(QStringLiteral("The store answered version %1 without a usable store page").arg(version.version()));
        return finish(result, ZTVersionCheckStatus::Failed);
    }
    version.setReleaseNotes(latest.value(QStringLiteral("releaseNotes")).toString());
    version.setTrackId(*trackId);
    version.setAppStoreURL(storePage);
    return finish(result, ZTVersionCheckStatus::NewerVersion, version);
}

bool ZTVersion::version(const QString &version1, const QString &greaterThanVersion2)
{
    // Example: "1.10" against "1.9" compares 1 with 1, then 10 with 9, giving true; "2" against
    // "2.0" reads the missing part as 0 through value(i), ends equal and gives false.
    const QStringList parts1 = version1.split(QLatin1Char('.'));
    const QStringList parts2 = greaterThanVersion2.split(QLatin1Char('.'));
    const qsizetype count = std::max(parts1.size(), parts2.size());
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 a = versionLeadingNumber(parts1.value(i));
        const qint64 b = versionLeadingNumber(parts2.value(i));
        if (a != b)
            return a > b;
    }
    return false;
}

QUrl ZTVersion::storePageURL(const QString &countryCode, qint64 trackId)
{
    if (trackId <= 0)
        return {};
    QString address = ZTAppSettings::storePageURLTemplate();
    address.replace(QStringLiteral("{country}"), safeCountryCode(countryCode));
    address.replace(QStringLiteral("{trackId}"), QString::number(trackId));
    // StrictMode makes an address with invalid characters fail isValid; the scheme and host checks
    // then reject anything but an https address with a host.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return url;
}

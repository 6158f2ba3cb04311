#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The identifier the store knows this application by.
inline const QString kZTApplicationIdentifier = QStringLiteral("org.merova.Merova");

// Outcome of a store lookup.
enum class ZTVersionCheckStatus {
    NewerVersion = 2, // a newer version is in the store (the ZTVersion is given)
    Current = 3,      // the running version is current or newer
    Failed = 4,       // the lookup failed or did not describe this application
};

// A version of the application in the store, and the store lookup itself.
class ZTVersion
{
public:
    using Result = std::function<void(ZTVersionCheckStatus status, const std::optional<ZTVersion> &version)>;

    const QString &version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }
    const QString &releaseNotes() const { return m_releaseNotes; }
    void setReleaseNotes(const QString &releaseNotes) { m_releaseNotes = releaseNotes; }
    qint64 trackId() const { return m_trackId; }
    void setTrackId(qint64 trackId) { m_trackId = trackId; }
    const QString &bundleId() const { return m_bundleId; }
    void setBundleId(const QString &bundleId) { m_bundleId = bundleId; }
    // The version's store page: always an https address.
    const QUrl &appStoreURL() const { return m_appStoreURL; }
    void setAppStoreURL(const QUrl &appStoreURL) { m_appStoreURL = appStoreURL; }

    // Looks this application up in the store of the interface language's country.
    static void check(Result result);
    // Looks this application up by its identifier in a country's store.
    static void checkDomainNameCode(const QString &countryCode, Result result);
    // Looks an application up by its store ID in a country's store.
    static void checkWithAppID(const QString &appID, const QString &countryCode, Result result);
    // Sends the lookup (a POST without parameters, ZTAppSettings::versionLookupTimeout)
    // and evaluates the reply; a failed request gives Failed. The result arrives
    // on the main thread.
    static void checkWithURL(const QUrl &url, const QString &countryCode, Result result);
    // Evaluates a store reply against the running version and calls the result
    // once; also returns the status.
    static ZTVersionCheckStatus checkSuccessWithData(const QJsonObject &reply, const QString &countryCode,
                                                     const Result &result);

    // True when version1 is numerically greater than version2: dot-separated
    // parts compared as integers (the leading digits of each part, 0 for none
    // or a missing part), so 1.10 > 1.9 and 2.0 equals 2.
    static bool version(const QString &version1, const QString &greaterThanVersion2);

    // The store page of a track ID in a country's store, built from
    // ZTAppSettings::storePageURLTemplate; empty unless it is a valid https address.
    static QUrl storePageURL(const QString &countryCode, qint64 trackId);

private:
    QString m_version;
    QString m_releaseNotes;
    qint64 m_trackId = 0;
    QString m_bundleId;
    QUrl m_appStoreURL;
};

#include "Network/HTTP/ZTHTTPTrustStore.h"

#include "Expand/Log/ZTLogHelper.h"

#include <QSslCertificate>
#include <QSslSocket>

namespace {

// Reading the system store parses every certificate in it; do it once.
const QList<QSslCertificate> &systemCertificates()
{
    static const QList<QSslCertificate> certificates = QSslConfiguration::systemCaCertificates();
    return certificates;
}

} // namespace

namespace ZTHTTPTrustStore {

QSslConfiguration sslConfiguration(const QString &caBundlePath)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (caBundlePath.isEmpty())
        return configuration;

    const QList<QSslCertificate> extra =
        QSslCertificate::fromPath(caBundlePath, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (extra.isEmpty()) {
        ZTLog(QStringLiteral("The CA bundle %1 holds no certificate; only the system's are trusted").arg(caBundlePath));
        return configuration;
    }
    // An explicit list replaces the on-demand system lookup, so it names the
    // system's certificates as well.
    configuration.setCaCertificates(systemCertificates() + extra);
    return configuration;
}

} // namespace ZTHTTPTrustStore

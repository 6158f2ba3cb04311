#pragma once

#include <QSslConfiguration>
#include <QString>

// The TLS settings of every request to an outside service: the peer is always
// verified, against the system's CA certificates plus those of an optional
// PEM bundle (the deployment setting ZTAppSettings::caBundlePath).
namespace ZTHTTPTrustStore {

QSslConfiguration sslConfiguration(const QString &caBundlePath);

} // namespace ZTHTTPTrustStore

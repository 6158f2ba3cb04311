#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <memory>

class QTemporaryDir;

// A throwaway certificate authority for HTTPS test doubles: a CA and a server
// certificate for 127.0.0.1 and localhost signed by it, made with libcrypto
// (EC P-256, valid one day) and written as PEM files to a temporary folder
// that lives as long as the object.
//
// shared() is the process-wide authority every test double serves with; point
// clients at it with trustInClients(). create() makes an unrelated one, for
// tests of a client that must refuse a server it was not told to trust.
class ZTTestCertificateAuthority
{
public:
    static std::shared_ptr<const ZTTestCertificateAuthority> shared();
    static std::shared_ptr<const ZTTestCertificateAuthority> create();

    ~ZTTestCertificateAuthority();

    bool isValid() const { return !m_caCertificate.isNull() && !m_serverKey.isNull(); }
    QString errorString() const { return m_errorString; }

    const QSslCertificate &caCertificate() const { return m_caCertificate; }
    const QSslCertificate &serverCertificate() const { return m_serverCertificate; }
    const QSslKey &serverKey() const { return m_serverKey; }
    // The PEM file of the CA certificate: the bundle a client is told to trust.
    QString caBundlePath() const { return m_caBundlePath; }
    // TLS settings of a loopback server presenting the server certificate.
    QSslConfiguration serverConfiguration() const;

    // Makes this CA the one clients trust in addition to the system's
    // (the setting ZTAppSettings::caBundlePath).
    void trustInClients() const;

private:
    ZTTestCertificateAuthority();

    std::unique_ptr<QTemporaryDir> m_folder;
    QSslCertificate m_caCertificate;
    QSslCertificate m_serverCertificate;
    QSslKey m_serverKey;
    QString m_caBundlePath;
    QString m_errorString;
};

#include "support/Https/ZTTestCertificateAuthority.h"

#include "Foundation/ZTAppSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

Key makeKey()
{
    // A null Key on failure, which the constructor checks.
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
}

bool addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores its own copy, so the extension built here is freed either way.
    X509_EXTENSION_free(extension);
    return added;
}

struct Extension
{
    int nid;
    const char *value;
};

// A certificate for the key, signed by the issuer (itself when issuer is null).
Certificate makeCertificate(EVP_PKEY *key, const QByteArray &commonName, X509 *issuer, EVP_PKEY *issuerKey,
                            std::initializer_list<Extension> extensions)
{
    Certificate certificate(X509_new(), &X509_free);
    X509 *cert = certificate.get();
    unsigned char serial[8];
    // The serial number is 8 random bytes.
    if (!cert || RAND_bytes(serial, sizeof serial) != 1)
        return Certificate(nullptr, &X509_free);
    serial[0] &= 0x7f; // positive
    BIGNUM *serialNumber = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = serialNumber && BN_to_ASN1_INTEGER(serialNumber, X509_get_serialNumber(cert));
    BN_free(serialNumber);

    X509_NAME *name = X509_get_subject_name(cert);
    // Version 2 means X.509 v3; validity runs from an hour before now to a day after. A
    // self-signed certificate takes its own subject as issuer name.
    bool ok = serialSet && X509_set_version(cert, 2) == 1
        && X509_gmtime_adj(X509_getm_notBefore(cert), -3600)
        && X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600)
        && X509_set_pubkey(cert, key) == 1
        && X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char *>("Merova tests"), -1, -1, 0) == 1
        && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char *>(commonName.constData()), -1, -1, 0) == 1
        && X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name) == 1;
    for (const Extension &extension : extensions)
        ok = ok && addExtension(cert, issuer ? issuer : cert, extension.nid, extension.value);
    // Signed with SHA-256 by the issuer's key, or by the certificate's own key when self-signed.
    ok = ok && X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
    return ok ? std::move(certificate) : Certificate(nullptr, &X509_free);
}

QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    // The BIO's memory is copied into the QByteArray, so it stays valid after the BIO is freed.
    return QByteArray(data, static_cast<qsizetype>(length));
}

QByteArray certificatePem(X509 *certificate)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_X509(bio.get(), certificate) != 1)
        return {};
    return bioBytes(bio.get());
}

QByteArray keyPem(EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // The private key is written without a cipher.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    return bioBytes(bio.get());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed open, a short write or a failed flush all count as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

std::shared_ptr<const ZTTestCertificateAuthority> ZTTestCertificateAuthority::shared()
{
    // A function-local static, created once on the first call and kept until the process ends, so
    // its temporary folder lasts that long too.
    static const std::shared_ptr<const ZTTestCertificateAuthority> authority = create();
    return authority;
}

std::shared_ptr<const ZTTestCertificateAuthority> ZTTestCertificateAuthority::create()
{
    return std::shared_ptr<const ZTTestCertificateAuthority>(new ZTTestCertificateAuthority());
}

ZTTestCertificateAuthority::~ZTTestCertificateAuthority() = default;

ZTTestCertificateAuthority::ZTTestCertificateAuthority()
    : m_folder(std::make_unique<QTemporaryDir>())
{
    // The folder and the PEM files in it are removed when the authority is destroyed.
    if (!m_folder->isValid()) {
        m_errorString = QStringLiteral("no temporary folder");
        return;
    }
    // A name of its own, so two authorities of one process never look alike.
    unsigned char tag[4] = {};
    RAND_bytes(tag, sizeof tag);
    // The 4 random bytes become 8 hex characters at the end of the CA's common name.
    const QByteArray caName = "Merova test CA " + QByteArray(reinterpret_cast<const char *>(tag), sizeof tag).toHex();

    const Key caKey = makeKey();
    const Key serverKey = makeKey();
    if (!caKey || !serverKey) {
        m_errorString = QStringLiteral("key generation failed");
        return;
    }
    // The CA certificate is marked critical CA:TRUE and limited to signing certificates and CRLs.
    const Certificate ca = makeCertificate(caKey.get(), caName, nullptr, nullptr,
                                           {{NID_basic_constraints, "critical,CA:TRUE"},
                                            {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                            {NID_subject_key_identifier, "hash"}});
    if (!ca) {
        m_errorString = QStringLiteral("CA certificate failed");
        return;
    }
    const Certificate server = makeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(),
                                               {{NID_basic_constraints, "critical,CA:FALSE"},
                                                {NID_key_usage, "critical,digitalSignature"},
                                                {NID_ext_key_usage, "serverAuth"},
                                                {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                                {NID_subject_key_identifier, "hash"},
                                                {NID_authority_key_identifier, "keyid:always"}});
    if (!server) {
        m_errorString = QStringLiteral("server certificate failed");
        return;
    }

    const QByteArray caPem = certificatePem(ca.get());
    const QByteArray serverPem = certificatePem(server.get());
    const QByteArray serverKeyPem = keyPem(serverKey.get());
    m_caBundlePath = m_folder->filePath(QStringLiteral("test-ca.pem"));
    if (!writeFile(m_caBundlePath, caPem)
        || !writeFile(m_folder->filePath(QStringLiteral("server.pem")), serverPem)
        || !writeFile(m_folder->filePath(QStringLiteral("server-key.pem")), serverKeyPem)) {
        m_errorString = QStringLiteral("writing the PEM files failed");
        return;
    }
    // A PEM block Qt cannot read leaves its object null, which the isValid check below reports.
    m_caCertificate = QSslCertificate(caPem, QSsl::Pem);
    m_serverCertificate = QSslCertificate(serverPem, QSsl::Pem);
    m_serverKey = QSslKey(serverKeyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (!isValid())
        m_errorString = QStringLiteral("Qt cannot read the generated PEM data");
}

QSslConfiguration ZTTestCertificateAuthority::serverConfiguration() const
{
    // Starts from Qt's default configuration and adds the server's certificate and key.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(m_serverCertificate);
    configuration.setPrivateKey(m_serverKey);
    // Clients are never asked for a certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // The doubles speak HTTP/1.1 only; clients that offer h2 fall back to it.
    configuration.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    return configuration;
}

void ZTTestCertificateAuthority::trustInClients() const
{
    // Points the app's CA-bundle setting at this authority's CA file.
    ZTAppSettings::setCABundlePath(m_caBundlePath);
}

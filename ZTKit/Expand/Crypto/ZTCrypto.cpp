/*
 * Provides AES-128-CBC through OpenSSL for byte arrays and base64 text, plus wrappers over the
 * seeded MD5 digests and a hex-to-bytes decoder. Every AES path ends in aes128CBC, which cuts or
 * zero-pads the key and IV to 16 bytes. The variants that take no key or IV read them from
 * ZTAppSettings. Text encryption turns the cipher bytes into base64 in 64-character lines. Text
 * decryption drops anything outside the base64 alphabet before decoding, and gives "" on any
 * failure.
 */
#include "Expand/Crypto/ZTCrypto.h"

#include "Expand/Crypto/Cal128MD5.h"
#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTAppSettings.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <memory>

namespace {

constexpr int kAESBlockSize = 16;
constexpr int kBase64LineLength = 64;

// A refused key or a damaged cipher text leaves OpenSSL's error queue of this
// thread holding the reason; it is emptied here, so that nothing stale is
// read as the cause of a later failure (TLS included) on the same thread.
QByteArray cipherFailed()
{
    ERR_clear_error();
    return QByteArray();
}

// For example, "abc" becomes abc followed by 13 zero bytes, and a 20-byte key keeps only its first
// 16 bytes.
QByteArray keyField(const QByteArray &bytes)
{
    QByteArray field = bytes.left(kAESBlockSize);
    field.append(kAESBlockSize - field.size(), '\0');
    return field;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray base64 = data.toBase64();
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / kBase64LineLength * 2);
    // Lines are joined with CRLF and nothing follows the last one: 100 base64 characters give 64,
    // CRLF, then 36.
    for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength) {
        if (at > 0)
            lines += "\r\n";
        lines += base64.mid(at, kBase64LineLength);
    }
    return lines;
}

QByteArray lenientBase64Decode(const QString &text)
{
    QByteArray alphabetOnly;
    alphabetOnly.reserve(text.size());
    // Line breaks, spaces and any other character outside the base64 alphabet are dropped before a
    // strict decode. A rest that still cannot be decoded gives an empty array.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/'
            || u == '=')
            alphabetOnly += char(u);
    }
    auto result = QByteArray::fromBase64Encoding(alphabetOnly, QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

QString decryptText(const QString &text, const QByteArray &key, const QByteArray &iv)
{
    const QByteArray cipher = lenientBase64Decode(text);
    // Empty or undecodable input and a failed decryption both come back as "".
    if (cipher.isEmpty())
        return QStringLiteral("");
    const QString plain = ZTData::utf8EndianString(ZTData::aes128CBC(cipher, ZTData::kZTAESDecrypt, key, iv));
    return plain.isNull() ? QStringLiteral("") : plain;
}

QString encryptText(const QString &text, const QByteArray &key, const QByteArray &iv)
{
    const QByteArray cipher = ZTData::aes128CBC(text.toUtf8(), ZTData::kZTAESEncrypt, key, iv);
    return QString::fromLatin1(base64Lines(cipher));
}

// The variant must hold a QString itself; other types are not converted.
bool isNonEmptyString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && !value.toString().isEmpty();
}

} // namespace

namespace ZTData {

QByteArray aes128CBC(const QByteArray &data, int operation, const QByteArray &key, const QByteArray &iv)
{
    // An unknown operation returns a null array without calling OpenSSL.
    if (operation != kZTAESEncrypt && operation != kZTAESDecrypt)
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context)
        return cipherFailed();
    const QByteArray keyBytes = keyField(key);
    const QByteArray ivBytes = keyField(iv);
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                          reinterpret_cast<const unsigned char *>(keyBytes.constData()),
                          reinterpret_cast<const unsigned char *>(ivBytes.constData()),
                          operation == kZTAESEncrypt ? 1 : 0)
        != 1)
        return cipherFailed();

    // There is room for one extra block, since padding on encryption adds up to 16 bytes: 20 bytes
    // of input give 32 of cipher.
    QByteArray out(data.size() + kAESBlockSize, Qt::Uninitialized);
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int finalWritten = 0;
    // A failed final step, as with padding that does not check out on decryption, returns a null
    // array.
    if (EVP_CipherUpdate(context.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()))
            != 1
        || EVP_CipherFinal_ex(context.get(), outBytes + written, &finalWritten) != 1)
        return cipherFailed();
    out.truncate(written + finalWritten);
    return out.isNull() ? QByteArray("") : out;
}

QByteArray aes128Operation(const QByteArray &data, int operation, const QString &key, const QString &iv)
{
    // The key and IV strings are used as their UTF-8 bytes before being cut or padded to 16.
    return aes128CBC(data, operation, key.toUtf8(), iv.toUtf8());
}

QByteArray aes128EncryptWithKey(const QByteArray &data, const QString &key, const QString &iv)
{
    return aes128Operation(data, kZTAESEncrypt, key, iv);
}

QByteArray aes128DecryptWithKey(const QByteArray &data, const QString &key, const QString &iv)
{
    return aes128Operation(data, kZTAESDecrypt, key, iv);
}

QByteArray aes128EncryptWithKey(const QByteArray &data, const QString &key)
{
    return aes128CBC(data, kZTAESEncrypt, key.toUtf8(), ZTAppSettings::aesIV());
}

QByteArray aes128DecryptWithKey(const QByteArray &data, const QString &key)
{
    return aes128CBC(data, kZTAESDecrypt, key.toUtf8(), ZTAppSettings::aesIV());
}

QByteArray aes128Encrypt(const QByteArray &data)
{
    return aes128CBC(data, kZTAESEncrypt, ZTAppSettings::aesKey(), ZTAppSettings::aesIV());
}

QByteArray aes128Decrypt(const QByteArray &data)
{
    return aes128CBC(data, kZTAESDecrypt, ZTAppSettings::aesKey(), ZTAppSettings::aesIV());
}

} // namespace ZTData

namespace ZTString {

QString ztMD5(const QString &text)
{
    return Cal128MD5::md5(text);
}

QString ztCalMD5(const QString &text)
{
    return Cal128MD5::calMD5(text);
}

QString aes128EncryptWithKey(const QString &text, const QString &key, const QString &iv)
{
    return encryptText(text, key.toUtf8(), iv.toUtf8());
}

QString aes128DecryptWithKey(const QString &text, const QString &key, const QString &iv)
{
    return decryptText(text, key.toUtf8(), iv.toUtf8());
}

QString aes128Encrypt(const QString &text)
{
    return encryptText(text, ZTAppSettings::aesKey(), ZTAppSettings::aesIV());
}

QString aes128Decrypt(const QString &text)
{
    return decryptText(text, ZTAppSettings::aesKey(), ZTAppSettings::aesIV());
}

QString aes128EncryptValue(const QVariant &value)
{
    // Only a non-empty QString variant is encrypted; an integer or an empty string gives "".
    return isNonEmptyString(value) ? aes128Encrypt(value.toString()) : QStringLiteral("");
}

QString aes128DecryptValue(const QVariant &value)
{
    return isNonEmptyString(value) ? aes128Decrypt(value.toString()) : QStringLiteral("");
}

QByteArray convertHexStringToData(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2 + 1);
    // An odd count makes the first digit a byte of its own.
    qsizetype at = 0;
    if (hex.size() % 2 == 1) {
        const int digit = ZTString::hexDigitValue(hex.at(0));
        if (digit < 0)
            return QByteArray();
        bytes += char(digit);
        at = 1;
    }
    // Pairs are read high digit first. After the odd lead, "abc" continues with bc as 0xBC, giving
    // 0x0A 0xBC. A non-hex character anywhere empties the result.
    for (; at + 1 < hex.size(); at += 2) {
        const int high = ZTString::hexDigitValue(hex.at(at));
        const int low = ZTString::hexDigitValue(hex.at(at + 1));
        if (high < 0 || low < 0)
            return QByteArray();
        bytes += char(high * 16 + low);
    }
    return bytes;
}

} // namespace ZTString

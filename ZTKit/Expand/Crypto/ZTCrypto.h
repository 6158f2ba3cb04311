#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Password digests and AES-128-CBC with PKCS7 padding, the encryption of fax
// files, seals, drafts and stored passwords. Keys and IVs are the UTF-8 bytes
// of their text in a 16-byte field filled with zeros (longer ones are cut at
// 16 bytes). The fixed key and IV come from ZTAppSettings.

namespace ZTData {

enum ZTAESOperation : int { kZTAESEncrypt = 0, kZTAESDecrypt = 1 };

// The cipher on raw key and IV bytes; null on any failure (a bad length, a
// failed padding check).
QByteArray aes128CBC(const QByteArray &data, int operation, const QByteArray &key, const QByteArray &iv);

QByteArray aes128Operation(const QByteArray &data, int operation, const QString &key, const QString &iv);
QByteArray aes128EncryptWithKey(const QByteArray &data, const QString &key, const QString &iv);
QByteArray aes128DecryptWithKey(const QByteArray &data, const QString &key, const QString &iv);
// The caller's key with the fixed IV.
QByteArray aes128EncryptWithKey(const QByteArray &data, const QString &key);
QByteArray aes128DecryptWithKey(const QByteArray &data, const QString &key);
// The fixed key and IV.
QByteArray aes128Encrypt(const QByteArray &data);
QByteArray aes128Decrypt(const QByteArray &data);

} // namespace ZTData

namespace ZTString {

QString ztMD5(const QString &text);    // 128 hex characters, "" for ""
QString ztCalMD5(const QString &text); // 32 hex characters, "" for ""

// Text forms: UTF-8, encrypted, as Base64 in 64-character lines joined by
// CR LF. Decryption skips characters outside the Base64 alphabet and gives ""
// for anything that does not decode, decrypt and read as UTF-8.
QString aes128EncryptWithKey(const QString &text, const QString &key, const QString &iv);
QString aes128DecryptWithKey(const QString &text, const QString &key, const QString &iv);
QString aes128Encrypt(const QString &text);
QString aes128Decrypt(const QString &text);
// "" for no value, a value that is not a string and the empty string.
QString aes128EncryptValue(const QVariant &value);
QString aes128DecryptValue(const QVariant &value);

// Hex text to bytes; with an odd count the first digit alone is the first
// byte. Empty when any character is not a hex digit.
QByteArray convertHexStringToData(const QString &hex);

} // namespace ZTString

/*
 * Checks the AES-128-CBC helpers in ZTData and ZTString. It covers raw bytes against a
 * known-answer vector, the default key taken from ZTAppSettings, and rejection of damaged cipher
 * text without leftover OpenSSL errors. It also covers the Base64 text form with CRLF breaks, the
 * QVariant wrappers, agreement with the openssl command line and hex-text parsing. The tests share
 * process state through the "AESKey" setting. FixedKeyComesFromSettings changes it and puts
 * kFixedKey back, and later tests that use the default key rely on that restore. keyHex and
 * runOpenssl let the command line act as an independent second implementation.
 */
#include "Expand/Crypto/ZTCrypto.h"
#include "Foundation/ZTAppSettings.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <openssl/err.h>

namespace {

// The default key and IV the tests expect aes128Encrypt and aes128Decrypt to use;
// FixedKeyComesFromSettings checks that encrypting with these gives the same bytes as the default
// call.
const QString kFixedKey = QStringLiteral("lop-Quarnel-Tvix");
const QString kFixedIV = QStringLiteral("93-Kelpo--Vrandu");

// Builds the 16-byte key field the way the tests expect ZTData to build it: UTF-8 bytes, cut to
// 16, then NUL-padded. For example, "seal-1" is 6 bytes, gets 10 NULs and becomes 32 hex digits
// for openssl's -K or -iv.
QByteArray keyHex(const QString &key)
{
    QByteArray field = key.toUtf8().left(16);
    // A key of 16 bytes or more was already cut to 16 by left(16), so the count here is 0 and
    // nothing is appended.
    field.append(16 - field.size(), '\0');
    return field.toHex();
}

// Runs the openssl command line on input; null when it fails.
QByteArray runOpenssl(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    // The start and finish time limits turn a missing or stuck openssl into a null result, so the
    // calling EXPECT fails instead of the test hanging.
    if (!process.waitForStarted(5000))
        return QByteArray();
    process.write(input);
    // Closing stdin lets openssl see the end of input, so it writes the final padded block and
    // exits.
    process.closeWriteChannel();
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    const QByteArray out = process.readAllStandardOutput();
    // A run that succeeds but prints nothing comes back empty but not null, so it can still be
    // told apart from a failed run.
    return out.isNull() ? QByteArray("") : out;
}

TEST(ZTCryptoTest, CipherMatchesNistCbcVector)
{
    const QByteArray key = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                                 "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const QByteArray cipher = QByteArray::fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                                  "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    const QByteArray encrypted = ZTData::aes128CBC(plain, ZTData::kZTAESEncrypt, key, iv);
    ASSERT_EQ(encrypted.size(), 80); // a whole padding block follows
    // Only the first 64 bytes match the vector, because the vector has no padding block.
    EXPECT_EQ(encrypted.left(64).toHex(), cipher.toHex());
    EXPECT_EQ(ZTData::aes128CBC(encrypted, ZTData::kZTAESDecrypt, key, iv), plain);
}

TEST(ZTCryptoTest, FixedKeyComesFromSettings)
{
    const QByteArray data("fax page");
    const QByteArray encrypted = ZTData::aes128Encrypt(data);
    EXPECT_EQ(encrypted, ZTData::aes128EncryptWithKey(data, kFixedKey, kFixedIV));
    // With the IV left out, encryption must match an explicit kFixedIV, so the default IV does not
    // come from the key.
    EXPECT_EQ(ZTData::aes128EncryptWithKey(data, "seal-key"), ZTData::aes128EncryptWithKey(data, "seal-key", kFixedIV));

    ZTAppSettings::setValue(QStringLiteral("AESKey"), QStringLiteral("another-key-16b!"));
    EXPECT_NE(ZTData::aes128Encrypt(data), encrypted);
    EXPECT_EQ(ZTData::aes128Decrypt(ZTData::aes128Encrypt(data)), data);
    ZTAppSettings::setValue(QStringLiteral("AESKey"), kFixedKey);
    // Cipher text made before the setting changed still decrypts after the restore, which shows
    // the key is read from settings on each call.
    EXPECT_EQ(ZTData::aes128Decrypt(encrypted), data);
}

TEST(ZTCryptoTest, DecryptRejectsBadCipherText)
{
    const QByteArray encrypted = ZTData::aes128Encrypt(QByteArray(40, 'x'));
    // 40 bytes encrypt to 48; dropping one byte leaves 47, which is not a whole number of 16-byte
    // blocks.
    EXPECT_TRUE(ZTData::aes128Decrypt(encrypted.left(encrypted.size() - 1)).isNull());
    EXPECT_TRUE(ZTData::aes128Decrypt(QByteArray()).isNull());
    EXPECT_TRUE(ZTData::aes128Operation(encrypted, 2, kFixedKey, kFixedIV).isNull());
    // Under a wrong key the padding check fails or the bytes differ.
    const QByteArray wrong = ZTData::aes128DecryptWithKey(encrypted, "wrong", kFixedIV);
    EXPECT_NE(wrong, QByteArray(40, 'x'));

    const QByteArray empty = ZTData::aes128Encrypt(QByteArray());
    // Empty plain text still gets a full 16-byte padding block, and it decrypts to an empty array
    // that is not null, unlike a failure.
    EXPECT_EQ(empty.size(), 16);
    EXPECT_FALSE(ZTData::aes128Decrypt(empty).isNull());
    EXPECT_TRUE(ZTData::aes128Decrypt(empty).isEmpty());
}

// A damaged cipher text (a draft page, a stored password) must not leave its
// reason in this thread's OpenSSL error queue, where a later TLS failure on the
// same thread would be explained by it.
TEST(ZTCryptoTest, FailedDecryptionLeavesNoErrorBehind)
{
    const QByteArray encrypted = ZTData::aes128Encrypt(QByteArray(40, 'x'));
    const struct
    {
        const char *name;
        QByteArray cipher;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut inside a block", encrypted.left(encrypted.size() - 1)},
        {"one byte", QByteArray(1, 'x')},
        {"padding of zeros", QByteArray(32, '\0')},
    };
    // Clears errors left by earlier tests, so a non-zero code can only come from the case being
    // checked.
    ERR_clear_error();
    for (const auto &c : cases) {
        EXPECT_TRUE(ZTData::aes128Decrypt(c.cipher).isNull()) << c.name;
        EXPECT_EQ(ERR_peek_error(), 0ul) << c.name;
        // Clears the queue after each case, so a failure in one case is not blamed on the next.
        ERR_clear_error();
    }
    // A valid cipher text still decrypts after the failures, so no broken state is left behind.
    EXPECT_EQ(ZTData::aes128Decrypt(encrypted), QByteArray(40, 'x'));
}

TEST(ZTCryptoTest, TextFormIsBase64InCrLfLines)
{
    const QString text(48, u'a');
    const QString encrypted = ZTString::aes128Encrypt(text);
    // 48 UTF-8 bytes encrypt to 64 (48 plus a padding block), which is 88 Base64 characters, plus
    // one CRLF after the first 64 characters.
    ASSERT_EQ(encrypted.size(), 88 + 2);
    EXPECT_EQ(encrypted.mid(64, 2), "\r\n");
    EXPECT_EQ(QByteArray::fromBase64(encrypted.toLatin1()).size(), 64);
    EXPECT_EQ(ZTString::aes128Decrypt(encrypted), text);
    EXPECT_EQ(ZTString::aes128Decrypt(QString(encrypted).remove("\r\n")), text);
    // Decryption skips characters outside the Base64 alphabet, so spaces, LFs and '*' inserted
    // into the text do not change the result.
    EXPECT_EQ(ZTString::aes128Decrypt(QString(encrypted).insert(10, " \n*")), text);

    const QString unicode = QStringLiteral("密码 pass");
    EXPECT_EQ(ZTString::aes128DecryptWithKey(ZTString::aes128EncryptWithKey(unicode, "k", "iv"), "k", "iv"), unicode);
}

TEST(ZTCryptoTest, TextDecryptGivesEmptyOnBadInput)
{
    const QString encrypted = ZTString::aes128Encrypt("secret");
    const QString cases[] = {
        QString(), "", "!!!", "QUJD", encrypted.left(encrypted.size() - 4), encrypted.left(5),
        ZTString::aes128EncryptWithKey("secret", "other", kFixedIV),
        QString::fromLatin1(ZTData::aes128Encrypt("\xff\xfe").toBase64()), // not UTF-8 inside
    };
    for (const QString &c : cases) {
        const QString decrypted = ZTString::aes128Decrypt(c);
        // A wrong key can by chance yield valid padding, so the check only asks that the result is
        // not the secret.
        EXPECT_TRUE(decrypted.isEmpty() || decrypted != "secret") << qPrintable(c);
        // Unlike the byte-level calls, the text form reports every failure as an empty string that
        // is not null.
        EXPECT_FALSE(decrypted.isNull()) << qPrintable(c);
    }
    // "secret" gives one 16-byte block, which is 24 Base64 characters; dropping 4 leaves 20, which
    // decode to 15 bytes, not a whole block.
    EXPECT_EQ(ZTString::aes128Decrypt(encrypted.left(encrypted.size() - 4)), "");
}

TEST(ZTCryptoTest, ValueFormsAcceptOnlyNonEmptyStrings)
{
    EXPECT_EQ(ZTString::aes128DecryptValue(QVariant()), "");
    EXPECT_EQ(ZTString::aes128DecryptValue(42), "");
    EXPECT_EQ(ZTString::aes128DecryptValue(QString("")), "");
    EXPECT_EQ(ZTString::aes128EncryptValue(QVariant()), "");
    EXPECT_EQ(ZTString::aes128EncryptValue(7), "");
    const QString stored = ZTString::aes128EncryptValue(QStringLiteral("pw"));
    // A string value goes through the same path as aes128Encrypt, so a stored value can be
    // decrypted by either form.
    EXPECT_EQ(stored, ZTString::aes128Encrypt("pw"));
    EXPECT_EQ(ZTString::aes128DecryptValue(stored), "pw");
}

TEST(ZTCryptoTest, InteroperatesWithOpensslCommandLine)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl command line not installed";
    const struct
    {
        QString key;
        QString iv;
    } keys[] = {{kFixedKey, kFixedIV}, {"seal-1", kFixedIV}, {"", ""}};
    // 11 bytes with an embedded NUL, 0x01 and 0xff, repeated 37 times, give 407 bytes. That is not
    // a multiple of 16, so the padding is partial, and the NUL checks that nothing stops at a
    // C-string terminator.
    const QByteArray plain = QByteArray("G3 page\0\x01\xff", 11).repeated(37);
    for (const auto &k : keys) {
        const QStringList arguments{"enc", "-aes-128-cbc", "-K", keyHex(k.key), "-iv", keyHex(k.iv)};
        // Each key is checked both ways: ZTData encrypts and openssl decrypts, then openssl
        // encrypts and ZTData decrypts.
        EXPECT_EQ(runOpenssl(arguments + QStringList{"-d"}, ZTData::aes128EncryptWithKey(plain, k.key, k.iv)), plain)
            << qPrintable(k.key);
        EXPECT_EQ(ZTData::aes128DecryptWithKey(runOpenssl(arguments, plain), k.key, k.iv), plain) << qPrintable(k.key);
    }
    // openssl's Base64 lines end in LF alone.
    const QStringList base64Arguments{"enc", "-aes-128-cbc", "-a", "-K", keyHex(kFixedKey), "-iv", keyHex(kFixedIV)};
    const QString text = QStringLiteral("A longer text, so that its Base64 form takes more than one line.");
    EXPECT_EQ(ZTString::aes128Decrypt(QString::fromLatin1(runOpenssl(base64Arguments, text.toUtf8()))), text);
    // CRs are removed and a final LF is added, because openssl's Base64 reader expects
    // LF-terminated lines.
    EXPECT_EQ(runOpenssl(base64Arguments + QStringList{"-d"}, ZTString::aes128Encrypt(text).remove('\r').toLatin1() + "\n"),
              text.toUtf8());
}

TEST(ZTCryptoTest, HexTextToBytes)
{
    const struct
    {
        const char *hex;
        QByteArray bytes;
    } cases[] = {
        {"abc", QByteArray::fromHex("0abc")}, {"00ff10", QByteArray::fromHex("00ff10")},
        {"F", QByteArray("\x0f", 1)},         {"", QByteArray()},
        {"0g", QByteArray()},                 {"g", QByteArray()},
        {"12 34", QByteArray()},
    };
    // An odd-length string gets a leading zero ("abc" becomes 0a bc, "F" becomes 0f), and any
    // non-hex character, a space included, gives an empty array.
    for (const auto &c : cases)
        EXPECT_EQ(ZTString::convertHexStringToData(c.hex), c.bytes) << c.hex;
}

} // namespace

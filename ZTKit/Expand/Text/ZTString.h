#pragma once

#include <QByteArray>
#include <QString>

// Text helpers of the device protocol and of short user texts (numbers,
// names, file names). A null QString stands for "no value" where callers tell
// it from the empty text.
namespace ZTString {

// Encodings: no byte-order mark, no terminator.
QByteArray utf16LittleEndianData(const QString &text);
QByteArray gbkEndianData(const QString &text); // GB 18030
QByteArray utf8EndianData(const QString &text);

// Tag reader of server replies: the text between the first "<key>" and the
// last "</key>", tags matched ignoring case, the value keeping its own case.
// A missing tag and an empty value both give a null QString.
QString valueForKey(const QString &reply, const QString &key);

// Empty when location is outside the text or length is not positive; the
// length is clipped at the end of the text.
QString substringWithLoc(const QString &text, qsizetype location, qsizetype length);
QString getShortStringWithLength(const QString &text, qsizetype length);
// Two characters for an avatar: the last two of an all-Chinese name, else the
// first two; a null QString for the empty text.
QString getAbbreviatedString(const QString &text);

// Index of other in text ignoring case; -1 when missing or other is null.
qsizetype searchText(const QString &text, const QString &other);
bool containsText(const QString &text, const QString &other);
bool isLikeToString(const QString &text, const QString &other);

bool isChinese(const QString &text);
bool includeChinese(const QString &text);
// Mandarin in Latin letters without tone marks or spaces ("张三" -> "zhangsan").
QString getMandarinLatin(const QString &text);
QString pinyin(const QString &text);

bool isNumberText(const QString &text);
// Keeps only the characters found in allowed, in order.
QString filteringString(const QString &text, const QString &allowed);
QString hexCharacter(const QString &text);
QString filteringIsNotHexCharacter(const QString &text);
QString filteringIsNotNumericCharacter(const QString &text);
QString getPhoneNumber(const QString &text);
// Trims the given characters from both ends; inner ones stay.
QString removeCharacters(const QString &text, const QString &characters);
// A name that is safe as one path component: the characters * \ / " : ? | < >
// and control characters are removed everywhere; "." and ".." become empty.
QString removeInvalidFileNameCharacters(const QString &name);
// The text without control characters (CR, LF, NUL, ...); null stays null.
QString removeControlCharacters(const QString &text);

QString urlEncodedString(const QString &text);
// Null when the text holds an invalid escape or the bytes are not UTF-8.
QString urlDecodedString(const QString &text);

bool isVoidString(const QString &text);

// 0..15 for a hexadecimal digit, -1 for any other character.
int hexDigitValue(QChar c);

} // namespace ZTString

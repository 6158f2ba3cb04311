#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class MVTokenModel;
class ZTContactsPhoneModel;
using MVTokenModelPtr = std::shared_ptr<MVTokenModel>;
using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;

// One recipient of the compose page: a fax number (digits only), an optional
// name and, for a number taken from the address book, the contact's ID.
//
// Recipients travel as text: "(id:<contact>)" when linked, the name, then the
// number between "<" and ">"; several joined by ",". The token field turns
// that text into tokens and back.
class MVTokenModel
{
public:
    // Never null; an empty or digit-less text gives an invalid token.
    static MVTokenModelPtr tokenWithString(const QString &text);
    // The valid tokens of a ","-separated text; empty when none.
    static QList<MVTokenModelPtr> tokensWithString(const QString &text);

    // Empty for an invalid token; the text it came from, else rebuilt.
    static QString fullStringWithToken(const MVTokenModelPtr &token);
    // What the user edits: "name<number>" or the number; empty with neither.
    static QString stringWithToken(const MVTokenModelPtr &token);
    static QString fullStringWithTokens(const QList<MVTokenModelPtr> &tokens);
    // Null as soon as one token has no editing text.
    static QString stringWithTokens(const QList<MVTokenModelPtr> &tokens);
    static QString stringWithPhoneList(const QList<ZTContactsPhoneModelPtr> &phones);
    // The stored texts of every token of the list but `token` itself.
    static QString stringByDeleteToken(const MVTokenModelPtr &token, const QList<MVTokenModelPtr> &list);

    bool isValid() const { return !number.isEmpty(); }
    // The name when there are a name and a number, else the number.
    QString displayString() const;
    // The contact's numbers when it has any, else the token's own number.
    QStringList menuNumberList() const;

    QString recipient;
    QString number;
    QString string;
    qint64 contactId = 0;
    bool editing = false;
};

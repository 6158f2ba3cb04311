/*
 * Converts recipient text into MVTokenModel tokens and back. tokenWithString parses one recipient
 * written as "(id:N)name<number>", "name<number>" or bare text, keeps only the digits of the
 * number, and stores the original text in `string`; tokensWithString splits on "," and keeps the
 * valid results. The full-string builders return that stored text when it is present and otherwise
 * rebuild the same form, so a parsed token writes back exactly as it was read. stringWithToken
 * leaves the ID out and gives the text the user edits. menuNumberList looks the contact up in the
 * shared ZTDAO contacts map.
 */
#include "Compose/MVTokenModel.h"

#include "Database/ZTDAO.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

namespace {

const QString kIDPrefix = QStringLiteral("(id:");
const QChar kSeparator = QLatin1Char(',');

QString digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

} // namespace

MVTokenModelPtr MVTokenModel::tokenWithString(const QString &text)
{
    auto token = std::make_shared<MVTokenModel>();
    if (text.isEmpty())
        return token;
    // Only text with a "<" and a closing ">" is read as name and number; anything else is taken
    // whole as a number.
    if (text.contains(QLatin1Char('<')) && text.endsWith(QLatin1Char('>'))) {
        const QStringList pieces = text.split(QLatin1Char('<'));
        const QString head = pieces.first();
        // With more than one "<" only the first and last pieces are used, and the pieces between
        // them are dropped.
        QString tail = pieces.last();
        const qsizetype close = head.indexOf(QLatin1Char(')'));
        // Example: "(id:42)Sales<555-1234>" gives head "(id:42)Sales", close 6, idText "42" and
        // name "Sales", so the token is Sales, contact 42, number "5551234".
        if (head.startsWith(kIDPrefix) && close >= 0) {
            const QString idText = head.left(close).mid(kIDPrefix.size());
            const QString name = head.mid(close + 1);
            // A prefix with no name after it sets neither the name nor the ID, so the token stays
            // unlinked.
            if (!name.isEmpty()) {
                token->recipient = name;
                bool ok = false;
                const qint64 id = idText.toLongLong(&ok);
                // An ID that does not parse becomes 0, which the builders treat as unlinked.
                token->contactId = ok ? id : 0;
            }
        } else {
            // A head without a complete "(id:...)" prefix becomes the name as it stands, prefix
            // text included.
            token->recipient = head;
        }
        token->number = digitsOnly(tail.remove(QLatin1Char('>')));
    } else {
        token->number = digitsOnly(text);
    }
    // Kept verbatim so that fullStringWithToken gives back the text as typed.
    token->string = text;
    return token;
}

QList<MVTokenModelPtr> MVTokenModel::tokensWithString(const QString &text)
{
    QList<MVTokenModelPtr> tokens;
    if (text.isEmpty())
        return tokens;
    for (const QString &piece : text.split(kSeparator)) {
        MVTokenModelPtr token = tokenWithString(piece);
        // Pieces without a digit are dropped: "abc,5551234" yields one token.
        if (token->isValid())
            tokens.append(token);
    }
    return tokens;
}

QString MVTokenModel::fullStringWithToken(const MVTokenModelPtr &token)
{
    if (!token || !token->isValid())
        return {};
    if (!token->string.isEmpty())
        return token->string;
    QString text;
    // The ID is written only together with a name, the same case in which the parser reads it
    // back.
    if (token->contactId >= 1 && !token->recipient.isEmpty())
        text += kIDPrefix + QString::number(token->contactId) + QLatin1Char(')');
    if (!token->recipient.isEmpty())
        text += token->recipient;
    // Example: name "Sales" and number "5551234" with no ID rebuild as "Sales<5551234>"; a number
    // alone rebuilds as "5551234".
    if (!text.isEmpty())
        text += QLatin1Char('<') + token->number + QLatin1Char('>');
    else
        text = token->number;
    return text;
}

QString MVTokenModel::stringWithToken(const MVTokenModelPtr &token)
{
    // Empty only when both parts are empty; a name without a number still gives "name<>".
    if (!token || (token->recipient.isEmpty() && token->number.isEmpty()))
        return {};
    if (!token->recipient.isEmpty())
        return token->recipient + QLatin1Char('<') + token->number + QLatin1Char('>');
    return token->number;
}

QString MVTokenModel::fullStringWithTokens(const QList<MVTokenModelPtr> &tokens)
{
    QStringList parts;
    for (const MVTokenModelPtr &token : tokens)
        if (const QString text = fullStringWithToken(token); !text.isEmpty())
            parts.append(text);
    return parts.join(kSeparator);
}

QString MVTokenModel::stringWithTokens(const QList<MVTokenModelPtr> &tokens)
{
    QStringList parts;
    for (const MVTokenModelPtr &token : tokens) {
        const QString text = stringWithToken(token);
        // A single token without text empties the whole result, so callers get every token or
        // nothing; an empty list also gives empty text.
        if (text.isEmpty())
            return {};
        parts.append(text);
    }
    return parts.join(kSeparator);
}

QString MVTokenModel::stringWithPhoneList(const QList<ZTContactsPhoneModelPtr> &phones)
{
    QStringList parts;
    for (const ZTContactsPhoneModelPtr &phone : phones) {
        if (!phone)
            continue;
        QString item;
        if (phone->contactsID() > 0)
            item += kIDPrefix + QString::number(phone->contactsID()) + QLatin1Char(')');
        if (const QString name = phone->getContactsName(); !name.isEmpty())
            item += name;
        // A number that gives nothing leaves no item at all.
        if (phone->number().isEmpty())
            continue;
        item += QLatin1Char('<') + phone->number() + QLatin1Char('>');
        parts.append(item);
    }
    return parts.join(kSeparator);
}

QString MVTokenModel::stringByDeleteToken(const MVTokenModelPtr &token, const QList<MVTokenModelPtr> &list)
{
    QStringList parts;
    for (const MVTokenModelPtr &other : list)
        if (other && other != token)
            parts.append(other->string.isEmpty() ? fullStringWithToken(other) : other->string);
    return parts.join(kSeparator);
}

QString MVTokenModel::displayString() const
{
    if (!recipient.isEmpty() && !number.isEmpty())
        return recipient;
    return number;
}

QStringList MVTokenModel::menuNumberList() const
{
    if (contactId > 0) {
        const QMap<qint64, ZTContactsModelPtr> &contacts = ZTDAO::DAO().contactsMap();
        // QMap::value gives a null pointer for an unknown ID, which falls through to the token's
        // own number.
        if (const ZTContactsModelPtr contact = contacts.value(contactId)) {
            const QStringList numbers = contact->effectiveNumberList();
            if (!numbers.isEmpty())
                return numbers;
        }
    }
    return {number};
}

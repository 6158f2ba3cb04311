#include "Model/Contacts/ZTContactsImportParser.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Text/ZTCharsetConverter.h"
#include "Model/Contacts/ZTCSVParser.h"
#include "Model/Contacts/ZTVCardParser.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

bool containsVCardStart(const QString &line)
{
    return line.contains(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive);
}

bool isCardBoundary(const ZTVCardParser::Property &property, QLatin1String name)
{
    return property.name == name
        && property.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A contact worth storing holds something a user can recognise it by.
bool isUsable(const ZTImportedContact &contact)
{
    return !isBlank(contact.firstName) || !isBlank(contact.companyName) || !isBlank(contact.remarks)
        || !contact.phones.isEmpty();
}

// Bare vCard 2.1 parameters that say how the value is written, not what the
// number is.
bool isEncodingWord(QStringView word)
{
    static const QLatin1String kWords[] = {QLatin1String("QUOTED-PRINTABLE"), QLatin1String("BASE64"),
                                           QLatin1String("8BIT"), QLatin1String("7BIT")};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [word](QLatin1String known) { return word.compare(known, Qt::CaseInsensitive) == 0; });
}

// The number's label: every type it is given, in order and without repeats,
// joined by ","; from TYPE parameters (each may list several, vCard 3.0 /
// 4.0) and from bare vCard 2.1 parameters ("TEL;WORK;FAX:"). Never the number.
QString phoneLabel(const QStringList &parameters)
{
    QStringList types;
    const auto add = [&types](QStringView type) {
        type = type.trimmed();
        if (!type.isEmpty() && !types.contains(type, Qt::CaseInsensitive))
            types.append(type.toString());
    };
    for (const QString &parameter : parameters) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0) {
            if (!isEncodingWord(QStringView(parameter).trimmed()))
                add(parameter);
            continue;
        }
        if (QStringView(parameter).first(equals).trimmed().compare(u"TYPE", Qt::CaseInsensitive) != 0)
            continue;
        QStringView type = QStringView(parameter).sliced(equals + 1).trimmed();
        if (type.size() >= 2 && type.startsWith(u'"') && type.endsWith(u'"'))
            type = type.sliced(1, type.size() - 2);
        for (QStringView one : type.split(u','))
            add(one);
    }
    return types.join(u',');
}

// A label of the user's own ("item1.X-ABLabel:Night fax"); the address book's
// standard ones come wrapped ("_$!<HomeFax>!$_") and are unwrapped.
QString customLabel(const QString &value)
{
    QString label = ZTVCardParser::unescaped(value).trimmed();
    if (label.startsWith(QLatin1String("_$!<")) && label.endsWith(QLatin1String(">!$_")))
        label = label.sliced(4, label.size() - 8);
    return label;
}

// A number as written, or the number of a "tel:" URI (vCard 4.0) with its
// extension apart: "tel:+1-418-656-9254;ext=102" is the number
// +1-418-656-9254 with the extension 102.
struct TelephoneValue
{
    QString number;
    QString extension;
};

TelephoneValue telephoneValue(const QString &value)
{
    if (!value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        return {value, {}};
    const QStringList parts = value.sliced(4).split(u';');
    TelephoneValue telephone{QUrl::fromPercentEncoding(parts.constFirst().toUtf8()), {}};
    for (const QString &part : parts.sliced(1)) {
        if (part.startsWith(QLatin1String("ext="), Qt::CaseInsensitive))
            telephone.extension = QUrl::fromPercentEncoding(part.sliced(4).toUtf8());
    }
    return telephone;
}

QString companyFromOrganisation(const QString &value)
{
    QStringList parts = ZTVCardParser::unescapedComponents(value);
    parts.removeIf([](const QString &part) { return part.isEmpty(); });
    return parts.join(u' ');
}

// The name from the parts of N (family; given; additional; prefixes;
// suffixes) as address books show it: "Dr. John Quincy Public Jr." in
// English, Russian and Spanish; family name first otherwise.
QString nameFromParts(const QString &value, quint64 alikeLanguage)
{
    QStringList parts = ZTVCardParser::unescapedComponents(value);
    parts.resize(std::max<qsizetype>(parts.size(), 5));
    const QString &family = parts[0], &given = parts[1], &additional = parts[2], &prefix = parts[3],
                  &suffix = parts[4];
    const bool westernOrder = alikeLanguage == 1 || alikeLanguage == 6 || alikeLanguage == 7;
    // formatName keeps this order in the western languages and reverses it otherwise.
    return ZTContactsImportParser::formatName(westernOrder ? QStringList{prefix, given, additional, family, suffix}
                                                           : QStringList{suffix, additional, given, family, prefix},
                                              alikeLanguage);
}

// Builds the contacts of a vCard file property by property, so a huge file
// never holds more than the contacts themselves.
class VCardContactsBuilder
{
public:
    explicit VCardContactsBuilder(quint64 alikeLanguage) : m_language(alikeLanguage) {}

    bool add(const ZTVCardParser::Property &property)
    {
        if (m_first) {
            m_first = false;
            if (!containsVCardStart(property.line)) {
                m_result.error = ZTContactsImportError::NotVCard;
                return false;
            }
            return beginCard();
        }
        if (isCardBoundary(property, QLatin1String("BEGIN")))
            return finishCard() && beginCard();
        if (isCardBoundary(property, QLatin1String("END")))
            return finishCard();
        if (m_card)
            addToCard(property);
        return true;
    }

    ZTContactsImportResult finish()
    {
        if (m_result.isSuccess()) {
            if (m_first)
                m_result.error = ZTContactsImportError::NotVCard; // the text is empty
            else
                finishCard(); // a last card without its end line still counts
        }
        if (m_result.isSuccess() && m_result.contacts.isEmpty())
            m_result.error = ZTContactsImportError::NoContacts;
        if (!m_result.isSuccess())
            m_result.contacts.clear();
        return std::move(m_result);
    }

private:
    struct Card
    {
        ZTImportedContact contact;
        QStringList phoneGroups;             // the group of each number, "" for none
        QHash<QString, QString> groupLabels; // upper-cased group -> the user's label
        QString formattedName;               // FN; null when the card has none
        QString structuredName;              // the name built from N; null without N
    };

    bool beginCard()
    {
        m_card.emplace();
        m_card->contact.firstName = QStringLiteral("");
        return count(1);
    }

    bool finishCard()
    {
        if (!m_card)
            return m_result.isSuccess();
        Card card = *std::exchange(m_card, std::nullopt);
        ZTImportedContact &contact = card.contact;
        for (qsizetype i = 0; i < contact.phones.size(); ++i) {
            const QString label = card.groupLabels.value(card.phoneGroups[i].toUpper());
            if (!label.isEmpty())
                contact.phones[i].tagName = label;
        }
        // Address books write a company's own card with its name as FN and
        // an empty N; the company is its name then, not also a person's.
        const bool companyCard = isBlank(card.structuredName) && !isBlank(contact.companyName)
            && card.formattedName.trimmed() == contact.companyName.trimmed();
        if (!isBlank(card.formattedName) && !companyCard)
            contact.firstName = card.formattedName.trimmed();
        else if (!card.structuredName.isNull())
            contact.firstName = card.structuredName;
        if (isUsable(contact))
            m_result.contacts.append(std::move(contact));
        return m_result.isSuccess();
    }

    void addToCard(const ZTVCardParser::Property &property)
    {
        if (property.value.isNull())
            return;
        const QString value = ZTVCardParser::decodedValue(property);
        ZTImportedContact &contact = m_card->contact;
        if (property.name == u"TEL") {
            const TelephoneValue telephone = telephoneValue(value);
            if (isBlank(telephone.number) || !count(1))
                return;
            QString label = phoneLabel(property.parameters);
            if (!telephone.extension.isEmpty())
                label = (label.isEmpty() ? QString() : label + u' ') + QStringLiteral("ext. ") + telephone.extension;
            contact.phones.append({telephone.number, label});
            m_card->phoneGroups.append(property.group);
        } else if (property.name == u"X-ABLABEL" && !property.group.isEmpty()) {
            const QString label = customLabel(value);
            if (!label.isEmpty() && !m_card->groupLabels.contains(property.group.toUpper()))
                m_card->groupLabels.insert(property.group.toUpper(), label);
        } else if (property.name == u"ORG" && contact.companyName.isNull()) {
            contact.companyName = companyFromOrganisation(value);
        } else if (property.name == u"FN" && m_card->formattedName.isNull()) {
            m_card->formattedName = ZTVCardParser::unescaped(value);
        } else if (property.name == u"N" && m_card->structuredName.isNull()) {
            m_card->structuredName = nameFromParts(value, m_language);
        } else if (property.name == u"NOTE" && contact.remarks.isNull()) {
            contact.remarks = ZTVCardParser::unescaped(value);
        }
    }

    bool count(qsizetype entries)
    {
        m_entries += entries;
        if (m_entries > ZTContactsImportParser::kMaxEntries)
            m_result.error = ZTContactsImportError::TooManyEntries;
        return m_result.isSuccess();
    }

    quint64 m_language;
    ZTContactsImportResult m_result;
    std::optional<Card> m_card;
    bool m_first = true;
    qsizetype m_entries = 0;
};

bool isNumberHeader(const QString &header)
{
    static const QLatin1String kWords[] = {QLatin1String("Fax"), QLatin1String("Phone"), QLatin1String("Mobile")};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&header](QLatin1String word) { return header.contains(word, Qt::CaseInsensitive); });
}

// Web address books give each number two columns, "Phone 1 - Type" (or
// "- Label") and "Phone 1 - Value"; a cell holding several values separates
// them with " ::: ".
const QRegularExpression &pairedHeader()
{
    static const QRegularExpression expression(QStringLiteral("^(.*\\S)\\s+-\\s+(Type|Label|Value)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

// Where a CSV row's numbers are: a column of numbers labelled with its
// header, or a value column labelled by the cells of its type column.
struct NumberColumn
{
    QString header;
    qsizetype typeColumn = -1;
};

QList<NumberColumn> numberColumns(const QStringList &header)
{
    // The type column of each value column's prefix ("Phone 1").
    QHash<QString, qsizetype> typeColumns;
    QSet<QString> valuePrefixes;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QRegularExpressionMatch match = pairedHeader().match(header[i]);
        if (!match.hasMatch())
            continue;
        const QString prefix = match.captured(1).toLower();
        if (match.captured(2).compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
            valuePrefixes.insert(prefix);
        else if (!typeColumns.contains(prefix))
            typeColumns.insert(prefix, i);
    }

    QList<NumberColumn> columns;
    QStringList seen;
    for (const QString &column : header) {
        if (!isNumberHeader(column) || seen.contains(column))
            continue;
        seen.append(column);
        const QRegularExpressionMatch match = pairedHeader().match(column);
        const QString prefix = match.hasMatch() ? match.captured(1).toLower() : QString();
        if (match.hasMatch() && valuePrefixes.contains(prefix) && typeColumns.contains(prefix)) {
            // A type column is no number; its value column is, labelled by it.
            if (match.captured(2).compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
                columns.append({column, typeColumns.value(prefix)});
            continue;
        }
        columns.append({column, -1});
    }
    return columns;
}

QString typeCellLabel(QString type)
{
    type = type.trimmed();
    if (type.startsWith(QLatin1String("* "))) // the primary number
        type = type.sliced(2).trimmed();
    return type;
}

void appendNumbers(ZTImportedContact &contact, const QString &cell, const QString &typeCell, bool labelledByCell,
                   const QString &header)
{
    const QString separator = QStringLiteral(" ::: ");
    const QStringList numbers = cell.split(separator);
    const QStringList types = typeCell.split(separator);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (isBlank(numbers[i]))
            continue;
        QString label = header;
        if (labelledByCell)
            label = typeCellLabel(types.size() == numbers.size() ? types[i] : typeCell);
        contact.phones.append({numbers[i], label});
    }
}

bool isCompanyHeader(const QString &lowerText)
{
    static const QRegularExpression organisation(QStringLiteral("^organi[sz]ation( \\d+)?( - name| name)?$"));
    return lowerText == QLatin1String("company") || organisation.match(lowerText).hasMatch();
}

} // namespace

QString ZTContactsImportParser::decodeText(const QByteArray &data)
{
    // A byte-order mark names the encoding (UTF-16BE among them).
    QString text = ZTCharsetConverter::decodeMarkedText(data);
    if (text.isNull())
        text = ZTData::utf8EndianString(data);
    if (text.isNull())
        text = ZTData::gbkEndianString(data);
    if (text.isNull())
        text = ZTData::utf16LittleEndianString(data);
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    return text.isNull() ? QStringLiteral("") : text;
}

ZTContactsImportResult ZTContactsImportParser::contactsFromVCard(const QByteArray &data, quint64 alikeLanguage)
{
    return contactsFromVCardText(decodeText(data), alikeLanguage);
}

ZTContactsImportResult ZTContactsImportParser::contactsFromCSV(const QByteArray &data, quint64 alikeLanguage)
{
    return contactsFromCSVText(decodeText(data), alikeLanguage);
}

ZTContactsImportResult ZTContactsImportParser::contactsFromVCardText(QStringView text, quint64 alikeLanguage)
{
    VCardContactsBuilder builder(alikeLanguage);
    ZTVCardParser::scan(text, [&builder](const ZTVCardParser::Property &property) { return builder.add(property); });
    return builder.finish();
}

ZTContactsImportResult ZTContactsImportParser::contactsFromCSVText(QStringView text, quint64 alikeLanguage)
{
    ZTContactsImportResult result;
    bool haveHeader = false;
    QStringList header;
    // Each lower-cased header names the header text it was filed under (a
    // later header wins); lookups then go by that text.
    QHash<QString, QString> headerByLowerText;
    QString companyHeader;
    QList<NumberColumn> numbers;
    qsizetype entries = 0;

    auto value = [&](const QStringList &row, QLatin1String lowerText) {
        const auto found = headerByLowerText.constFind(lowerText);
        return found == headerByLowerText.cend() ? QStringLiteral("") : ZTCSVParser::csvRow(row, header, *found);
    };

    const auto handleRow = [&](QStringList &&row) {
        if (!haveHeader) {
            haveHeader = true;
            header = std::move(row);
            for (const QString &column : std::as_const(header)) {
                headerByLowerText.insert(column.toLower(), column);
                if (companyHeader.isNull() && isCompanyHeader(column.toLower()))
                    companyHeader = column;
            }
            // "company" itself wins over an organisation column.
            companyHeader = headerByLowerText.value(QStringLiteral("company"), companyHeader);
            numbers = numberColumns(header);
            return true;
        }

        ZTImportedContact contact;
        contact.firstName = value(row, QLatin1String("name"));
        if (contact.firstName.isEmpty())
            contact.firstName = formatName({value(row, QLatin1String("first name")),
                                            value(row, QLatin1String("middle name")),
                                            value(row, QLatin1String("last name"))},
                                           alikeLanguage);
        contact.companyName =
            companyHeader.isNull() ? QStringLiteral("") : ZTCSVParser::csvRow(row, header, companyHeader);
        contact.remarks = value(row, QLatin1String("remark"));
        for (const NumberColumn &column : std::as_const(numbers)) {
            const QString typeCell = column.typeColumn >= 0 ? row.value(column.typeColumn) : QString();
            appendNumbers(contact, ZTCSVParser::csvRow(row, header, column.header), typeCell,
                          column.typeColumn >= 0, column.header);
        }
        // An empty line, or a row of empty cells, is no contact.
        if (!isUsable(contact))
            return true;

        entries += 1 + contact.phones.size();
        if (entries > kMaxEntries) {
            result = ZTContactsImportResult::failure(ZTContactsImportError::TooManyEntries);
            return false;
        }
        result.contacts.append(std::move(contact));
        return true;
    };
    ZTCSVParser::scan(text, handleRow, ZTCSVParser::detectSeparator(text));
    if (result.isSuccess() && result.contacts.isEmpty())
        result.error = ZTContactsImportError::NoContacts;
    return result;
}

QString ZTContactsImportParser::formatName(const QStringList &parts, quint64 alikeLanguage)
{
    const bool givenNameFirst = alikeLanguage == 1 || alikeLanguage == 6 || alikeLanguage == 7;
    QStringList ordered = parts;
    if (!givenNameFirst)
        std::reverse(ordered.begin(), ordered.end());
    ordered.removeIf([](const QString &part) { return part.isEmpty(); });
    const QString name = ordered.join(givenNameFirst ? QStringLiteral(" ") : QString());
    return name.isNull() ? QStringLiteral("") : name;
}

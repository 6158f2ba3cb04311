#include "Model/Contacts/ZTContactsImportParser.h"

#include "Expand/Data/ZTData.h"
#include "Model/Contacts/ZTCSVParser.h"
#include "Model/Contacts/ZTVCardParser.h"

#include <QHash>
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

// The number's label: its TYPE parameter (quotes removed), else its first
// parameter as written. Never the number itself.
QString phoneLabel(const QStringList &parameters)
{
    for (const QString &parameter : parameters) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals < 0 || QStringView(parameter).first(equals).trimmed().compare(u"TYPE", Qt::CaseInsensitive) != 0)
            continue;
        QString type = parameter.sliced(equals + 1);
        if (type.size() >= 2 && type.startsWith(u'"') && type.endsWith(u'"'))
            type = type.sliced(1, type.size() - 2);
        return type;
    }
    return parameters.value(0);
}

QString companyFromOrganisation(const QString &value)
{
    if (!value.contains(u';'))
        return value;
    QStringList parts = value.split(u';', Qt::SkipEmptyParts);
    return parts.join(u' ');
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
        if (!m_result.isSuccess())
            m_result.contacts.clear();
        return std::move(m_result);
    }

private:
    bool beginCard()
    {
        m_card.emplace();
        m_card->firstName = QStringLiteral("");
        m_haveName = false;
        return count(1);
    }

    bool finishCard()
    {
        if (m_card)
            m_result.contacts.append(*std::exchange(m_card, std::nullopt));
        return m_result.isSuccess();
    }

    void addToCard(const ZTVCardParser::Property &property)
    {
        if (property.value.isNull())
            return;
        if (property.name == u"TEL") {
            // A TEL line without parameters is not imported.
            if (property.parameters.isEmpty())
                return;
            QString number = property.line.sliced(property.line.lastIndexOf(u':') + 1);
            if (number.isEmpty() || !count(1))
                return;
            m_card->phones.append({std::move(number), phoneLabel(property.parameters)});
        } else if (property.name == u"ORG" && m_card->companyName.isNull()) {
            m_card->companyName = companyFromOrganisation(property.value);
        } else if (property.name == u"N" && !m_haveName) {
            QStringList parts = property.value.split(u';');
            std::reverse(parts.begin(), parts.end());
            m_card->firstName = ZTContactsImportParser::formatName(parts, m_language);
            m_haveName = true;
        } else if (property.name == u"NOTE" && m_card->remarks.isNull()) {
            m_card->remarks = property.value;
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
    std::optional<ZTImportedContact> m_card;
    bool m_first = true;
    bool m_haveName = false;
    qsizetype m_entries = 0;
};

bool isNumberHeader(const QString &header)
{
    static const QLatin1String kWords[] = {QLatin1String("Fax"), QLatin1String("Phone"), QLatin1String("Mobile")};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&header](QLatin1String word) { return header.contains(word, Qt::CaseInsensitive); });
}

} // namespace

QString ZTContactsImportParser::decodeText(const QByteArray &data)
{
    QString text = ZTData::utf8EndianString(data);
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
    QStringList numberColumns;
    qsizetype entries = 0;

    auto value = [&](const QStringList &row, QLatin1String lowerText) {
        const auto found = headerByLowerText.constFind(lowerText);
        return found == headerByLowerText.cend() ? QStringLiteral("") : ZTCSVParser::csvRow(row, header, *found);
    };

    ZTCSVParser::scan(text, [&](QStringList &&row) {
        if (!haveHeader) {
            haveHeader = true;
            header = std::move(row);
            for (const QString &column : std::as_const(header)) {
                headerByLowerText.insert(column.toLower(), column);
                if (isNumberHeader(column) && !numberColumns.contains(column))
                    numberColumns.append(column);
            }
            return true;
        }

        ZTImportedContact contact;
        contact.firstName = value(row, QLatin1String("name"));
        if (contact.firstName.isEmpty())
            contact.firstName = formatName({value(row, QLatin1String("first name")), value(row, QLatin1String("last name"))},
                                           alikeLanguage);
        contact.companyName = value(row, QLatin1String("company"));
        contact.remarks = value(row, QLatin1String("remark"));
        for (const QString &column : std::as_const(numberColumns)) {
            QString number = ZTCSVParser::csvRow(row, header, column);
            if (!number.trimmed().isEmpty())
                contact.phones.append({std::move(number), column});
        }

        entries += 1 + contact.phones.size();
        if (entries > kMaxEntries) {
            result = ZTContactsImportResult::failure(ZTContactsImportError::TooManyEntries);
            return false;
        }
        result.contacts.append(std::move(contact));
        return true;
    });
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

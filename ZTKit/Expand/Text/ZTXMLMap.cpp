/*
 * Builds flat tag text from key-value pairs. ZTXMLMap keeps values in m_dict and key order in
 * m_keyList. string() writes one "<key>value</key>" per listed key in that order. The typed
 * setters store each value's text form. ZTDictionary::xml does the same for a QVariantMap in the
 * map's own key order. Both paths go through appendTag, which escapes "<" and ">" in keys and
 * values.
 */
#include "Expand/Text/ZTXMLMap.h"

#include "Expand/Text/ZTTextValue.h"

#include <QLocale>

namespace {

QString escaped(QString text)
{
    return text.replace(QLatin1Char('<'), QLatin1String("&lt")).replace(QLatin1Char('>'), QLatin1String("&gt"));
}

// Text as it is; numbers as their shortest decimal form (3, 1.5); anything
// else as the empty text.
QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest form that reads back as the same double, so 0.1 gives "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        // A bool stored as a QVariant writes "1" or "0", while setBoolValue stores the text "true"
        // or "false".
        return ZTDigitStringFromBool(value.toBool());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return ZTStringFromInteger(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return ZTStringFromUnsignedInteger(value.toULongLong());
    default:
        return QString();
    }
}

void appendTag(QString &text, const QString &key, const QVariant &value)
{
    const QString tag = escaped(key);
    text += QLatin1Char('<') + tag + QLatin1Char('>') + escaped(valueText(value)) + QLatin1String("</") + tag
            + QLatin1Char('>');
}

} // namespace

void ZTXMLMap::ztSetValue(const QVariant &value, const QString &key)
{
    // Setting a key again moves it to the end of the order. An invalid value drops the stored
    // value but keeps the key listed, so string() writes it as an empty tag.
    m_keyList.removeOne(key);
    m_keyList.append(key);
    if (value.isValid())
        m_dict.insert(key, value);
    else
        m_dict.remove(key);
}

QVariant ZTXMLMap::ztValueForKey(const QString &key) const
{
    return m_dict.value(key);
}

void ZTXMLMap::setString(const QString &value, const QString &key)
{
    ztSetValue(value.isNull() ? QVariant() : QVariant(value), key);
}

void ZTXMLMap::setIntegerValue(qint64 value, const QString &key)
{
    ztSetValue(ZTStringFromInteger(value), key);
}

void ZTXMLMap::setUIntegerValue(quint64 value, const QString &key)
{
    ztSetValue(ZTStringFromUnsignedInteger(value), key);
}

void ZTXMLMap::setBoolValue(bool value, const QString &key)
{
    ztSetValue(ZTStringFromBool(value), key);
}

void ZTXMLMap::setFloatValue(double value, const QString &key)
{
    ztSetValue(ZTStringFromFloat(value), key);
}

QString ZTXMLMap::string() const
{
    QString text;
    for (const QString &key : m_keyList)
        appendTag(text, key, m_dict.value(key));
    return text;
}

QString ZTXMLFromObject(const QVariant &object)
{
    // A variant that is not a map converts to an empty map and gives empty text.
    return ZTDictionary::xml(object.toMap());
}

namespace ZTDictionary {

QString xml(const QVariantMap &map)
{
    QString text;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        appendTag(text, it.key(), it.value());
    return text;
}

} // namespace ZTDictionary

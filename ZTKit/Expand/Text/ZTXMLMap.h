#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Ordered tag-to-value map of command bodies: renders "<TAG>value</TAG>" runs
// in the order of each tag's latest setting, with "<" and ">" of tags and
// values escaped as the servers expect ("&lt", "&gt", no semicolon).
class ZTXMLMap
{
public:
    static ZTXMLMap map() { return ZTXMLMap(); }

    // Moves the tag to the end of the order; an invalid value keeps the tag,
    // which then renders empty.
    void ztSetValue(const QVariant &value, const QString &key);
    QVariant ztValueForKey(const QString &key) const;

    void setString(const QString &value, const QString &key);
    void setIntegerValue(qint64 value, const QString &key);
    void setUIntegerValue(quint64 value, const QString &key);
    void setBoolValue(bool value, const QString &key);
    void setFloatValue(double value, const QString &key);

    QString string() const;

    const QStringList &keyList() const { return m_keyList; }
    const QHash<QString, QVariant> &dict() const { return m_dict; }

private:
    QStringList m_keyList;
    QHash<QString, QVariant> m_dict;
};

// The same rendering over a map's entries, in the map's key order.
QString ZTXMLFromObject(const QVariant &object);
namespace ZTDictionary {
QString xml(const QVariantMap &map);
}

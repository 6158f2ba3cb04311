#pragma once

#include <QString>
#include <QtGlobal>

#include "Expand/Text/ZTXMLMap.h"

// The body of a settings command: "ACTION" first, then the tags in the order
// they are set. Every text is stripped of control characters before the map
// escapes it, so a pasted CR or LF never lands in a server's configuration.
class ZTSettingBody
{
public:
    explicit ZTSettingBody(const QString &action);

    void setText(const char *tag, const QString &value);
    void setInteger(const char *tag, qint64 value);
    QString string() const;

    // The text without C0/C1 control characters; null stays null.
    static QString configurationText(const QString &value);

private:
    ZTXMLMap m_map;
};

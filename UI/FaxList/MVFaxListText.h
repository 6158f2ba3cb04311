#pragma once

#include <QString>

// Texts of the fax lists that come from servers and fax machines.
namespace MVFaxListText {

// A tool tip that shows the text as it stands: Qt would read a text that
// looks like markup as rich text, so it goes in escaped, as one paragraph
// that keeps its spaces and line breaks. Empty for an empty text.
inline QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

} // namespace MVFaxListText

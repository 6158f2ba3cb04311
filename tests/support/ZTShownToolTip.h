#pragma once

#include <QString>
#include <QTextDocument>

// The text a tool tip shows, read as Qt reads it: rich text when it looks
// like markup, else as it stands. A markup nickname that would show a
// picture reads back as an object character, not as the nickname.
inline QString ZTShownToolTip(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

/*
 * Escapes outside text into a space-preserving HTML paragraph, so tool tips always show it as
 * plain text.
 */
#include "Base/ZTPlainToolTip.h"

#include <QWidget>

namespace ZTPlainToolTip {

QString text(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(plain.toHtmlEscaped());
}

void set(QWidget *widget, const QString &plain)
{
    if (!widget)
        return;
    widget->setToolTip(text(plain));
    // Screen readers get the raw text, not the markup.
    widget->setAccessibleDescription(plain);
}

} // namespace ZTPlainToolTip

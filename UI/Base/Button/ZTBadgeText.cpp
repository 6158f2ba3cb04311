/*
 * Formats and shows badges: 1200 with cap 999 reads "999+" and 999 reads "999"; hiding needs only
 * a non-null badge, showing also needs a parent.
 */
#include "Base/Button/ZTBadgeText.h"

#include <QWidget>

QString ZTBadgeText(qint64 number, qint64 maxNumber)
{
    if (number > maxNumber)
        return QStringLiteral("%1+").arg(maxNumber);
    return QString::number(number);
}

void ZTSetBadgeShown(QWidget *badge, bool shown)
{
    if (!badge || (shown && !badge->parentWidget()))
        return;
    badge->setVisible(shown);
}

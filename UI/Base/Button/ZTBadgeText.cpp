#include "Base/Button/ZTBadgeText.h"

QString ZTBadgeText(qint64 number, qint64 maxNumber)
{
    if (number > maxNumber)
        return QStringLiteral("%1+").arg(maxNumber);
    return QString::number(number);
}

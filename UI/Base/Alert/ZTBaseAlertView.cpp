/*
 * Supplies the older screens' fixed colours: a black dim at alpha 51 (20%) in both modes, and a
 * white box or a dark box with a lighter border.
 */
#include "Base/Alert/ZTBaseAlertView.h"

#include "Base/ZTColorFunctions.h"

ZTBaseAlertView::ZTBaseAlertView(QWidget *parent)
    : ZTDimOverlay(parent)
{
}

QColor ZTBaseAlertView::dimColor(bool) const
{
    return QColor(0, 0, 0, 51);
}

QColor ZTBaseAlertView::boxColor(bool dark) const
{
    return dark ? ZTColorWithHex(0x222222) : QColor(Qt::white);
}

QColor ZTBaseAlertView::boxBorderColor(bool dark) const
{
    return dark ? ZTColorWithHex(0x4A4A4A) : QColor(Qt::white);
}

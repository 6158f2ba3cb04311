#include "Base/ZTSwitch.h"

ZTSwitch::ZTSwitch(QWidget *parent)
    : ZTButton(parent)
{
    setImagePosition(ImageOnly);
    setImageScaling(ScaleAxesIndependently);
    setCanRepeatedSelection(true);
    setImage(ZTIconNamed(QStringLiteral("UISwitch_off")), ZTButtonStateNormal);
    setImage(ZTIconNamed(QStringLiteral("UISwitch_on")), ZTButtonStateSelected);
    setImage(ZTIconNamed(QStringLiteral("UISwitch_high")), ZTButtonStatePressed);
}

void ZTSwitch::released(bool inside)
{
    if (!isEnabled())
        return;
    if (inside)
        setSelected(!isSelected());
    ZTButton::released(inside);
}

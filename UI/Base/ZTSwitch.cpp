/*
 * Sets up a button as an image-only switch. An appearance observer keeps the off picture fitting
 * light or dark, and the on and pressed pictures stay fixed. A release inside toggles the
 * selection before the base button handles the release.
 */
#include "Base/ZTSwitch.h"

#include "Appearance/KKAppearanceManager.h"

ZTSwitch::ZTSwitch(QWidget *parent)
    : ZTButton(parent)
{
    setImagePosition(ImageOnly);
    setImageScaling(ScaleAxesIndependently);
    setCanRepeatedSelection(true);
    // The light track would glare on a dark page: dark has its own.
    KKAppearanceManager::shared()->addObserver(this, [this](bool light) {
        setImage(ZTIconNamed(light ? QStringLiteral("UISwitch_off") : QStringLiteral("UISwitch_off_dark")),
                 ZTButtonStateNormal);
    });
    setImage(ZTIconNamed(QStringLiteral("UISwitch_on")), ZTButtonStateSelected);
    setImage(ZTIconNamed(QStringLiteral("UISwitch_high")), ZTButtonStatePressed);
}

void ZTSwitch::released(bool inside)
{
    // A disabled switch drops the release entirely, so the base button gets no release either.
    if (!isEnabled())
        return;
    if (inside)
        setSelected(!isSelected());
    ZTButton::released(inside);
}

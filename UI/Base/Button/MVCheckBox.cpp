/*
 * A checkable MVButton with a 14-pixel icon left of its title; when checked, MVButton paints the
 * icon's On variant.
 */
#include "Base/Button/MVCheckBox.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKIndicatorOutline.h"

MVCheckBox::MVCheckBox(QWidget *parent)
    : MVButton(parent)
{
    setCheckable(true);
    setImagePosition(ImageLeft);
    setIconSize(QSize(14, 14));
    // Repeated so the check box icon gets set, which the base constructor's call cannot do.
    updateAppearance();
}

QString MVCheckBox::uncheckedImageName(bool light)
{
    return light ? QStringLiteral("base_check_box_unselect") : QStringLiteral("base_check_box_unselect_dark");
}

void MVCheckBox::updateAppearance()
{
    MVButton::updateAppearance();
    // The empty box's edge follows the outline rule of every check box.
    setIcon(KKIndicatorOutline::icon(uncheckedImageName(KKIsLightAppearance()), QStringLiteral("base_check_box_selected"),
                                     QSize(14, 14)));
}

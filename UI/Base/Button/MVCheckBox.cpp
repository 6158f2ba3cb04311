#include "Base/Button/MVCheckBox.h"

#include "Appearance/KKAppearanceManager.h"

MVCheckBox::MVCheckBox(QWidget *parent)
    : MVButton(parent)
{
    setCheckable(true);
    setImagePosition(ImageLeft);
    setIconSize(QSize(14, 14));
    updateAppearance();
}

QString MVCheckBox::uncheckedImageName(bool light)
{
    return light ? QStringLiteral("base_check_box_unselect") : QStringLiteral("base_check_box_unselect_dark");
}

void MVCheckBox::updateAppearance()
{
    MVButton::updateAppearance();
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/%1.svg").arg(uncheckedImageName(KKIsLightAppearance())), QSize(),
                 QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/images/base_check_box_selected.svg"), QSize(), QIcon::Normal, QIcon::On);
    setIcon(icon);
}

#include "Base/Button/MVCheckBox.h"

MVCheckBox::MVCheckBox(QWidget *parent)
    : MVButton(parent)
{
    setCheckable(true);
    setImagePosition(ImageLeft);
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/base_check_box_unselect.svg"), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/images/base_check_box_selected.svg"), QSize(), QIcon::Normal, QIcon::On);
    setIcon(icon);
    setIconSize(QSize(14, 14));
}

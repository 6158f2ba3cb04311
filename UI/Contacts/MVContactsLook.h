#pragma once

#include "Model/Contacts/ZTContactsModel.h"

#include <QFont>
#include <QString>

class QLabel;
class QWidget;
class ZTProfilePicBtn;

// The small look helpers the contacts screens share.
class MVContactsLook
{
public:
    // The system font at a pixel size.
    static QFont font(int pixelSize);
    // The label colour of the appearance at an alpha.
    static void setTextColor(QLabel *label, double alpha = 1.0);
    static void setTextColor(QWidget *widget, const QColor &color);
    static void setBackgroundColor(QWidget *widget, const QColor &color);
    // The appearance's placeholder colour (4.5:1 on the editor's white or
    // near-black ground) and a focus ring of 3:1 on it.
    static QColor placeholderColor();
    static QColor focusRingColor();
    // The contact's own picture; else with `initials` its initials on their
    // colour; else (or without a name) the default picture.
    static void showPhoto(ZTProfilePicBtn *button, const ZTContactsModelPtr &contact, bool initials);
    static QPixmap imageNamed(const QString &name, QSize size);
};

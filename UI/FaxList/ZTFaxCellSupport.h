#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>

class QMenu;
class QWidget;
class ZTImageView;
class ZTLabel;

// Small pieces the older fax rows share.
namespace ZTFaxCellSupport {

// A plain-text label (server texts are never markup) in the system font of that size.
ZTLabel *makeLabel(QWidget *parent, int pixelSize, bool bold = false);
// A picture of our artwork, tinted when a colour is given.
QPixmap image(const QString &name, const QColor &tint = QColor());
ZTImageView *makeImageView(QWidget *parent, const QString &name = QString());
// Shows the named picture, or nothing for an empty name.
void setImage(ZTImageView *view, const QString &name);
// Posts the request synchronously with the fax as object.
void post(const QString &name, const ZTFaxModelPtr &fax);
// A menu item titled with the key's text, run on `context` (the row).
void addItem(QMenu *menu, const QString &titleKey, QObject *context, std::function<void()> action,
             bool enabled = true);
// The label sized to its text (its height kept), at most `maxWidth` wide.
void sizeToFit(ZTLabel *label, int maxWidth = 10000);

} // namespace ZTFaxCellSupport

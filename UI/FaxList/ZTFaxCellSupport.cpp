/*
 * Free helpers the older fax rows share to build plain labels and image views, load named or
 * tinted pictures, post notices with a fax attached and add localized menu items, so each row
 * wires these the same way.
 */
#include "FaxList/ZTFaxCellSupport.h"

#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"

#include <QAction>
#include <QMenu>

namespace ZTFaxCellSupport {

ZTLabel *makeLabel(QWidget *parent, int pixelSize, bool bold)
{
    auto *label = new ZTLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // Mouse events pass through to the row beneath, so clicks and the context menu reach the cell.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QPixmap image(const QString &name, const QColor &tint)
{
    // An empty name gives a null pixmap; setImage pairs that with hiding the view.
    if (name.isEmpty())
        return {};
    // The default QColor() is invalid, so no colour given means the untinted picture.
    if (!tint.isValid())
        return ZTImageView::imageNamed(name);
    return QPixmap::fromImage(ZTImage::imageNamed(name, tint).image());
}

ZTImageView *makeImageView(QWidget *parent, const QString &name)
{
    auto *view = new ZTImageView(image(name), parent);
    view->setScalesToFill(true);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

void setImage(ZTImageView *view, const QString &name)
{
    view->setImage(image(name));
    view->setVisible(!name.isEmpty());
}

void post(const QString &name, const ZTFaxModelPtr &fax)
{
    ZTObject::postNotificationName(name, QVariant::fromValue(fax));
}

void addItem(QMenu *menu, const QString &titleKey, QObject *context, std::function<void()> action, bool enabled)
{
    QAction *item = menu->addAction(ZTLocalizedString(titleKey));
    item->setData(titleKey);
    item->setEnabled(enabled);
    // The context object bounds the connection, so the action stops being reachable once the row
    // is destroyed.
    QObject::connect(item, &QAction::triggered, context, [action = std::move(action)] { action(); });
}

void sizeToFit(ZTLabel *label, int maxWidth)
{
    // Two pixels are added to the text's width; for example, text 120 wide with maxWidth 100 gives
    // 100. A label that already has a height keeps it, otherwise it takes its size hint's height.
    const int width = std::min(maxWidth, label->fontMetrics().horizontalAdvance(label->text()) + 2);
    label->resize(width, label->height() > 0 ? label->height() : label->sizeHint().height());
}

} // namespace ZTFaxCellSupport

/*
 * Paints one adjust thumbnail tile. It shows a white picture frame, 80×100 for size type 0 and
 * 80×80 otherwise, with a title below it. A spinner stays visible while no thumbnail is set. Each
 * setter stores its value and repaints. paintEvent centres the spinner on the frame, draws the
 * fitted thumbnail, the border and the title, and uses the accent colour for the border and a
 * title pill when the tile is selected. The tile also repaints on appearance changes.
 */
#include "PageEditor/ZTAdjustThumbItem.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"

#include <QPainter>
#include <QPainterPath>

ZTAdjustThumbItem::ZTAdjustThumbItem(QWidget *parent)
    : ZTEditorCollectionItem(parent)
{
    m_spinner = MVProgressIndicator::defaultProgressIndicator(this);
    KKAppearanceManager::shared()->addObserver(this, [this] { update(); });
}

void ZTAdjustThumbItem::setSizeType(int type)
{
    m_sizeType = type;
    update();
}

void ZTAdjustThumbItem::setThumbnail(const QImage &thumbnail)
{
    m_thumbnail = thumbnail;
    // A null image shows the spinner, which is what isWaiting reports.
    m_spinner->setVisible(thumbnail.isNull());
    update();
}

void ZTAdjustThumbItem::setTitle(const QString &title)
{
    m_title = title;
    update();
}

bool ZTAdjustThumbItem::isWaiting() const
{
    // This checks the spinner's own hidden flag, so it can be true before the tile itself is
    // shown.
    return !m_spinner->isHidden();
}

QRect ZTAdjustThumbItem::imageFrame() const
{
    // Size type 0 gets a taller 80×100 frame; any other type gets 80×80.
    return QRect(5, 5, 80, m_sizeType == 0 ? 100 : 80);
}

QRect ZTAdjustThumbItem::titleFrame() const
{
    // The title starts 3 px below the frame. For type 0 that is 105 + 3 = 108; for other types it
    // is 85 + 3 = 88.
    return QRect(5, imageFrame().bottom() + 1 + 3, 80, 18);
}

void ZTAdjustThumbItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect image = imageFrame();
    const QSize spinnerSize = m_spinner->sizeHint();
    // The spinner is centred on the picture frame on each paint, since the frame height depends on
    // the size type.
    m_spinner->setGeometry(QRect(image.center() - QPoint(spinnerSize.width() / 2, spinnerSize.height() / 2), spinnerSize));

    painter.fillRect(image, Qt::white);
    if (!m_thumbnail.isNull()) {
        // The thumbnail is scaled to fit the frame, keeping its aspect, and centred. A 160×100
        // image in an 80×100 frame becomes 80×50.
        const QSize fitted = m_thumbnail.size().scaled(image.size(), Qt::KeepAspectRatio);
        const QRect target(image.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_thumbnail);
    }
    const QColor accent = QColor::fromRgb(ZTColor::kAccent);
    painter.setPen(QPen(isSelected() ? accent : QColor(0xC8, 0xC8, 0xC8), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(image).adjusted(0.5, 0.5, -0.5, -0.5));

    const QRect title = titleFrame();
    if (isSelected()) {
        QPainterPath pill;
        // A radius of half the height gives the selected title round ends.
        pill.addRoundedRect(title, title.height() / 2.0, title.height() / 2.0);
        painter.fillPath(pill, accent);
    }
    QFont font = this->font();
    font.setPixelSize(10);
    painter.setFont(font);
    // White text on the accent pill, grey in light mode and white in dark mode otherwise.
    const QColor text = isSelected() ? QColor(Qt::white) : (KKIsLightAppearance() ? QColor(0x55, 0x55, 0x55) : QColor(Qt::white));
    painter.setPen(text);
    // The text is elided to the title width less 8 px, 72 px, matching the 4 px inset on each
    // side.
    painter.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, title.width() - 8));
}

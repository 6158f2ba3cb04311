/*
 * Paints a row of page thumbnails. The box size is either set or derived once from the height and
 * the ratio, boxRects places the boxes that fit, and centerRectAtRect fits each image into its
 * box. The two static helpers hold all of the geometry and are free of widget state, and
 * paintEvent only fills, draws and frames the boxes.
 */
#include "Base/Thumbnails/ZTThumbnailsView.h"

#include "Base/ZTColorFunctions.h"

#include <QPainter>
#include <cmath>

ZTThumbnailsView::ZTThumbnailsView(QWidget *parent)
    : QWidget(parent)
    , m_imageBGColor(ZTColorWithHex(0xECEDF0))
{
}

ZTThumbnailsView::~ZTThumbnailsView()
{
    m_images.clear();
}

void ZTThumbnailsView::setImages(const QList<QImage> &images)
{
    m_images = images;
    update();
}

void ZTThumbnailsView::setInterval(double interval)
{
    m_interval = interval;
    update();
}

void ZTThumbnailsView::setImageBGSize(const QSizeF &size)
{
    m_imageBGSize = size;
    update();
}

QList<QRectF> ZTThumbnailsView::boxRects(const QSizeF &bounds, const QSizeF &box, double interval, qsizetype count)
{
    QList<QRectF> boxes;
    // A box with no width or height yields no boxes, so nothing is painted.
    if (box.width() <= 0 || box.height() <= 0)
        return boxes;
    double x = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // Stops at the first box that would cross the right edge. For a width of 100, boxes 30
        // wide and an interval of 10, boxes start at x 0 and x 40; the next one, at 80, would end
        // at 110 and is left out.
        if (x + box.width() > bounds.width())
            break;
        boxes.append(QRectF(x, bounds.height() - box.height(), box.width(), box.height()));
        x += box.width() + interval;
    }
    return boxes;
}

QRectF ZTThumbnailsView::centerRectAtRect(const QRectF &rect, double width, double height)
{
    // Any zero side gives a null rectangle, which paintEvent treats as nothing to draw.
    if (rect.width() == 0 || rect.height() == 0 || width == 0 || height == 0)
        return QRectF();
    QSizeF size(width, height);
    // Shrinks the width first, then the height, keeping the aspect ratio. A 200 x 100 image in a
    // 50 x 50 box becomes 50 x 25, placed 12.5 down from the box top.
    if (size.width() > rect.width())
        size = QSizeF(rect.width(), size.height() * rect.width() / size.width());
    if (size.height() > rect.height())
        size = QSizeF(size.width() * rect.height() / size.height(), rect.height());
    size = QSizeF(std::floor(size.width()), std::floor(size.height()));
    return QRectF(rect.x() + (rect.width() - size.width()) * 0.5, rect.y() + (rect.height() - size.height()) * 0.5,
                  size.width(), size.height());
}

void ZTThumbnailsView::paintEvent(QPaintEvent *)
{
    const QSizeF bounds = size();
    if (bounds.width() == 0 || bounds.height() == 0)
        return;
    // The derived size is stored, so it is fixed at the first paint. A later resize keeps that
    // size until setImageBGSize is called again. A height of 100 with ratio 0.78 gives 78 x 100.
    if (m_imageBGSize.width() == 0 || m_imageBGSize.height() == 0)
        m_imageBGSize = QSizeF(std::floor(m_ratio * bounds.height()), bounds.height());
    // There are never more boxes than images, so each box index below is also a valid image index.
    const QList<QRectF> boxes = boxRects(bounds, m_imageBGSize, m_interval, m_images.size());
    if (boxes.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF &box = boxes.at(i);
        painter.fillRect(box, m_imageBGColor);
        const QImage &image = m_images.at(i);
        const QRectF target = centerRectAtRect(box, image.width(), image.height());
        // A null image still gets its filled and framed box, only without a picture.
        if (!image.isNull() && !target.isEmpty())
            painter.drawImage(target, image);
        // The frame lies inside the box so neighbours never overlap.
        painter.setPen(QPen(m_imageBGColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

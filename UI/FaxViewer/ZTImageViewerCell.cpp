#include "FaxViewer/ZTImageViewerCell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

ZTImageViewerCell::ZTImageViewerCell() = default;

ZTImageViewerCell::~ZTImageViewerCell()
{
    cancelOperation();
}

void ZTImageViewerCell::setOrientation(unsigned orientation)
{
    m_orientation = orientation % 4;
    update();
}

void ZTImageViewerCell::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    prepareGeometryChange();
    m_frame = frame;
}

void ZTImageViewerCell::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ZTImageViewerCell::cancelOperation()
{
    if (m_operation)
        m_operation->store(true);
    m_operation.reset();
}

QRectF ZTImageViewerCell::boundingRect() const
{
    return m_frame.adjusted(-6, -6, 6, 6);
}

void ZTImageViewerCell::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Shadow: black at half strength fading over 5 px around the page.
    painter->setPen(Qt::NoPen);
    for (int i = 5; i >= 1; --i) {
        painter->setBrush(QColor(0, 0, 0, 10));
        painter->drawRoundedRect(m_frame.adjusted(-i, -i, i, i), i, i);
    }
    painter->fillRect(m_frame, Qt::white);
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->save();
    painter->translate(m_frame.center());
    painter->rotate(90.0 * m_orientation);
    // The frame as seen by the turned image: width and height exchanged on odd turns.
    const bool odd = m_orientation % 2 == 1;
    const QSizeF box = odd ? QSizeF(m_frame.height(), m_frame.width()) : m_frame.size();
    QSizeF drawn = QSizeF(m_image.size()).scaled(box, Qt::KeepAspectRatio);
    painter->drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), m_image);
    painter->restore();
}

bool ZTImageViewerCell::writeImage(const QImage &image, const QString &path)
{
    if (image.isNull())
        return false;
    const bool png = QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = png ? image.save(&file, "PNG") : image.save(&file, "JPEG", 100);
    return written && file.commit();
}

void ZTImageViewerCell::saveAsPath(const QString &path, QObject *context, std::function<void(bool ok)> done) const
{
    const QImage image = m_image;
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([image, path, guard, done = std::move(done)] {
        const bool ok = writeImage(image, path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [guard, done, ok] {
                if (guard && done)
                    done(ok);
            },
            Qt::QueuedConnection);
    });
}

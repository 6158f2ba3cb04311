/*
 * Draws one page as a graphics item: a white sheet with a soft shadow, the image turned by quarter
 * turns and fitted inside its frame. For the common case of a page shown smaller than its image, a
 * shrunk copy is made once for the on-screen size, off the main thread by the viewer or lazily in
 * paint, and reused at every paint until the size or turn changes. A shared flag lets the cell's
 * owner cancel the load feeding it, and saving writes the full image on a background thread.
 */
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
    // The load feeding a deleted cell sees its flag raised.
    cancelOperation();
}

void ZTImageViewerCell::setOrientation(unsigned orientation)
{
    // Keeps quarter turns in 0..3: 5 becomes 1.
    m_orientation = orientation % 4;
    update();
}

void ZTImageViewerCell::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    // The scene must be told before boundingRect changes; an equal frame changes nothing.
    prepareGeometryChange();
    m_frame = frame;
}

void ZTImageViewerCell::setImage(const QImage &image)
{
    setImage(image, QImage());
}

void ZTImageViewerCell::setImage(const QImage &image, const QImage &shown)
{
    m_image = image;
    m_shown = shown;
    // The given copy is tied to the turn in force now; paint makes another when the turn or size
    // differs.
    m_shownOrientation = m_orientation;
    update();
}

QSize ZTImageViewerCell::shownPixels(const QSize &imageSize, const QSizeF &frameSize, unsigned orientation,
                                     double scale)
{
    // An image of 1728 × 2200 in a 400 × 500 frame, unturned, at scale 2, fits as about 392.7 ×
    // 500, giving 785 × 1000 pixels.
    if (imageSize.isEmpty() || frameSize.isEmpty() || scale <= 0)
        return {};
    const bool odd = orientation % 2 == 1;
    // On odd turns the image stands sideways, so it must fit the frame with its sides exchanged.
    const QSizeF box = odd ? frameSize.transposed() : frameSize;
    const QSizeF drawn = QSizeF(imageSize).scaled(box, Qt::KeepAspectRatio);
    return ((odd ? drawn.transposed() : drawn) * scale).toSize();
}

QImage ZTImageViewerCell::shownImage(const QImage &image, unsigned orientation, const QSize &pixels)
{
    const bool odd = orientation % 2 == 1;
    const QSize unturned = odd ? pixels.transposed() : pixels;
    // Only a true shrink on both sides is made; otherwise paint draws the full image itself.
    if (image.isNull() || unturned.isEmpty() || unturned.width() >= image.width() || unturned.height() >= image.height())
        return {};
    // Drawn as a paint on the screen would draw it, once.
    QImage shown(pixels, image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (shown.isNull())
        return {};
    // White under any transparent parts, as on the page's sheet.
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Turned about the copy's centre, so the result fills the target whatever the turn.
    painter.translate(pixels.width() / 2.0, pixels.height() / 2.0);
    painter.rotate(90.0 * (orientation % 4));
    painter.drawImage(QRectF(QPointF(-unturned.width() / 2.0, -unturned.height() / 2.0), QSizeF(unturned)), image);
    painter.end();
    return shown;
}

void ZTImageViewerCell::cancelOperation()
{
    // Raising tells the load to stop; resetting drops this cell's share of the flag.
    if (m_operation)
        m_operation->store(true);
    m_operation.reset();
}

QRectF ZTImageViewerCell::boundingRect() const
{
    // 6 units wider than the frame, to take in the 5 px shadow.
    return m_frame.adjusted(-6, -6, 6, 6);
}

void ZTImageViewerCell::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Shadow: black at half strength fading over 5 px around the page.
    painter->setPen(Qt::NoPen);
    // Five overlapping rings of low alpha grow darker toward the page's edge.
    for (int i = 5; i >= 1; --i) {
        painter->setBrush(QColor(0, 0, 0, 10));
        painter->drawRoundedRect(m_frame.adjusted(-i, -i, i, i), i, i);
    }
    painter->fillRect(m_frame, Qt::white);
    if (m_image.isNull() || m_image.width() <= 0 || m_image.height() <= 0)
        return;
    // Shown smaller than it is (the usual case for a fax page), the page is
    // shrunk once for its size on screen and then copied at every paint.
    const QTransform world = painter->worldTransform();
    // The copy is used only under a plain scale, equal and positive on both axes; a rotation or
    // shear of the view takes the full-image path below.
    if (world.type() <= QTransform::TxScale && world.m11() > 0 && qFuzzyCompare(world.m11(), world.m22())) {
        const double deviceRatio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QSize pixels = shownPixels(m_image.size(), m_frame.size(), m_orientation, world.m11() * deviceRatio);
        if (m_shown.isNull() || m_shown.size() != pixels || m_shownOrientation != m_orientation) {
            m_shown = shownImage(m_image, m_orientation, pixels);
            m_shownOrientation = m_orientation;
        }
        if (!m_shown.isNull()) {
            const QSizeF onScreen = QSizeF(pixels) / deviceRatio;
            const QPointF centre = world.map(m_frame.center());
            // Rounded to whole pixels so the copy lands on the pixel grid and is not resampled.
            const QPointF corner(std::round(centre.x() - onScreen.width() / 2), std::round(centre.y() - onScreen.height() / 2));
            // Marks the copy's density so its pixels cover onScreen in logical units.
            m_shown.setDevicePixelRatio(deviceRatio);
            painter->save();
            painter->setWorldTransform(QTransform());
            painter->drawImage(corner, m_shown);
            painter->restore();
            return;
        }
    }
    // Full image, scaled by the painter, when no smaller copy applies.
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
    // Any suffix but png, in any case, is written as JPEG at quality 100.
    const bool png = QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    // Written to a temporary file that replaces the target only on commit, so a failed save leaves
    // an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = png ? image.save(&file, "PNG") : image.save(&file, "JPEG", 100);
    return written && file.commit();
}

void ZTImageViewerCell::saveAsPath(const QString &path, QObject *context, std::function<void(bool ok)> done) const
{
    // The image as it is now; a later setImage does not change what is written.
    const QImage image = m_image;
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([image, path, guard, done = std::move(done)] {
        const bool ok = writeImage(image, path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [guard, done, ok] {
                // done runs on the main thread, and only while the context still exists.
                if (guard && done)
                    done(ok);
            },
            Qt::QueuedConnection);
    });
}

/*
 * Builds, copies, caches and draws the elements of a fax page: pictures, graffiti strokes, stamps
 * and text. A picture keeps a gray picture and a bitmap resized to its frame, each either as a
 * buffer or packed. It binarises the bitmap on demand for each binarisation type and caches each
 * 1-bit result; contrast comes from the owning page unless a darkness lock overrides it. Factories
 * work at once or on the thread pool, posting completion to the main thread. Drawing-tool line
 * widths and the last tool used persist in user defaults.
 */
#include "Imaging/Page/ZTFaxContent.h"

#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Binarization/ZTBinarization.h"
#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/ZTGrayWords.h"
#include "Imaging/ZTTIFFImage.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QPen>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDefaultLineWidth = 1.0;
constexpr double kDefaultEraserWidth = 10.0;

// Each graffiti type has its own key, so type 3 stores its width under ZT_GRAFFITI_TYPE_3.
QString graffitiWidthKey(quint64 graffitiType)
{
    return QStringLiteral("ZT_GRAFFITI_TYPE_%1").arg(graffitiType);
}

const QString kLastUsedTypeKey = QStringLiteral("ZT_GRAFFITI_LAST_USED_TYPE");

// The image's pixels as a gray buffer at its pixel size; null when no bitmap
// can be made.
ZTGrayBuffer grayBufferOf(const QImage &image)
{
    return ZTGrayConverter::grayWithImageBitmap(image);
}

// A picture of this size can be placed and binarised.
bool fitsPage(const QSize &pixels)
{
    // The pixel count is formed in 64 bits so that two in-range sides cannot overflow int before
    // the kMaxPagePixels check.
    return pixels.width() > 0 && pixels.height() > 0 && pixels.width() <= ZTTIFFImage::kMaxPageWidth
        && pixels.height() <= ZTTIFFImage::kMaxPageHeight
        && qint64(pixels.width()) * pixels.height() <= ZTTIFFImage::kMaxPagePixels;
}

} // namespace

// --- Making elements

ZTFaxContentPtr ZTFaxContent::contentWithResource(const QByteArray &data, bool fill, bool hasEdgeInset)
{
    return contentWithResource(ZTImage::imageWithData(data), fill, hasEdgeInset);
}

ZTFaxContentPtr ZTFaxContent::contentWithResource(const ZTImage &image, bool fill, bool hasEdgeInset)
{
    if (image.isNull())
        return nullptr;
    // A bitmap that cannot be made gives a null buffer, which contentWithGray turns into nullptr.
    return contentWithGray(std::make_shared<const ZTGrayBuffer>(grayBufferOf(image.image())), fill, hasEdgeInset);
}

ZTFaxContentPtr ZTFaxContent::contentWithGray(std::shared_ptr<const ZTGrayBuffer> gray, bool fill, bool hasEdgeInset)
{
    if (!gray || gray->isNull())
        return nullptr;
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(Picture);
    // The gray picture and, when placed unscaled, the bitmap binarised from it
    // are one buffer: a long document keeps one gray copy per page, not two.
    content->setGrayImage(ZTImage(ZTGrayBuffer::sharedImage(gray)));
    QRect rect;
    // getFaxContentRect picks the frame on the page for a picture of these pixels; the flags are
    // passed through unchanged.
    ZTTIFFImage::getFaxContentRect(&rect, nullptr, gray->width, gray->height, fill, hasEdgeInset);
    content->setFrame(QRectF(rect));
    // The gray buffer is reused as the bitmap only when the frame matches the pixels exactly and
    // fits a page. Otherwise resize resamples, and if that fails the element keeps its frame but
    // has no bitmap, so its binary image is null.
    if (rect.size() == QSize(gray->width, gray->height) && fitsPage(rect.size()))
        content->m_resizedBitmap = std::move(gray);
    else
        content->resize(QSizeF(rect.size()));
    return content;
}

ZTFaxContentPtr ZTFaxContent::contentWithPackedGray(std::shared_ptr<const ZTPackedGray> gray, bool fill,
                                                    bool hasEdgeInset)
{
    if (!gray || !gray->coversPicture())
        return nullptr;
    QRect rect;
    ZTTIFFImage::getFaxContentRect(&rect, nullptr, gray->width(), gray->height(), fill, hasEdgeInset);
    // The packed form is kept only when no resampling is needed; otherwise it is unpacked and goes
    // through contentWithGray.
    if (rect.size() != QSize(gray->width(), gray->height()) || !fitsPage(rect.size())) {
        // Scaled onto the page: resampling needs the pixels.
        ZTGrayBuffer pixels = gray->unpack();
        return contentWithGray(std::make_shared<const ZTGrayBuffer>(std::move(pixels)), fill, hasEdgeInset);
    }
    // As contentWithGray leaves such a picture once packed: the bitmap is
    // the gray picture itself.
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(Picture);
    content->setFrame(QRectF(rect));
    content->m_packedResized = std::move(gray);
    // The gray picture is marked as the bitmap and both unpacked slots are empty, so the element
    // counts as packed, and unpacking later builds the gray picture from the bitmap.
    content->m_grayIsResized = true;
    return content;
}

ZTImagingOperationPtr ZTFaxContent::contentWithResource(const QByteArray &data, bool fill, bool hasEdgeInset,
                                                        std::function<void(ZTFaxContentPtr)> completion)
{
    // The lambda captures the data and the flags by value for the worker.
    return makeInBackground([=] { return contentWithResource(data, fill, hasEdgeInset); }, std::move(completion));
}

ZTImagingOperationPtr ZTFaxContent::contentWithResource(const ZTImage &image, bool fill, bool hasEdgeInset,
                                                        std::function<void(ZTFaxContentPtr)> completion)
{
    return makeInBackground([=] { return contentWithResource(image, fill, hasEdgeInset); }, std::move(completion));
}

ZTImagingOperationPtr ZTFaxContent::makeInBackground(std::function<ZTFaxContentPtr()> make,
                                                     std::function<void(ZTFaxContentPtr)> completion)
{
    // The element is made even when the operation is cancelled; only the completion is dropped.
    return ZTImagingOperation::start([make = std::move(make), completion = std::move(completion)](
                                         ZTImagingOperation &operation) {
        ZTFaxContentPtr content = make();
        if (completion)
            operation.postToMain([completion, content] { completion(content); });
    });
}

ZTFaxContentPtr ZTFaxContent::contentWithSeal(const ZTImage &sealImage, const QRectF &sealFrame)
{
    auto content = std::make_shared<ZTFaxContent>();
    content->setContentType(Stamp);
    content->setIsUnresizabled(true);
    // A null seal gives a stamp with no frame and no mask, which draws nothing.
    if (!sealImage.isNull()) {
        content->setFrame(sealFrame);
        content->setMaskImage(sealImage);
    }
    return content;
}

// --- Drawing tool defaults

void ZTFaxContent::saveGraffitiLineWidth(double width, quint64 graffitiType)
{
    ZTUserDefaults::setValue(graffitiWidthKey(graffitiType), width);
}

double ZTFaxContent::getGraffitiLineWidthForType(quint64 graffitiType)
{
    // A missing value reads as 0, as does a stored 0, and both fall back to 10 for the eraser and
    // 1 for any other type.
    const double width = ZTUserDefaults::value(graffitiWidthKey(graffitiType)).toDouble();
    if (width != 0)
        return width;
    return graffitiType == Eraser ? kDefaultEraserWidth : kDefaultLineWidth;
}

void ZTFaxContent::saveGraffitiLastUsedType(quint64 graffitiType)
{
    ZTUserDefaults::setValue(kLastUsedTypeKey, graffitiType);
}

quint64 ZTFaxContent::getGraffitiLastUsedType()
{
    bool ok = false;
    const qlonglong type = ZTUserDefaults::value(kLastUsedTypeKey).toLongLong(&ok);
    // A value that is not a number or lies outside 0 to Eraser falls back to Freehand.
    return ok && type >= 0 && type <= qlonglong(Eraser) ? quint64(type) : quint64(Freehand);
}

// --- Copies

void ZTFaxContent::copyInto(ZTFaxContent &target) const
{
    // The shared pointers are copied, so the copy shares the same gray buffers and packed
    // pictures; the page link is not set here.
    target.m_contentType = m_contentType;
    target.m_sourceData = m_sourceData;
    target.m_grayImage = m_grayImage;
    target.m_resizedBitmap = m_resizedBitmap;
    target.m_packedGray = m_packedGray;
    target.m_packedResized = m_packedResized;
    target.m_grayIsResized = m_grayIsResized;
    // frame() is used rather than m_frame, so a rectangle or oval copies the frame its points
    // give.
    target.m_frame = frame();
    target.m_rotation = m_rotation;
    target.m_binaryImageMap = m_binaryImageMap;
    target.m_title = m_title;
    target.m_thumbnail = m_thumbnail;
    target.m_graffitiType = m_graffitiType;
    target.m_points = m_points;
    target.m_lineWidth = m_lineWidth;
    target.m_text = m_text;
    target.m_maskImage = m_maskImage;
    target.m_isUnresizabled = m_isUnresizabled;
}

ZTFaxContentPtr ZTFaxContent::copy() const
{
    ZTFaxContentPtr content = makeEmpty();
    copyInto(*content);
    return content;
}

ZTFaxContentPtr ZTFaxContent::copyGraffitiWithScale(double factor) const
{
    ZTFaxContentPtr content = makeEmpty();
    // Any other type gets an empty element with none of this element's data.
    if (m_contentType != Graffiti)
        return content;
    content->m_contentType = Graffiti;
    content->m_graffitiType = m_graffitiType;
    content->m_points.reserve(m_points.size());
    for (const QPointF &point : m_points)
        content->m_points.append(point * factor);
    // Points and width scale alike: at factor 2, (10, 5) becomes (20, 10) and a width of 1.5
    // becomes 3.
    content->m_lineWidth = m_lineWidth * factor;
    return content;
}

// --- Geometry

void ZTFaxContent::setRotation(double radians)
{
    // One turn is added or taken away, so 7.0 becomes about 0.717 and -1.0 about 5.283.
    if (radians > 2 * kPi)
        radians -= 2 * kPi;
    else if (radians < 0)
        radians += 2 * kPi;
    m_rotation = radians;
}

double ZTFaxContent::adjustRotation() const
{
    const double r = m_rotation;
    // Angles near 0 or a full turn snap to 0, and angles near a quarter, half or three-quarter
    // turn snap to it; any other angle is drawn as it is.
    if (r < kRotationSnap || r > 2 * kPi - kRotationSnap)
        return 0;
    for (const double quarter : {kPi / 2, kPi, 3 * kPi / 2}) {
        if (std::abs(r - quarter) < kRotationSnap)
            return quarter;
    }
    return r;
}

QRectF ZTFaxContent::frame() const
{
    // Rectangles and ovals take their frame from the first two points, cached in m_frame. A drag
    // up or left gives a negative side: (10, 20) to (4, 30) gives width -6 and height 10.
    if (m_contentType == Graffiti && (m_graffitiType == Rectangle || m_graffitiType == Oval)) {
        if (m_points.size() >= 2) {
            const QPointF first = m_points.at(0);
            const QPointF second = m_points.at(1);
            m_frame = QRectF(first.x(), first.y(), second.x() - first.x(), second.y() - first.y());
        } else {
            m_frame = QRectF();
        }
    }
    return m_frame;
}

// --- Drawing

QRectF ZTFaxContent::rotatedDrawingRect(QPainter &painter, const QRectF &rect) const
{
    const double angle = adjustRotation();
    if (angle == 0)
        return rect;
    // The painter moves to the centre and turns there, so the returned rect, centred on the
    // origin, rotates about the frame's centre.
    painter.translate(rect.center());
    painter.rotate(ZTImage::radiansToDegrees(angle));
    return QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height());
}

ZTBinaryType ZTFaxContent::pageBinaryType() const
{
    const auto page = m_faxPage.lock();
    return page ? page->binaryType() : ZTBinaryType::TextPriority;
}

void ZTFaxContent::draw(QPainter &painter)
{
    switch (m_contentType) {
    case Picture:
        drawImageWithType(painter, pageBinaryType());
        break;
    case Graffiti:
        drawGraffiti(painter);
        break;
    case Stamp:
        drawImage(painter, m_maskImage);
        break;
    case Text:
        drawText(painter);
        break;
    default:
        break;
    }
}

void ZTFaxContent::drawImage(QPainter &painter, const ZTImage &image) const
{
    if (image.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = rotatedDrawingRect(painter, frame());
    painter.drawImage(target, image.image());
    painter.restore();
}

void ZTFaxContent::drawImageWithType(QPainter &painter, ZTBinaryType type)
{
    drawImage(painter, binaryImageWithType(type));
}

std::optional<ZTFaxContent::PlacedPicture> ZTFaxContent::placedBinaryImage(ZTBinaryType type, const QSize &page)
{
    const ZTImage picture = binaryImageWithType(type);
    // An empty PlacedPicture means there is nothing to draw, which counts as done; nullopt means
    // the picture cannot be copied straight.
    if (picture.isNull())
        return PlacedPicture{};
    const QImage &image = picture.image();
    const QRectF rect = frame();
    const QRect whole = rect.toRect();
    // Straight copying needs no rotation, a whole-pixel frame equal to the image size, and a frame
    // inside the page. A frame at x 10.5, for example, rounds to a different rect, so this returns
    // nullopt and the copy functions return false.
    if (adjustRotation() != 0 || QRectF(whole) != rect || whole.size() != image.size()
        || !QRect(QPoint(0, 0), page).contains(whole))
        return std::nullopt;
    return PlacedPicture{image, whole};
}

bool ZTFaxContent::copyImageWithType(ZTGrayBuffer &page, ZTBinaryType type)
{
    const std::optional<PlacedPicture> placed = placedBinaryImage(type, QSize(page.width, page.height));
    if (!placed)
        return false;
    const QImage &image = placed->image;
    const QRect &whole = placed->place;
    if (image.isNull())
        return true; // draws nothing
    // Gray rows are copied byte for byte at the frame's offset; 1-bit rows are widened to gray
    // bytes.
    if (image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < whole.height(); ++y)
            std::memcpy(page.row(whole.y() + y) + whole.x(), image.constScanLine(y), std::size_t(whole.width()));
        return true;
    }
    if (!ZTGrayBuffer::isMonoLayout(image))
        return false;
    for (int y = 0; y < whole.height(); ++y)
        ZTGrayWords::grayRowFromMono(image.constScanLine(y), whole.width(), page.row(whole.y() + y) + whole.x());
    return true;
}

bool ZTFaxContent::copyMonoImageWithType(QImage &page, ZTBinaryType type)
{
    const std::optional<PlacedPicture> placed = placedBinaryImage(type, page.size());
    if (!placed)
        return false;
    const QImage &image = placed->image;
    const QRect &whole = placed->place;
    if (image.isNull())
        return true; // draws nothing
    // Both the picture and the page must have the 1-bit layout ZTGrayBuffer checks; the bits are
    // then copied to start at the frame's x.
    if (!ZTGrayBuffer::isMonoLayout(image) || !ZTGrayBuffer::isMonoLayout(page))
        return false;
    for (int y = 0; y < whole.height(); ++y)
        ZTGrayWords::copyMonoBits(image.constScanLine(y), whole.width(), page.scanLine(whole.y() + y), whole.x());
    return true;
}

void ZTFaxContent::drawGraffitiWithScaleFactor(QPainter &painter, double factor) const
{
    if (m_points.isEmpty())
        return;
    painter.save();
    // Drawing shrinks by the factor: 4 draws at a quarter size, while any factor below 1 draws
    // unscaled.
    const double scale = 1 / std::max(1.0, factor);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    // The eraser paints white strokes over the page.
    QPen pen(m_graffitiType == Eraser ? Qt::white : Qt::black);
    pen.setWidthF(m_lineWidth);
    QPainterPath path;
    if (m_graffitiType == Rectangle || m_graffitiType == Oval) {
        // Default caps and joins, as the shape tools always drew.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // normalized turns a negative width or height from the drag into a positive one, so the
        // shape draws the same either way.
        const QRectF rect = frame().normalized();
        if (m_graffitiType == Rectangle)
            path.addRect(rect);
        else
            path.addEllipse(rect);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        // A freehand stroke is a polyline through all points in order; a single point gives a path
        // with a single move.
        path.moveTo(m_points.first());
        for (qsizetype i = 1; i < m_points.size(); ++i)
            path.lineTo(m_points.at(i));
    }
    painter.setPen(pen);
    painter.drawPath(path);
    painter.restore();
}

void ZTFaxContent::setText(const QTextDocumentFragment &text)
{
    m_text = text;
    // Reading a text's first copy builds its frame inside the text's own
    // document, a child object that only the owning thread may make; a
    // worker drawing the page would otherwise make it (and lose it).
    QTextDocument scratch;
    QTextCursor(&scratch).insertFragment(m_text);
}

// Texts share one document between copies of a page; reading it is not
// safe from two workers at once.
Q_GLOBAL_STATIC(QMutex, g_textReading)

void ZTFaxContent::drawTextWithFrame(QPainter &painter, const QRectF &rect, double scale) const
{
    if (m_text.isEmpty())
        return;
    painter.save();
    painter.scale(scale, scale);
    const QRectF target = rotatedDrawingRect(painter, rect);
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
    {
        const QMutexLocker reading(g_textReading());
        // Only the read of the shared fragment is held under the lock; layout and painting use
        // this call's own document.
        QTextCursor(&document).insertFragment(m_text);
    }
    // Wrapping at the frame's width keeps the text inside its frame.
    document.setTextWidth(target.width());
    painter.translate(target.topLeft());
    document.drawContents(&painter, QRectF(QPointF(0, 0), target.size()));
    painter.restore();
}

// --- Picture caches

ZTImage ZTFaxContent::grayImage() const
{
    // Reading unpacks any packed pictures and leaves the unpacked copies in place until
    // packGrayPictures runs again.
    unpackGrayPictures();
    return m_grayImage;
}

void ZTFaxContent::setGrayImage(const ZTImage &image)
{
    unpackGrayPictures();
    // A new gray picture replaces the packed one and is no longer taken as the bitmap.
    m_grayImage = image;
    m_packedGray.reset();
    m_grayIsResized = false;
}

const ZTGrayBuffer &ZTFaxContent::resizedBitmap() const
{
    static const ZTGrayBuffer kNone;
    unpackGrayPictures();
    return m_resizedBitmap ? *m_resizedBitmap : kNone;
}

void ZTFaxContent::setResizedBitmap(ZTGrayBuffer bitmap)
{
    // The gray picture may be the old bitmap: it is brought back first and
    // keeps that buffer.
    unpackGrayPictures();
    // A null bitmap is stored as no bitmap, which resizedBitmap reports as an empty buffer.
    m_resizedBitmap = bitmap.isNull() ? nullptr : std::make_shared<const ZTGrayBuffer>(std::move(bitmap));
    m_packedResized.reset();
    m_grayIsResized = false;
}

// --- Packed gray pictures

bool ZTFaxContent::isGrayPacked() const
{
    // Packed means neither unpacked picture is held, while at least one packed form is.
    return m_grayImage.isNull() && !m_resizedBitmap && (m_packedGray || m_packedResized);
}

void ZTFaxContent::packGrayPictures()
{
    // Packed forms are kept after unpacking, so packing again only makes what is missing.
    if (m_resizedBitmap && !m_packedResized)
        m_packedResized = ZTPackedGray::pack(*m_resizedBitmap);
    if (!m_grayImage.isNull() && !m_packedGray && !m_grayIsResized) {
        const QImage &gray = m_grayImage.image();
        // A gray picture that shares the bitmap's pixels and size is only flagged, so one buffer
        // is not packed twice. Gray pictures of other formats are not packed and stay as images.
        if (m_resizedBitmap && m_packedResized && gray.constBits() == m_resizedBitmap->pixels.data()
            && gray.size() == QSize(m_resizedBitmap->width, m_resizedBitmap->height))
            m_grayIsResized = true;
        else if (gray.format() == QImage::Format_Grayscale8)
            m_packedGray = ZTPackedGray::pack(ZTGrayBuffer::fromGrayscaleImage(gray));
    }
    // Unpacked copies are dropped only once a packed form exists to rebuild them.
    if (m_packedResized)
        m_resizedBitmap.reset();
    if (m_packedGray || m_grayIsResized)
        m_grayImage = ZTImage();
}

void ZTFaxContent::unpackGrayPictures() const
{
    // The bitmap is restored first because the gray picture may be rebuilt from it; a failed
    // unpack leaves the slot empty.
    if (!m_resizedBitmap && m_packedResized) {
        ZTGrayBuffer bitmap = m_packedResized->unpack();
        if (!bitmap.isNull())
            m_resizedBitmap = std::make_shared<const ZTGrayBuffer>(std::move(bitmap));
    }
    if (!m_grayImage.isNull())
        return;
    if (m_grayIsResized && m_resizedBitmap) {
        m_grayImage = ZTImage(ZTGrayBuffer::sharedImage(m_resizedBitmap));
    } else if (m_packedGray) {
        ZTGrayBuffer gray = m_packedGray->unpack();
        if (!gray.isNull())
            m_grayImage = ZTImage(ZTGrayBuffer::sharedImage(std::make_shared<const ZTGrayBuffer>(std::move(gray))));
    }
}

bool ZTFaxContent::resize(const QSizeF &size)
{
    const ZTImage source = grayImage();
    if (source.isNull())
        return false;
    // Sizes are truncated: a frame 300.7 wide gives a bitmap 300 wide.
    const QSize pixels(int(std::trunc(size.width())), int(std::trunc(size.height())));
    if (!fitsPage(pixels))
        return false;
    ZTGrayBuffer gray = grayBufferOf(source.convertToSize(pixels).image());
    // Any result that is not exactly the requested size is rejected, and the old bitmap is kept.
    if (gray.isNull() || gray.width != pixels.width() || gray.height != pixels.height())
        return false;
    setResizedBitmap(std::move(gray));
    return true;
}

double ZTFaxContent::defaultContrastValueWithType(ZTBinaryType type) const
{
    return ZTBinarization::defaultContrastValueWithGrayImagePtr(resizedBitmap(), type);
}

ZTImage ZTFaxContent::binaryImageWithType(ZTBinaryType type)
{
    const auto cached = m_binaryImageMap.constFind(int(type));
    if (cached != m_binaryImageMap.constEnd())
        return *cached;
    // TextPriority on a still-packed bitmap binarises straight from the packed form, without
    // unpacking.
    if (const std::optional<ZTImage> picture = binaryImageFromPackedBitmap(type))
        return *picture;
    if (resizedBitmap().isNull())
        return {};
    // A packed picture is unpacked for this one binarisation only.
    const bool packed = m_packedGray || m_packedResized;
    const auto keepPacked = qScopeGuard([this, packed] {
        if (packed)
            packGrayPictures();
    });

    const double contrast = contrastValueForType(type, [this, type] { return defaultContrastValueWithType(type); });

    // The frame may have been resized since the bitmap was made.
    const QRectF rect = frame();
    const int width = int(std::trunc(rect.width()));
    const int height = int(std::trunc(rect.height()));
    const ZTGrayBuffer &current = resizedBitmap();
    // A frame of 300.7 by 200 matches a 300 by 200 bitmap; only a real mismatch resamples, and the
    // new bitmap is then binarised.
    if (current.width != width || current.height != height)
        resize(QSizeF(width, height));

    // Kept 1-bit: a long document holds one of these per page and type.
    const ZTImage picture(ZTBinarization::monoWithGrayImagePtr(resizedBitmap(), type, contrast));
    // A null result is not cached, so the next call tries again.
    if (!picture.isNull())
        m_binaryImageMap.insert(int(type), picture);
    return picture;
}

double ZTFaxContent::contrastValueForType(ZTBinaryType type, const std::function<double()> &defaultValue)
{
    double contrast = 0;
    const auto page = m_faxPage.lock();
    // The page's stored contrast wins. When the page has none, the default is computed once and
    // stored on the page for its other elements. A darkness lock then overrides either value
    // without being stored.
    if (const auto kept = page ? page->contrastValue(type) : std::nullopt) {
        contrast = *kept;
    } else {
        contrast = defaultValue();
        if (page)
            page->setContrastValue(type, contrast);
    }
    if (const auto locked = ZTDarknessLock::lockedValue(type))
        contrast = *locked;
    return contrast;
}

std::optional<ZTImage> ZTFaxContent::binaryImageFromPackedBitmap(ZTBinaryType type)
{
    // This path is taken only for TextPriority, only while the bitmap is packed and not unpacked,
    // and only when the truncated frame still matches it. Otherwise binaryImageWithType takes the
    // unpacked path.
    if (type != ZTBinaryType::TextPriority || m_resizedBitmap || !m_packedResized)
        return std::nullopt;
    const QRectF rect = frame();
    if (int(std::trunc(rect.width())) != m_packedResized->width()
        || int(std::trunc(rect.height())) != m_packedResized->height())
        return std::nullopt;
    const ZTPackedGray &packed = *m_packedResized;
    const double contrast = contrastValueForType(
        type, [&packed, type] { return ZTBinarization::defaultContrastValueWithPackedGray(packed, type); });
    const ZTImage picture(ZTBinarization::monoWithPackedGray(packed, type, contrast));
    if (picture.isNull())
        return std::nullopt;
    m_binaryImageMap.insert(int(type), picture);
    return picture;
}

ZTImage ZTFaxContent::binaryImage()
{
    switch (m_contentType) {
    case Graffiti:
        return {};
    case Stamp:
        return m_maskImage;
    case Text: {
        const QRectF rect = frame();
        // The rendered text is cached in m_maskImage and returned from then on; a frame with no
        // width gives the null mask.
        if (!m_maskImage.isNull() || rect.width() <= 0)
            return m_maskImage;
        // The preview is kTextPreviewWidth wide and the text is scaled to fit: a frame twice that
        // width draws at 0.5 and at half its height.
        const double scale = kTextPreviewWidth / rect.width();
        const QSize size(kTextPreviewWidth, int(std::trunc(rect.height() * scale)));
        m_maskImage = ZTImage::imageWithSize(size, [&](QPainter &painter, const QRectF &canvas) {
            // Source mode clears the canvas to transparent, then normal blending draws the text
            // over it.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(canvas, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            drawTextWithFrame(painter, QRectF(0, 0, rect.width(), rect.height()), scale);
        });
        return m_maskImage;
    }
    default:
        // Pictures, and any other type, give their binary image for the page's type.
        return binaryImageWithType(pageBinaryType());
    }
}

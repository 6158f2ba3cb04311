#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"
#include "Imaging/Page/ZTFaxContentPage.h"
#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTImage.h"
#include "Imaging/ZTImagingOperation.h"
#include "Imaging/ZTPackedGray.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTextDocumentFragment>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class ZTFaxContent;
using ZTFaxContentPtr = std::shared_ptr<ZTFaxContent>;

// One element placed on a 1728 x 2200 fax page: a picture, a drawing
// (graffiti), a stamp or a text. Positions and sizes are page pixels, origin
// top left. A picture keeps a gray copy resampled to its frame and one
// black-and-white picture per binary type, made on first use.
//
// Elements are not synchronised: one thread at a time (the page renderer or
// the editor) may use an element, even only to read it (a packed gray picture
// is unpacked on demand).
class ZTFaxContent
{
public:
    enum ContentType : quint64 { Picture = 0, Graffiti = 1, Stamp = 2, Text = 3 };
    enum GraffitiType : quint64 { Freehand = 0, Line = 1, Rectangle = 2, Oval = 3, Eraser = 4 };

    // Rotations this close to a quarter turn are drawn as that quarter turn.
    static constexpr double kRotationSnap = 0.05;
    // Width of a text element's preview.
    static constexpr int kTextPreviewWidth = 160;

    ZTFaxContent() = default;
    virtual ~ZTFaxContent() = default;

    // --- Making elements

    // A picture element from image file data or an image: centred on the page,
    // scaled to the page width with `fill`, kept inside 8-pixel insets with
    // `hasEdgeInset`. Null when the data is no picture.
    static ZTFaxContentPtr contentWithResource(const QByteArray &data, bool fill, bool hasEdgeInset);
    static ZTFaxContentPtr contentWithResource(const ZTImage &image, bool fill, bool hasEdgeInset);
    // The same for a picture already in gray; null for a null buffer.
    static ZTFaxContentPtr contentWithGray(std::shared_ptr<const ZTGrayBuffer> gray, bool fill, bool hasEdgeInset);
    // The same for a packed gray picture (a rendered document page), kept
    // packed: a picture placed at its own size is binarised for text from
    // the packed form and never unpacked until edited. Null when the spans
    // do not cover the picture.
    static ZTFaxContentPtr contentWithPackedGray(std::shared_ptr<const ZTPackedGray> gray, bool fill, bool hasEdgeInset);
    // The same on the thread pool; `completion` gets the element (null on
    // failure) on the main thread unless the operation was cancelled.
    static ZTImagingOperationPtr contentWithResource(const QByteArray &data, bool fill, bool hasEdgeInset,
                                                     std::function<void(ZTFaxContentPtr)> completion);
    static ZTImagingOperationPtr contentWithResource(const ZTImage &image, bool fill, bool hasEdgeInset,
                                                     std::function<void(ZTFaxContentPtr)> completion);
    // A stamp element of a seal's picture and frame (ZTSealModel::image and
    // frame; moved and rotated, never resized). A null picture is no seal.
    static ZTFaxContentPtr contentWithSeal(const ZTImage &sealImage, const QRectF &sealFrame);

    // --- The drawing tool's remembered choices (user defaults)

    static void saveGraffitiLineWidth(double width, quint64 graffitiType);
    // The stored width; 10 for the eraser and 1 for any other tool when none
    // (or 0) is stored.
    static double getGraffitiLineWidthForType(quint64 graffitiType);
    static void saveGraffitiLastUsedType(quint64 graffitiType);
    // The stored tool, 0 when none or an unknown one is stored.
    static quint64 getGraffitiLastUsedType();

    // --- Copies

    // A new element with the same values; caches and bitmaps are shared, the
    // page is not (the adopting page sets itself).
    virtual ZTFaxContentPtr copy() const;
    // Graffiti: a new straight-line element of the same tool, its points and
    // line width multiplied by the factor. Any other element: an empty element.
    virtual ZTFaxContentPtr copyGraffitiWithScale(double factor) const;

    // --- Geometry

    // Stored as given but brought into 0 .. 2 pi by one turn.
    void setRotation(double radians);
    double rotation() const { return m_rotation; }
    // The rotation snapped to a quarter turn within kRotationSnap.
    double adjustRotation() const;
    // Rectangles and ovals take their frame from their first two points (width
    // and height negative when drawn up or to the left), the zero rect with
    // fewer points.
    QRectF frame() const;
    void setFrame(const QRectF &frame) { m_frame = frame; }

    // --- Drawing (into the painter's current coordinates, page pixels)

    // By type: pictures in black and white for the page's binary type,
    // graffiti, stamps, texts; nothing for an unknown type.
    void draw(QPainter &painter);
    // The image in the frame, rotated by adjustRotation about its centre.
    void drawImage(QPainter &painter, const ZTImage &image) const;
    void drawImageWithType(QPainter &painter, ZTBinaryType type);
    // The black-and-white picture for the type copied into a gray page of the
    // given size, pixel for pixel what drawImageWithType paints there. Only for
    // an unrotated picture at its own size on whole pixels inside the page:
    // false otherwise, with the page untouched.
    bool copyImageWithType(ZTGrayBuffer &page, ZTBinaryType type);
    // The same into a black-and-white page (Format_Mono, white index 0):
    // false also when the picture is not black and white itself.
    bool copyMonoImageWithType(QImage &page, ZTBinaryType type);
    // Canvases here are pixel-sized, so the plain form draws at scale 1.
    void drawGraffiti(QPainter &painter) const { drawGraffitiWithScaleFactor(painter, 1); }
    // Strokes the graffiti in a context scaled by 1 / max(1, factor).
    void drawGraffitiWithScaleFactor(QPainter &painter, double factor) const;
    void drawText(QPainter &painter) const { drawTextWithFrame(painter, frame(), 1); }
    // Lays the text out in the rect (wrapping at its width), scaled by `scale`,
    // rotated like the element.
    void drawTextWithFrame(QPainter &painter, const QRectF &rect, double scale) const;

    // --- Picture caches

    // Resamples the gray picture to the size (truncated to whole pixels) into
    // `resizedBitmap`; false without a gray picture or when no bitmap could be
    // made (the previous bitmap stays).
    bool resize(const QSizeF &size);
    // The cached or newly made black-and-white picture (1-bit, white index 0)
    // at the frame's size; null without a resampled bitmap.
    ZTImage binaryImageWithType(ZTBinaryType type);
    // The element's black-and-white look: nothing for graffiti, the stamp,
    // the text's 160-pixel-wide preview (made once), a picture for its page's
    // binary type (text priority without a page).
    ZTImage binaryImage();
    double defaultContrastValueWithType(ZTBinaryType type) const;
    void removeBinaryImages() { m_binaryImageMap.clear(); }
    // Drops the cached picture of one type (the page's contrast for it changed).
    void removeBinaryImageWithType(ZTBinaryType type) { m_binaryImageMap.remove(int(type)); }

    // --- Fields

    bool isUnresizabled() const { return m_isUnresizabled; }
    void setIsUnresizabled(bool value) { m_isUnresizabled = value; }
    quint64 contentType() const { return m_contentType; }
    void setContentType(quint64 type) { m_contentType = type; }
    QByteArray sourceData() const { return m_sourceData; }
    void setSourceData(const QByteArray &data) { m_sourceData = data; }
    ZTImage grayImage() const;
    void setGrayImage(const ZTImage &image);
    // Null until made.
    const ZTGrayBuffer &resizedBitmap() const;
    void setResizedBitmap(ZTGrayBuffer bitmap);
    // Keeps the gray picture and its resampled bitmap packed until they are
    // next asked for (a new binary type or contrast, a resize): a converted
    // document holds one per page. Pictures and rendering stay the same.
    void packGrayPictures();
    // True while only the packed forms are held.
    bool isGrayPacked() const;
    const QMap<int, ZTImage> &binaryImageMap() const { return m_binaryImageMap; }
    std::shared_ptr<ZTFaxContentPage> faxPage() const { return m_faxPage.lock(); }
    void setFaxPage(const std::weak_ptr<ZTFaxContentPage> &page) { m_faxPage = page; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    ZTImage thumbnail() const { return m_thumbnail; }
    void setThumbnail(const ZTImage &thumbnail) { m_thumbnail = thumbnail; }
    quint64 graffitiType() const { return m_graffitiType; }
    void setGraffitiType(quint64 type) { m_graffitiType = type; }
    QList<QPointF> &points() { return m_points; }
    const QList<QPointF> &points() const { return m_points; }
    void setPoints(const QList<QPointF> &points) { m_points = points; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }
    QTextDocumentFragment text() const { return m_text; }
    // Pages are drawn on workers: the text is made ready for that here, on
    // the thread that owns it.
    void setText(const QTextDocumentFragment &text);
    // Stamps: the stamp image; texts: the cached preview.
    ZTImage maskImage() const { return m_maskImage; }
    void setMaskImage(const ZTImage &image) { m_maskImage = image; }

protected:
    // The values every copy carries over to `target`.
    void copyInto(ZTFaxContent &target) const;
    // A new element of the receiver's kind; subclasses answer their own.
    virtual ZTFaxContentPtr makeEmpty() const { return std::make_shared<ZTFaxContent>(); }

private:
    // The black-and-white picture for the type and the whole-pixel place it
    // takes on a page of the given size; nullopt when it is turned, scaled or
    // not on whole pixels inside the page. A null image draws nothing.
    struct PlacedPicture
    {
        QImage image;
        QRect place;
    };
    std::optional<PlacedPicture> placedBinaryImage(ZTBinaryType type, const QSize &page);
    // The page's kept contrast value for the type (`defaultValue` the first
    // time, then kept by the page), or the user's locked darkness.
    double contrastValueForType(ZTBinaryType type, const std::function<double()> &defaultValue);
    // Text priority made from the packed bitmap while it is packed and at
    // the frame's size; nullopt otherwise.
    std::optional<ZTImage> binaryImageFromPackedBitmap(ZTBinaryType type);

    static ZTImagingOperationPtr makeInBackground(std::function<ZTFaxContentPtr()> make,
                                                  std::function<void(ZTFaxContentPtr)> completion);
    // Where to draw a rotated element: the painter is moved to the frame's
    // centre and turned, and the answer is the frame around that centre.
    QRectF rotatedDrawingRect(QPainter &painter, const QRectF &rect) const;
    ZTBinaryType pageBinaryType() const;
    // Brings packed gray pictures back; they stay packed too, so packing
    // again costs nothing.
    void unpackGrayPictures() const;

    bool m_isUnresizabled = false;
    quint64 m_contentType = Picture;
    QByteArray m_sourceData;
    // Null while packed (see the packed forms below).
    mutable ZTImage m_grayImage;
    mutable std::shared_ptr<const ZTGrayBuffer> m_resizedBitmap;
    // The packed forms, when made; a picture placed unscaled is its own
    // resampled bitmap and is packed once.
    std::shared_ptr<const ZTPackedGray> m_packedGray;
    std::shared_ptr<const ZTPackedGray> m_packedResized;
    bool m_grayIsResized = false;
    double m_rotation = 0;
    QMap<int, ZTImage> m_binaryImageMap;
    std::weak_ptr<ZTFaxContentPage> m_faxPage;
    QString m_title;
    ZTImage m_thumbnail;
    quint64 m_graffitiType = Freehand;
    QList<QPointF> m_points;
    double m_lineWidth = 0;
    QTextDocumentFragment m_text;
    ZTImage m_maskImage;
    mutable QRectF m_frame;
};

#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"
#include "Imaging/Cover/ZTFaxCoverUnit.h"
#include "Imaging/Page/ZTFaxContent.h"
#include "Imaging/Page/ZTFaxContentPage.h"
#include "Imaging/ZTImage.h"
#include "Imaging/ZTImagingOperation.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

class ZTFaxPage;
struct ZTFaxCoverRecipient;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;
using ZTFaxContentList = QList<ZTFaxContentPtr>;

// One page of a fax being composed, edited or previewed: a white 1728 x 2200
// page with picture elements (binarised with the page's binary type and its
// contrast per type) under strokes, stamps and text, or a cover page: the
// template's background under its filled-in units.
//
// Rendering fuses the binarised background with the foreground into a page
// holding only black and white, kept as PNG data with a 160-pixel-wide
// thumbnail. The rendering is not kept in step with the lists: whoever
// changes a page renders it again.
//
// A page is held by shared pointer (make it with create()); its elements point
// back to it weakly. Only the rendering's results (the PNG data and the
// thumbnail) are guarded: the screens read them while a background rendering
// may replace them. Everything else is left alone by the owner while a
// background rendering runs (the editor edits a copy and applies it).
class ZTFaxPage : public ZTFaxContentPage, public std::enable_shared_from_this<ZTFaxPage>
{
public:
    static constexpr int kThumbnailWidth = 160;
    static constexpr int kBinaryTypeCount = 3;

    using ThumbnailHandler = std::function<void(bool finished, qint32 index, qint32 count)>;

    static ZTFaxPagePtr create();
    ~ZTFaxPage() override = default;

    // --- Elements

    // Puts the element in the list of its type and makes this page its page.
    // A new stroke empties the redo stack. Nothing for null.
    void addContent(const ZTFaxContentPtr &content);
    // Takes the element out of the list of its type; the redo stack stays.
    void removeContent(const ZTFaxContentPtr &content);
    // Strokes only: the last stroke moves to the redo stack and back.
    void undoGraffiti();
    void redoGraffiti();
    bool allowUndo() const { return !m_graffiti->isEmpty(); }
    bool allowRedo() const { return !m_undoList.isEmpty(); }

    // --- Contrast and thumbnails per binary type

    // The value kept for the type; 0.0 when none.
    double contrastValueWithBinaryType(ZTBinaryType type) const;
    double contrastValue() const { return contrastValueWithBinaryType(m_binaryType); }
    // Keeps the value, remakes every picture's black-and-white image of that
    // type and that type's thumbnail. The page itself is not rendered again.
    void resetContrastValue(double value, ZTBinaryType type);
    // The pictures alone (no strokes, stamps, text or cover units) for the
    // type, 160 pixels wide.
    ZTImage thumbnailWithType(ZTBinaryType type);
    // Empties the thumbnail map, then makes the thumbnails of the three types
    // in turn on the thread pool; after each the handler hears (index == 2,
    // index, 3) on the main thread. Cancelling stops it before the next type.
    ZTImagingOperationPtr redrawBinaryTypeThumbnails(ThumbnailHandler handler);
    // Drops every picture's cached black-and-white images and the thumbnails.
    void removeContentThumbnails();

    // --- Rendering

    // The cover background as it is, or a white page with every picture drawn
    // in black and white for the type.
    ZTImage faxBackgroundImage(ZTBinaryType type);
    // A clear page with the cover units, strokes and markup drawn on it.
    ZTImage faxForegroundImage();
    // Renders on the calling thread into imageData() and thumbnail().
    void syncThreadBinary();
    // Renders on the thread pool; the completion runs on the main thread.
    // Nothing happens (and no completion) when the page is gone first or the
    // operation is cancelled.
    ZTImagingOperationPtr binary(std::function<void()> completion);
    // Renders with the cover units filled in for the recipient. The page's own
    // units are never touched, so they keep no recipient's values, even when
    // a rendering is cancelled.
    void syncThreadBinaryWithRecipicent(const ZTFaxCoverRecipient &recipient, qint64 pageCount);
    ZTImagingOperationPtr binaryWithRecipicent(const ZTFaxCoverRecipient &recipient, qint64 pageCount,
                                               std::function<void()> completion);

    // --- Copies

    // A deep copy: new elements (pointing at the copy) and units, the same
    // maps' entries, an empty redo stack.
    ZTFaxPagePtr copy() const;
    // Takes over the other page's rendering, lists, maps and cover by
    // reference, so both pages share them afterwards; the redo stack stays.
    void apply(const ZTFaxPage &other);

    // The localised name of a binary type; null for an unknown type.
    static QString stringFromBinaryType(quint64 type);

    // --- Cover pages

    // A new cover page from the template and its background, with the current
    // user's saved sender fields; not yet rendered.
    static ZTFaxPagePtr faxCover();
    // A cover page whose units take the values of serialised units (tags the
    // template lacks are ignored), rendered at once.
    static ZTFaxPagePtr faxCoverWithUnitMaps(const QJsonArray &units);
    // Loads the current user's saved sender fields into the units.
    void initFaxCoverSetting();
    // Saves the sender fields to the current user's settings; false when the
    // file could not be written or nobody is logged in.
    bool saveFaxCoverSetting() const;
    QJsonArray faxCoverJSONSerializeWithKeys(const QStringList &tags) const;
    QJsonArray faxCoverJSONSerialize() const;
    static const QStringList &faxCoverSettingTags();

    // --- ZTFaxContentPage
    ZTBinaryType binaryType() const override { return m_binaryType; }
    std::optional<double> contrastValue(ZTBinaryType type) const override;
    void setContrastValue(ZTBinaryType type, double value) override;

    // --- Fields
    void setBinaryType(ZTBinaryType type) { m_binaryType = type; }
    bool isFaxCover() const { return m_isFaxCover; }
    void setIsFaxCover(bool cover) { m_isFaxCover = cover; }
    // Made from a damaged source page (a TIFF page whose data is cut short):
    // it holds what could be read, and the screens say the rest is missing.
    bool isDamaged() const { return m_isDamaged; }
    void setDamaged(bool damaged) { m_isDamaged = damaged; }
    // PNG data of the last rendering; null before the first.
    QByteArray imageData() const;
    void setImageData(const QByteArray &data);
    ZTImage thumbnail() const;
    void setThumbnail(const ZTImage &thumbnail);
    const ZTFaxContentList &contents() const { return *m_contents; }
    const ZTFaxContentList &graffiti() const { return *m_graffiti; }
    const ZTFaxContentList &markup() const { return *m_markup; }
    // Strokes taken back by undo, the last undone last.
    const ZTFaxContentList &undoList() const { return m_undoList; }
    const QMap<int, ZTImage> &thumbnailMap() const { return *m_thumbnailMap; }
    const QMap<int, double> &contrastValueMap() const { return *m_contrastValueMap; }
    ZTImage faxCoverImage() const { return m_faxCoverImage; }
    void setFaxCoverImage(const ZTImage &image) { m_faxCoverImage = image; }
    const ZTFaxCoverUnitMap &faxCoverUnitMap() const { return *m_faxCoverUnitMap; }
    void setFaxCoverUnitMap(const ZTFaxCoverUnitMap &map) { *m_faxCoverUnitMap = map; }
    QSize size() const { return m_size; }
    void setSize(const QSize &size) { m_size = size; }

private:
    ZTFaxPage() = default;

    ZTFaxContentList &listForType(quint64 contentType);
    ZTImage foregroundWithUnits(const ZTFaxCoverUnitMap &units);
    void renderWithUnits(const ZTFaxCoverUnitMap &units);
    // The fused page, or nullopt where only painting gives it (a cover, a
    // turned or scaled picture).
    std::optional<ZTGrayBuffer> fusedPageWithUnits(const ZTFaxCoverUnitMap &units);
    // The fused page straight in black and white, for a page of pictures
    // only that are black and white themselves; nullopt otherwise.
    std::optional<QImage> blackAndWhitePage();
    void keepRendering(const QImage &page);
    // Both results of one rendering, replaced together.
    void keepResult(QByteArray imageData, ZTImage thumbnail);
    ZTImagingOperationPtr renderInBackground(std::function<void(ZTFaxPage &page)> render,
                                             std::function<void()> completion);

    bool m_isFaxCover = false;
    bool m_isDamaged = false;
    mutable std::mutex m_resultLock;
    QByteArray m_imageData;
    ZTImage m_thumbnail;
    // Shared, so that a page applied from another keeps the same lists.
    std::shared_ptr<ZTFaxContentList> m_contents = std::make_shared<ZTFaxContentList>();
    std::shared_ptr<ZTFaxContentList> m_graffiti = std::make_shared<ZTFaxContentList>();
    std::shared_ptr<ZTFaxContentList> m_markup = std::make_shared<ZTFaxContentList>();
    ZTBinaryType m_binaryType = ZTBinaryType::TextPriority;
    std::shared_ptr<QMap<int, ZTImage>> m_thumbnailMap = std::make_shared<QMap<int, ZTImage>>();
    std::shared_ptr<QMap<int, double>> m_contrastValueMap = std::make_shared<QMap<int, double>>();
    ZTImage m_faxCoverImage;
    std::shared_ptr<ZTFaxCoverUnitMap> m_faxCoverUnitMap = std::make_shared<ZTFaxCoverUnitMap>();
    ZTFaxContentList m_undoList;
    QSize m_size{1728, 2200};
};

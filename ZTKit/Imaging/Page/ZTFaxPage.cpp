/*
 * Keeps a page's elements in three lists (pictures, graffiti, everything else as markup), the
 * contrast value and thumbnail it holds per binary type, and for a cover page its units and
 * background. Rendering tries the cheapest route first. With no units, graffiti or markup, the
 * pictures' own black and white is copied into a 1-bit page. Otherwise a gray page is filled from
 * the pictures and fused with a foreground mask. As a last resort the background and foreground
 * are painted and fused. Results are kept under a mutex because background operations write them
 * while the main thread reads them.
 */
#include "Imaging/Page/ZTFaxPage.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/Binarization/ZTBinaryFusion.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/Cover/ZTFaxCoverSetting.h"
#include "Imaging/Cover/ZTFaxCoverUnitCopy.h"
#include "Imaging/ZTTIFFImage.h"

#include <QPainter>

namespace {

// The types the thumbnails are redrawn for, in this order; InkSaving comes last, so the handler's
// first argument is true only on the final thumbnail.
constexpr ZTBinaryType kBinaryTypes[] = {ZTBinaryType::TextPriority, ZTBinaryType::PhotoPriority,
                                         ZTBinaryType::InkSaving};

} // namespace

ZTFaxPagePtr ZTFaxPage::create()
{
    return ZTFaxPagePtr(new ZTFaxPage);
}

// --- Elements

ZTFaxContentList &ZTFaxPage::listForType(quint64 contentType)
{
    // Stamps, texts and any unknown type all go to the markup list. removeContent uses the same
    // mapping, so an element must keep its content type while it is on the page, or it is looked
    // for in the wrong list.
    switch (contentType) {
    case ZTFaxContent::Picture:
        return *m_contents;
    case ZTFaxContent::Graffiti:
        return *m_graffiti;
    default:
        return *m_markup;
    }
}

void ZTFaxPage::addContent(const ZTFaxContentPtr &content)
{
    if (!content)
        return;
    // The element reads the page's binary type and contrast values through this link.
    content->setFaxPage(weak_from_this());
    // A new stroke clears the undone strokes, so redo cannot bring back a stroke after a different
    // one was drawn.
    if (content->contentType() == ZTFaxContent::Graffiti)
        m_undoList.clear();
    listForType(content->contentType()).append(content);
}

void ZTFaxPage::removeContent(const ZTFaxContentPtr &content)
{
    if (!content)
        return;
    listForType(content->contentType()).removeOne(content);
}

void ZTFaxPage::undoGraffiti()
{
    // Undone strokes stack on m_undoList and redo takes the newest back, so strokes return in the
    // reverse of the order they were undone.
    if (allowUndo())
        m_undoList.append(m_graffiti->takeLast());
}

void ZTFaxPage::redoGraffiti()
{
    if (allowRedo())
        m_graffiti->append(m_undoList.takeLast());
}

// --- Contrast and thumbnails

std::optional<double> ZTFaxPage::contrastValue(ZTBinaryType type) const
{
    // nullopt until a value is kept for the type; elements use this to compute a default only
    // once.
    const auto found = m_contrastValueMap->constFind(int(type));
    return found == m_contrastValueMap->constEnd() ? std::nullopt : std::optional<double>(*found);
}

void ZTFaxPage::setContrastValue(ZTBinaryType type, double value)
{
    m_contrastValueMap->insert(int(type), value);
}

double ZTFaxPage::contrastValueWithBinaryType(ZTBinaryType type) const
{
    // 0 for a type with no kept value.
    return contrastValue(type).value_or(0.0);
}

void ZTFaxPage::resetContrastValue(double value, ZTBinaryType type)
{
    // The value is stored first, because each picture's remade black-and-white image reads it back
    // through the page. The thumbnail is redrawn last, from those fresh pictures. Only the picture
    // list is refreshed.
    setContrastValue(type, value);
    for (const ZTFaxContentPtr &content : *m_contents) {
        content->removeBinaryImageWithType(type);
        content->binaryImageWithType(type);
    }
    m_thumbnailMap->insert(int(type), thumbnailWithType(type));
}

ZTImage ZTFaxPage::thumbnailWithType(ZTBinaryType type)
{
    // Only the background (the pictures, or the cover image) goes into the thumbnail; graffiti,
    // markup and units are left out.
    return ZTImage(ZTTIFFImage::thumbnailWithImage(faxBackgroundImage(type).image(), kThumbnailWidth));
}

ZTImagingOperationPtr ZTFaxPage::redrawBinaryTypeThumbnails(ThumbnailHandler handler)
{
    // The map is emptied at once and refilled one type at a time as each thumbnail is posted. The
    // worker locks the weak page for every type, so a page that is freed mid-pass ends the pass.
    m_thumbnailMap->clear();
    std::weak_ptr<ZTFaxPage> weakPage = weak_from_this();
    return ZTImagingOperation::start([weakPage, handler = std::move(handler)](ZTImagingOperation &operation) {
        for (const ZTBinaryType type : kBinaryTypes) {
            if (operation.isCancelled())
                return;
            ZTImage thumbnail;
            if (const ZTFaxPagePtr page = weakPage.lock())
                thumbnail = page->thumbnailWithType(type);
            else
                return;
            // The map is the main thread's: the thumbnail goes in there, and a
            // cancelled pass stores nothing more.
            operation.postToMain([weakPage, handler, type, thumbnail] {
                const ZTFaxPagePtr page = weakPage.lock();
                if (!page)
                    return;
                page->m_thumbnailMap->insert(int(type), thumbnail);
                if (handler)
                    handler(type == ZTBinaryType::InkSaving, qint32(type), kBinaryTypeCount);
            });
        }
    });
}

void ZTFaxPage::removeContentThumbnails()
{
    for (const ZTFaxContentPtr &content : *m_contents)
        content->removeBinaryImages();
    m_thumbnailMap->clear();
}

// --- Rendering

ZTImage ZTFaxPage::faxBackgroundImage(ZTBinaryType type)
{
    // A cover whose background could not be loaded still renders its units on
    // a white page.
    if (m_isFaxCover && !m_faxCoverImage.isNull())
        return m_faxCoverImage;
    // A copy of the list, so the painting lambda walks a fixed set of pictures.
    const ZTFaxContentList contents = *m_contents;
    return ZTImage::imageWithSize(m_size, [&](QPainter &painter, const QRectF &rect) {
        painter.fillRect(rect, Qt::white);
        for (const ZTFaxContentPtr &content : contents)
            content->drawImageWithType(painter, type);
    });
}

ZTImage ZTFaxPage::foregroundWithUnits(const ZTFaxCoverUnitMap &units)
{
    // Units are painted first, then graffiti, then markup, so markup ends up on top; nothing fills
    // the canvas here.
    const ZTFaxContentList graffiti = *m_graffiti;
    const ZTFaxContentList markup = *m_markup;
    return ZTImage::imageWithSize(m_size, [&](QPainter &painter, const QRectF &) {
        for (const ZTFaxCoverUnitPtr &unit : units)
            unit->draw(painter);
        for (const ZTFaxContentPtr &content : graffiti)
            content->draw(painter);
        for (const ZTFaxContentPtr &content : markup)
            content->draw(painter);
    });
}

ZTImage ZTFaxPage::faxForegroundImage()
{
    return foregroundWithUnits(*m_faxCoverUnitMap);
}

std::optional<ZTGrayBuffer> ZTFaxPage::fusedPageWithUnits(const ZTFaxCoverUnitMap &units)
{
    // A cover with its own background and a zero-size page take the painted route instead.
    if ((m_isFaxCover && !m_faxCoverImage.isNull()) || m_size.isEmpty())
        return std::nullopt;
    // Unrotated pictures at their own size are copied, not painted: a page of
    // a document costs a copy of its pixels instead of a colour canvas.
    ZTGrayBuffer page(m_size.width(), m_size.height());
    // One rotated, scaled or off-pixel picture abandons this route; the half-filled page is then
    // thrown away.
    for (const ZTFaxContentPtr &content : *m_contents)
        if (!content->copyImageWithType(page, m_binaryType))
            return std::nullopt;
    // The mask stays default-made when there is no foreground, and the pictures are fused alone.
    ZTOverlayMask mask;
    if (!units.isEmpty() || !m_graffiti->isEmpty() || !m_markup->isEmpty()) {
        mask = ZTGrayConverter::maskWithImage(foregroundWithUnits(units).image());
        if (mask.width != page.width || mask.height != page.height)
            return std::nullopt;
    }
    ZTBinaryFusion::fuse(page, mask);
    return page;
}

std::optional<QImage> ZTFaxPage::blackAndWhitePage()
{
    // Graffiti and markup must be painted, so any of them rules out the pure 1-bit copy.
    if ((m_isFaxCover && !m_faxCoverImage.isNull()) || m_size.isEmpty() || !m_graffiti->isEmpty()
        || !m_markup->isEmpty())
        return std::nullopt;
    QImage page = ZTGrayBuffer::whiteMonoImage(m_size.width(), m_size.height());
    if (page.isNull())
        return std::nullopt;
    // The pictures are copied in list order, so a later picture overwrites an earlier one where
    // they overlap.
    for (const ZTFaxContentPtr &content : *m_contents)
        if (!content->copyMonoImageWithType(page, m_binaryType))
            return std::nullopt;
    return page;
}

void ZTFaxPage::renderWithUnits(const ZTFaxCoverUnitMap &units)
{
    // A document's page is its pictures' own black and white: no gray page
    // to fill, fuse and turn back into bits.
    if (units.isEmpty()) {
        // Only tried with no units. A null thumbnail falls through to the gray route, which
        // renders the page again.
        if (const std::optional<QImage> page = blackAndWhitePage()) {
            QImage thumbnail = ZTTIFFImage::thumbnailWithBlackAndWhitePage(*page, kThumbnailWidth);
            if (!thumbnail.isNull()) {
                keepResult(ZTImagePNGRepresentation(ZTImage(*page)), ZTImage(std::move(thumbnail)));
                return;
            }
        }
    }
    // The fused gray page is moved into a shared buffer for the thumbnail after its PNG is made,
    // so its pixels are not copied.
    if (std::optional<ZTGrayBuffer> fused = fusedPageWithUnits(units)) {
        QByteArray data = ZTImagePNGRepresentation(ZTImage(fused->toMonoImage()));
        keepResult(std::move(data), ZTImage(ZTTIFFImage::thumbnailWithImage(
                                        ZTGrayBuffer::sharedImage(std::make_shared<const ZTGrayBuffer>(std::move(*fused))),
                                        kThumbnailWidth)));
        return;
    }
    // Used for covers with a background, for turned or scaled pictures, and when the mask size
    // differs.
    const ZTImage background = faxBackgroundImage(m_binaryType);
    const ZTImage foreground = foregroundWithUnits(units);
    keepRendering(ZTBinaryFusion::fuseBinaryImage(ZTTIFFImage(background.image()), foreground.image()).image());
}

void ZTFaxPage::keepRendering(const QImage &page)
{
    // The fused page is pure black and white: a 1-bit PNG holds it exactly and
    // is several times faster to write than an 8-bit one.
    const bool blackAndWhite = page.format() == QImage::Format_Grayscale8;
    // Only Grayscale8 is converted to 1 bit, with ThresholdDither so the pixels are not dithered;
    // any other format is written as it is.
    keepResult(ZTImagePNGRepresentation(
                   ZTImage(blackAndWhite ? page.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : page)),
               ZTImage(ZTTIFFImage::thumbnailWithImage(page, kThumbnailWidth)));
}

void ZTFaxPage::keepResult(QByteArray imageData, ZTImage thumbnail)
{
    // Worker renders write here while the main thread reads through imageData and thumbnail, hence
    // the lock.
    const std::lock_guard<std::mutex> hold(m_resultLock);
    m_imageData = std::move(imageData);
    m_thumbnail = std::move(thumbnail);
}

QByteArray ZTFaxPage::imageData() const
{
    const std::lock_guard<std::mutex> hold(m_resultLock);
    return m_imageData;
}

void ZTFaxPage::setImageData(const QByteArray &data)
{
    const std::lock_guard<std::mutex> hold(m_resultLock);
    m_imageData = data;
}

ZTImage ZTFaxPage::thumbnail() const
{
    const std::lock_guard<std::mutex> hold(m_resultLock);
    return m_thumbnail;
}

void ZTFaxPage::setThumbnail(const ZTImage &thumbnail)
{
    const std::lock_guard<std::mutex> hold(m_resultLock);
    m_thumbnail = thumbnail;
}

void ZTFaxPage::syncThreadBinary()
{
    renderWithUnits(*m_faxCoverUnitMap);
}

ZTImagingOperationPtr ZTFaxPage::renderInBackground(std::function<void(ZTFaxPage &page)> render,
                                                    std::function<void()> completion)
{
    std::weak_ptr<ZTFaxPage> weakPage = weak_from_this();
    return ZTImagingOperation::start([weakPage, render = std::move(render),
                                      completion = std::move(completion)](ZTImagingOperation &operation) {
        {
            // The strong page reference ends with this block, before posting, so a pending
            // completion does not keep the page alive. Cancelling is checked only before rendering
            // starts.
            const ZTFaxPagePtr page = weakPage.lock();
            if (!page || operation.isCancelled())
                return;
            render(*page);
        }
        operation.postToMain([weakPage, completion] {
            // The completion is skipped when the page has gone by the time the main thread runs
            // it.
            if (weakPage.lock() && completion)
                completion();
        });
    });
}

ZTImagingOperationPtr ZTFaxPage::binary(std::function<void()> completion)
{
    return renderInBackground([](ZTFaxPage &page) { page.syncThreadBinary(); }, std::move(completion));
}

void ZTFaxPage::syncThreadBinaryWithRecipicent(const ZTFaxCoverRecipient &recipient, qint64 pageCount)
{
    // Unlike binaryWithRecipicent, this builds the recipient's units on whatever thread calls it.
    renderWithUnits(ZTFaxCoverUnitCopy::copyWithRecipient(*m_faxCoverUnitMap, recipient, pageCount));
}

ZTImagingOperationPtr ZTFaxPage::binaryWithRecipicent(const ZTFaxCoverRecipient &recipient, qint64 pageCount,
                                                      std::function<void()> completion)
{
    // The recipient's units are made here, on the caller's thread, where the
    // page's units and the language's date formatter live.
    ZTFaxCoverUnitMap units = ZTFaxCoverUnitCopy::copyWithRecipient(*m_faxCoverUnitMap, recipient, pageCount);
    return renderInBackground([units = std::move(units)](ZTFaxPage &page) { page.renderWithUnits(units); },
                              std::move(completion));
}

// --- Copies

ZTFaxPagePtr ZTFaxPage::copy() const
{
    // The rendered PNG and thumbnail are copied as they are. Each element and cover unit is
    // copied, and the elements are pointed at the new page, so edits to either page stay apart.
    ZTFaxPagePtr page = create();
    page->keepResult(imageData(), thumbnail());
    page->m_size = m_size;
    const auto copyList = [&page](const ZTFaxContentList &from, ZTFaxContentList &to) {
        for (const ZTFaxContentPtr &content : from) {
            ZTFaxContentPtr element = content->copy();
            element->setFaxPage(page);
            to.append(element);
        }
    };
    copyList(*m_contents, *page->m_contents);
    copyList(*m_graffiti, *page->m_graffiti);
    copyList(*m_markup, *page->m_markup);
    page->m_binaryType = m_binaryType;
    page->m_isFaxCover = m_isFaxCover;
    *page->m_thumbnailMap = *m_thumbnailMap;
    *page->m_contrastValueMap = *m_contrastValueMap;
    page->m_faxCoverImage = m_faxCoverImage;
    for (auto unit = m_faxCoverUnitMap->cbegin(); unit != m_faxCoverUnitMap->cend(); ++unit)
        page->m_faxCoverUnitMap->insert(unit.key(), unit.value()->copy());
    return page;
}

void ZTFaxPage::apply(const ZTFaxPage &other)
{
    keepResult(other.imageData(), other.thumbnail());
    m_size = other.m_size;
    // The lists and maps are shared with `other`, not copied, so later edits through either page
    // show in both. The elements keep whatever page link they already have.
    m_contents = other.m_contents;
    m_graffiti = other.m_graffiti;
    m_markup = other.m_markup;
    m_binaryType = other.m_binaryType;
    m_thumbnailMap = other.m_thumbnailMap;
    m_contrastValueMap = other.m_contrastValueMap;
    m_isFaxCover = other.m_isFaxCover;
    m_faxCoverImage = other.m_faxCoverImage;
    m_faxCoverUnitMap = other.m_faxCoverUnitMap;
}

QString ZTFaxPage::stringFromBinaryType(quint64 type)
{
    static const char *const keys[] = {"text_text_priority", "text_photo_priority", "text_ink_saving"};
    // 0, 1 and 2 map to the three keys (for example, 1 gives the photo-priority text); 3 and above
    // give an empty string.
    if (type >= std::size(keys))
        return {};
    return ZTLocalizedString(QString::fromLatin1(keys[type]));
}

// --- Cover pages

ZTFaxPagePtr ZTFaxPage::faxCover()
{
    ZTFaxPagePtr page = create();
    page->m_isFaxCover = true;
    *page->m_faxCoverUnitMap = ZTFaxCoverUnit::units();
    page->m_faxCoverImage = ZTFaxCoverUnit::backgroundImage();
    page->initFaxCoverSetting();
    return page;
}

ZTFaxPagePtr ZTFaxPage::faxCoverWithUnitMaps(const QJsonArray &units)
{
    ZTFaxPagePtr page = create();
    page->m_isFaxCover = true;
    *page->m_faxCoverUnitMap = ZTFaxCoverUnit::units();
    page->m_faxCoverImage = ZTFaxCoverUnit::backgroundImage();
    // Entries that are not objects are skipped, and a saved unit whose tag is not among the
    // defaults changes nothing.
    for (const QJsonValue &element : units) {
        if (!element.isObject())
            continue;
        const ZTFaxCoverUnitPtr saved = ZTFaxCoverUnit::unitWithElement(element.toObject());
        if (const ZTFaxCoverUnitPtr unit = page->m_faxCoverUnitMap->value(saved->tag()))
            unit->setContentValue(saved->contentValue());
    }
    // The cover is rendered synchronously on the calling thread before it is returned.
    page->syncThreadBinary();
    return page;
}

void ZTFaxPage::initFaxCoverSetting()
{
    ZTFaxCoverSetting::load(*m_faxCoverUnitMap, ZTFaxCoverSetting::currentFilePath());
}

bool ZTFaxPage::saveFaxCoverSetting() const
{
    return ZTFaxCoverSetting::save(*m_faxCoverUnitMap, ZTFaxCoverSetting::currentFilePath());
}

QJsonArray ZTFaxPage::faxCoverJSONSerializeWithKeys(const QStringList &tags) const
{
    return ZTFaxCoverSetting::serializeWithKeys(*m_faxCoverUnitMap, tags);
}

QJsonArray ZTFaxPage::faxCoverJSONSerialize() const
{
    // Serialises every unit the cover holds.
    return faxCoverJSONSerializeWithKeys(m_faxCoverUnitMap->keys());
}

const QStringList &ZTFaxPage::faxCoverSettingTags()
{
    return ZTFaxCoverSetting::settingTags();
}

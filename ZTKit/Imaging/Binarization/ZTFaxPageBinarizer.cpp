/*
 * Every entry point takes the same path. place finds where the picture goes on the fax page and
 * scales it to that place in gray. A binariser turns that gray into black and white, and
 * onWhitePage copies the result into a white page of the fax size. handBack reports the placement
 * to callers that pass pointers for it. The helpers share no state between calls.
 */
#include "Imaging/Binarization/ZTFaxPageBinarizer.h"

#include "Imaging/Binarization/ZTBinarization.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/Binarization/ZTSauvolaBinarizer.h"

#include <algorithm>
#include <cstring>

namespace {

struct Placement
{
    QRect rect;
    QSize faxSize;
    ZTGrayBuffer gray; // the picture at the size of its place
};

Placement place(const QImage &image, bool fill, bool hasEdgeInset)
{
    Placement placement;
    ZTTIFFImage::getFaxContentRect(&placement.rect, &placement.faxSize, image.width(), image.height(), fill,
                                   hasEdgeInset);
    // With an empty place, gray stays null. Sauvola then returns null, and onWhitePage turns a
    // null binary into a null page.
    if (placement.rect.isEmpty())
        return placement;
    placement.gray = ZTGrayConverter::grayWithImage(ZTImage(image).copyWithSize(placement.rect.size()).image());
    return placement;
}

void handBack(const Placement &placement, QRect *contentRect, QSize *faxSize)
{
    if (contentRect)
        *contentRect = placement.rect;
    if (faxSize)
        *faxSize = placement.faxSize;
}

// The binary picture copied into its place on white paper.
ZTTIFFImage onWhitePage(const ZTGrayBuffer &binary, const Placement &placement)
{
    if (binary.isNull() || placement.faxSize.isEmpty())
        return {};
    ZTGrayBuffer page(placement.faxSize.width(), placement.faxSize.height(), 255);
    // The target is clipped to the page, so writes stay inside the white page. The source offset
    // is measured from rect's own corner: a rect starting at x = -5 is read from column 5 of the
    // binary onward.
    const QRect target = placement.rect.intersected(QRect(QPoint(0, 0), placement.faxSize));
    const int columns = std::min(target.width(), binary.width);
    // Copying stops at the page bottom or at the binary's last row, whichever comes first; each
    // row copies the narrower of the target and the binary.
    for (int y = target.top(); y <= target.bottom() && y - placement.rect.top() < binary.height; ++y) {
        const std::uint8_t *src = binary.row(y - placement.rect.top()) + (target.left() - placement.rect.left());
        std::memcpy(page.row(y) + target.left(), src, std::size_t(std::max(0, columns)));
    }
    ZTTIFFImage image = ZTTIFFImage::imageWithGrayImagePtr(page);
    image.setXResolution(ZTTIFFImage::kFaxXResolution);
    image.setYResolution(ZTTIFFImage::kFaxYResolution);
    return image;
}

} // namespace

ZTTIFFImage ZTFaxPageBinarizer::createBinaryImageWithImage(const QImage &image, bool hasEdgeInset)
{
    if (image.isNull())
        return {};
    const Placement placement = place(image, true, hasEdgeInset);
    // The white test samples the scaled gray that is binarised next, not the original picture.
    const bool strong = ZTSauvolaBinarizer::useSauvolaWithGrayImagePtr(placement.gray);
    return onWhitePage(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(placement.gray, strong ? 0.3 : 0.2,
                                                                           strong ? 30 : 25),
                       placement);
}

ZTTIFFImage ZTFaxPageBinarizer::binarizationImage(const QImage &image, bool hasEdgeInset, QRect *contentRect,
                                                  QSize *faxSize, double k)
{
    if (image.isNull())
        return {};
    const Placement placement = place(image, true, hasEdgeInset);
    // Placement is reported before binarising, so contentRect and faxSize are filled even when the
    // binary result is null.
    handBack(placement, contentRect, faxSize);
    return onWhitePage(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(placement.gray, k, 10), placement);
}

ZTTIFFImage ZTFaxPageBinarizer::binarizationImage(const QImage &image, ZTBinaryType type, QRect *contentRect,
                                                  QSize *faxSize, double *c, bool fill, bool hasEdgeInset)
{
    // Unlike the other entry points, a null picture returns an image built from it, and
    // contentRect, faxSize and c are left untouched.
    if (image.isNull())
        return ZTTIFFImage(image);
    const Placement placement = place(image, fill, hasEdgeInset);
    handBack(placement, contentRect, faxSize);
    // One contrast value serves both c and the binariser, so c reports exactly the value that was
    // applied.
    const double contrast = ZTBinarization::defaultContrastValueWithGrayImagePtr(placement.gray, type);
    if (c)
        *c = contrast;
    return onWhitePage(ZTBinarization::binaryWithGrayImagePtr(placement.gray, type, contrast), placement);
}

/*
 * Combines a page with an overlay of the same size. The page is turned to gray and the overlay
 * into a per-pixel mask. Each pixel is forced dark or light where the mask says so and is
 * thresholded at 127 elsewhere. A missing or mismatched overlay, or a failed conversion, returns
 * the page unchanged.
 */
#include "Imaging/Binarization/ZTBinaryFusion.h"

#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/ZTGrayWords.h"

ZTTIFFImage ZTBinaryFusion::fuseBinaryImage(const ZTTIFFImage &page, const QImage &overlay)
{
    if (overlay.isNull() || overlay.size() != page.image().size())
        return page;
    ZTGrayBuffer gray = ZTGrayConverter::grayWithImage(page.image());
    const ZTOverlayMask mask = ZTGrayConverter::maskWithImage(overlay);
    if (gray.isNull() || mask.isNull())
        return page;
    fuse(gray, mask);
    return ZTTIFFImage::imageWithGrayImagePtr(std::move(gray));
}

void ZTBinaryFusion::fuse(ZTGrayBuffer &page, const ZTOverlayMask &mask)
{
    std::uint8_t *pixels = page.pixels.data();
    const std::size_t count = page.pixels.size();
    if (mask.isNull()) {
        // Without a mask the whole page is thresholded in place, with the same buffer as source
        // and destination.
        ZTGrayWords::threshold(pixels, count, 127, pixels);
        return;
    }
    const std::uint8_t *values = mask.values.data();
    for (std::size_t i = 0; i < count; ++i) {
        switch (values[i]) {
        case ZTOverlayMask::Dark:
            pixels[i] = 0;
            break;
        case ZTOverlayMask::Light:
            pixels[i] = 255;
            break;
        default:
            // Other mask values keep the page's own decision: 127 and above become white, so 127
            // gives 255 and 126 gives 0.
            pixels[i] = pixels[i] >= 127 ? 255 : 0;
            break;
        }
    }
}

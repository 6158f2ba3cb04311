#include "Imaging/Binarization/ZTBinaryFusion.h"

#include "Imaging/Binarization/ZTGrayConverter.h"

ZTTIFFImage ZTBinaryFusion::fuseBinaryImage(const ZTTIFFImage &page, const QImage &overlay)
{
    if (overlay.isNull() || overlay.size() != page.image().size())
        return page;
    const ZTGrayBuffer gray = ZTGrayConverter::grayWithImage(page.image());
    const ZTOverlayMask mask = ZTGrayConverter::maskWithImage(overlay);
    if (gray.isNull() || mask.isNull())
        return page;
    ZTGrayBuffer fused(gray.width, gray.height);
    const std::size_t count = gray.pixels.size();
    for (std::size_t i = 0; i < count; ++i) {
        switch (mask.values[i]) {
        case ZTOverlayMask::Dark:
            fused.pixels[i] = 0;
            break;
        case ZTOverlayMask::Light:
            fused.pixels[i] = 255;
            break;
        default:
            fused.pixels[i] = gray.pixels[i] >= 127 ? 255 : 0;
            break;
        }
    }
    return ZTTIFFImage::imageWithGrayImagePtr(fused);
}

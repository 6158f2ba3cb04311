#pragma once

#include "Imaging/Binarization/ZTOverlayMask.h"
#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTTIFFImage.h"

#include <QImage>

// Lays a partly transparent overlay (drawings, stamps, text) over a binarised
// page: dark opaque overlay pixels come out black, light opaque ones white, and
// where the overlay is transparent the page shows through.
class ZTBinaryFusion
{
public:
    // An 8-bit gray page. Without an overlay of the page's size the page comes
    // back unchanged.
    static ZTTIFFImage fuseBinaryImage(const ZTTIFFImage &page, const QImage &overlay);
    // The same on a gray page and a mask of its size, in place; a null mask
    // stands for a fully transparent overlay.
    static void fuse(ZTGrayBuffer &page, const ZTOverlayMask &mask);
};

#pragma once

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
};

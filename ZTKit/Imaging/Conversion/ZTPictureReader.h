#pragma once

#include "Imaging/ZTImage.h"

#include <QByteArray>

// Decodes the pictures users add to a fax: whatever Qt's image plug-ins read
// (PNG, JPEG, GIF, BMP, WebP, ...) and HEIF/HEIC photos through libheif.
// Photos are turned upright by their orientation tags. Pictures larger than a
// fax page could ever need are refused before their pixels are allocated.
//
// Safe on any thread.
class ZTPictureReader
{
public:
    // The largest picture accepted, in pixels.
    static constexpr qint64 kMaxPicturePixels = 100'000'000;

    // A null image for data that is no picture, a damaged one or one too large.
    static ZTImage imageWithData(const QByteArray &data);
    // True when the data starts like an ISO-BMFF file of the HEIF family.
    static bool isHEIF(const QByteArray &data);

private:
    static ZTImage heifImageWithData(const QByteArray &data);
    static ZTImage qtImageWithData(const QByteArray &data);
};

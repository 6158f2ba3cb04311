#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"
#include "Imaging/ZTTIFFImage.h"

#include <QImage>
#include <QRect>
#include <QSize>

// A picture made into a fax page: placed on the 1728 x 2200 page (centred,
// shrunk to fit, scaled to the page width when filling), scaled to its place,
// binarised, and set on white paper. The result is an 8-bit gray page image of
// 204 x 196 dpi. `contentRect` and `faxSize`, when given, receive where the
// picture went and the page size.
class ZTFaxPageBinarizer
{
public:
    // Filled to the page width, 8-pixel insets with `hasEdgeInset`; Sauvola
    // with k 0.3 and radius 30 for pictures with little pure white, else k 0.2
    // and radius 25. Null for a null picture.
    static ZTTIFFImage createBinaryImageWithImage(const QImage &image, bool hasEdgeInset = true);
    // The same placement, Sauvola with the given k and radius 10.
    static ZTTIFFImage binarizationImage(const QImage &image, bool hasEdgeInset, QRect *contentRect, QSize *faxSize,
                                         double k);
    // Placement with the given fill, binarised by type with the type's default
    // (or locked) contrast, which `c` receives. A null picture comes back as
    // it is; an unknown type gives a null page.
    static ZTTIFFImage binarizationImage(const QImage &image, ZTBinaryType type, QRect *contentRect, QSize *faxSize,
                                         double *c, bool fill, bool hasEdgeInset);
};

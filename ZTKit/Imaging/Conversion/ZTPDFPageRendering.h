#pragma once

#include "Imaging/ZTGrayBuffer.h"

#include <QSize>
#include <optional>

class QPdfDocument;

// How a PDF page becomes the gray picture a fax page is made of: rendered to
// the page width (or to the page height when it is taller in proportion),
// landscape pages turned a quarter clockwise, painted over white. Both the
// conversion and the render helper processes go through here, so a page
// rendered in either place is the same, byte for byte.
class ZTPDFPageRendering
{
public:
    struct Canvas
    {
        QSize size;
        bool landscape = false;
    };

    // The canvas of the page (0-based); nullopt for a page without size.
    // Reads the page's box only, nothing is rendered.
    static std::optional<Canvas> canvas(const QPdfDocument &document, int pageIndex);
    // The page rendered on its canvas as gray pixels; null for a page without
    // size or when the renderer gives nothing.
    static ZTGrayBuffer grayPage(QPdfDocument &document, int pageIndex);
};

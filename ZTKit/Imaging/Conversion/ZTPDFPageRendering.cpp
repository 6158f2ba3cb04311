/*
 * Derives a PDF page's render size from its point box and renders it as gray. canvas() turns a
 * landscape box upright by swapping its sides, scales the height to the fax width, and takes the
 * size of the fax content rectangle for those dimensions. grayPage() renders at that size,
 * rotating landscape pages, and converts the premultiplied result to gray.
 */
#include "Imaging/Conversion/ZTPDFPageRendering.h"

#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/ZTTIFFImage.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QRect>
#include <QSizeF>

std::optional<ZTPDFPageRendering::Canvas> ZTPDFPageRendering::canvas(const QPdfDocument &document, int pageIndex)
{
    QSizeF box = document.pagePointSize(pageIndex);
    // Written as !(x > 0), so a NaN side is rejected as well as zero or a negative one.
    if (!(box.width() > 0) || !(box.height() > 0))
        return std::nullopt;
    Canvas canvas;
    canvas.landscape = box.width() > box.height();
    if (canvas.landscape)
        box.transpose();
    // Example with a page width of 1728: a 612 x 792 point page gives 1728 / 612 × 792 ≈ 2236. A
    // 792 x 612 landscape page gives the same after the swap.
    const double wantedHeight = ZTTIFFImage::kFaxPageWidth / box.width() * box.height();
    QRect content;
    ZTTIFFImage::getFaxContentRect(&content, nullptr, ZTTIFFImage::kFaxPageWidth, wantedHeight, true, false);
    if (content.isEmpty())
        return std::nullopt;
    canvas.size = content.size();
    return canvas;
}

ZTGrayBuffer ZTPDFPageRendering::grayPage(QPdfDocument &document, int pageIndex)
{
    const std::optional<Canvas> page = canvas(document, pageIndex);
    if (!page)
        return {};
    QPdfDocumentRenderOptions options;
    if (page->landscape)
        options.setRotation(QPdfDocumentRenderOptions::Rotation::Clockwise90);
    QImage rendered = document.render(pageIndex, page->size, options);
    if (rendered.isNull())
        return {};
    // The renderer leaves the page clear where the document paints nothing.
    // Premultiplied, its gray over white is exactly that of the page painted
    // on white paper, without the paper canvas.
    rendered.convertTo(QImage::Format_ARGB32_Premultiplied);
    return ZTGrayConverter::grayWithImageBitmap(rendered);
}

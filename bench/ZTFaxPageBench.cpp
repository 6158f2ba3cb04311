#include "Imaging/Page/ZTFaxPage.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>
#include <QTextDocumentFragment>

namespace {

// A page as the editor leaves it: a scanned photo over most of the page, a
// few freehand strokes, a rectangle and a line of text.
ZTFaxPagePtr composedPage()
{
    QImage photo(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const int g = (x * 3 + y * 2) % 256;
            photo.setPixel(x, y, qRgb(g, g, g));
        }
    QPainter(&photo).fillRect(QRect(100, 100, 400, 200), Qt::black);

    ZTFaxPagePtr page = ZTFaxPage::create();
    page->addContent(ZTFaxContent::contentWithResource(ZTImage(photo), true, true));
    for (int i = 0; i < 5; ++i) {
        auto stroke = std::make_shared<ZTFaxContent>();
        stroke->setContentType(ZTFaxContent::Graffiti);
        stroke->setGraffitiType(i == 4 ? ZTFaxContent::Rectangle : ZTFaxContent::Freehand);
        QList<QPointF> points;
        for (int p = 0; p < 200; ++p)
            points.append(QPointF(100 + p * 7, 1500 + i * 80 + (p % 10) * 4));
        stroke->setPoints(points);
        stroke->setLineWidth(6);
        page->addContent(stroke);
    }
    auto text = std::make_shared<ZTFaxContent>();
    text->setContentType(ZTFaxContent::Text);
    text->setFrame(QRectF(100, 2000, 1500, 120));
    text->setText(QTextDocumentFragment::fromHtml(
        QStringLiteral("<span style=\"font-size:48px\">Please sign and return by Friday.</span>")));
    page->addContent(text);
    return page;
}

// Rendering a page whose pictures are already binarised (the editor's case
// after the first rendering).
void BM_FaxPageRender(benchmark::State &state)
{
    const ZTFaxPagePtr page = composedPage();
    page->syncThreadBinary();
    for (auto _ : state) {
        page->syncThreadBinary();
        benchmark::DoNotOptimize(page->imageData().size());
    }
}
BENCHMARK(BM_FaxPageRender)->Unit(benchmark::kMillisecond);

// Rendering with the pictures binarised afresh (a new contrast or type).
void BM_FaxPageRenderUncached(benchmark::State &state)
{
    const ZTFaxPagePtr page = composedPage();
    for (auto _ : state) {
        page->removeContentThumbnails();
        page->syncThreadBinary();
        benchmark::DoNotOptimize(page->imageData().size());
    }
}
BENCHMARK(BM_FaxPageRenderUncached)->Unit(benchmark::kMillisecond);

} // namespace

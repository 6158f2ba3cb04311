/*
 * Times three things on one fax-sized, text-like page: TIFF encoding, decoding and thumbnail
 * extraction. The page comes from a fixed-seed generator, so every run codes the same pixels.
 */
#include "Imaging/ZTTIFFImage.h"

#include <benchmark/benchmark.h>
#include <QPainter>

namespace {

// A page that codes like typed text: short black runs on white lines.
QImage textLikePage()
{
    QImage page(ZTTIFFImage::kFaxPageWidth, ZTTIFFImage::kFaxPageHeight, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter painter(&page);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    unsigned state = 12345;
    for (int line = 120; line < page.height() - 120; line += 48)
        for (int x = 100; x < page.width() - 100;) {
            // A linear congruential step. Separate bit fields of the new state pick the glyph
            // width (6 to 21), vertical offset (0 to 7), height (13 to 22) and gap (4 to 17).
            state = state * 1103515245u + 12345u;
            const int glyph = 6 + int(state >> 28);
            painter.drawRect(x, line + int((state >> 8) % 8), glyph, 22 - int((state >> 12) % 10));
            x += glyph + 4 + int((state >> 20) % 14);
        }
    return page;
}

void BM_EncodeFaxPage(benchmark::State &state)
{
    const QList<QImage> pages{textLikePage()};
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTTIFFImage::TIFFRepresentationWithImages(pages));
}
BENCHMARK(BM_EncodeFaxPage)->Unit(benchmark::kMillisecond);

void BM_DecodeFaxPage(benchmark::State &state)
{
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImages({textLikePage()});
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTTIFFImage::imageFromTIFFData(tiff, 0));
    // Reports the encoded size, set after the loop, so the result shows how well the page
    // compresses.
    state.counters["bytes"] = double(tiff.size());
}
BENCHMARK(BM_DecodeFaxPage)->Unit(benchmark::kMillisecond);

void BM_ThumbnailRecordOfPage(benchmark::State &state)
{
    const QByteArray tiff = ZTTIFFImage::TIFFRepresentationWithImages({textLikePage()});
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTTIFFImage::thumbnailsDataFromTIFFData(tiff, 0));
}
BENCHMARK(BM_ThumbnailRecordOfPage)->Unit(benchmark::kMillisecond);

} // namespace

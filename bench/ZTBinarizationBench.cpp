/*
 * Times the binarisers on one synthetic gray page, which is built once and shared: a computed
 * threshold that is then applied, each ZTBinaryType with its default contrast, Sauvola with a
 * large window, and colour-to-gray conversion. Every benchmark reports its items as the pixels of
 * one 1728 × 2200 page.
 */
#include "Imaging/Binarization/ZTBinarization.h"
#include "Imaging/Binarization/ZTGrayConverter.h"
#include "Imaging/Binarization/ZTSauvolaBinarizer.h"
#include "Imaging/Binarization/ZTThresholdBinarizer.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>
#include <random>

namespace {

// A fax-sized page that looks like a scan: light noisy ground, dark text bars
// and a photo-like gradient block.
const ZTGrayBuffer &scannedPage()
{
    // The lambda runs only at the first call, and later calls return the same page.
    static const ZTGrayBuffer page = [] {
        ZTGrayBuffer gray(1728, 2200);
        // The fixed seed makes the noise, and so the page, identical in every run.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> noise(-12, 12);
        for (int y = 0; y < gray.height; ++y) {
            std::uint8_t *row = gray.row(y);
            for (int x = 0; x < gray.width; ++x) {
                int value = 225;
                // Text bars appear above y 1200 in alternate 30-row bands, with every seventh
                // 9-pixel column left light. For example, y 45 falls in band 1, which is odd, so
                // it is ground.
                if ((y / 30) % 2 == 0 && (x / 9) % 7 != 0 && y < 1200)
                    value = 40;
                else if (y >= 1400 && y < 2000 && x >= 200 && x < 1500)
                    value = (x + y) % 256;
                // Noise of ±12 is clamped to 0 to 255, so ground at 225 stays between 213 and 237.
                row[x] = std::uint8_t(std::clamp(value + noise(random), 0, 255));
            }
        }
        return gray;
    }();
    return page;
}

void setPixelCounters(benchmark::State &state)
{
    // Items equal iterations times 3,801,600 pixels.
    state.SetItemsProcessed(state.iterations() * 1728 * 2200);
}

void BM_OtsuThresholdPage(benchmark::State &state)
{
    for (auto _ : state) {
        // The threshold is computed inside the loop, so its cost is timed along with applying it.
        const int level = ZTThresholdBinarizer::thresholdWithGrayImagePtr(scannedPage());
        benchmark::DoNotOptimize(ZTThresholdBinarizer::binarizationGrayImagePtr(scannedPage(), level));
    }
    setPixelCounters(state);
}
BENCHMARK(BM_OtsuThresholdPage)->Unit(benchmark::kMillisecond);

void BM_BinaryTypePage(benchmark::State &state)
{
    const auto type = ZTBinaryType(state.range(0));
    // The contrast is computed once, before the loop, so it is not part of the timing.
    const double contrast = ZTBinarization::defaultContrastValueWithGrayImagePtr(scannedPage(), type);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTBinarization::binaryWithGrayImagePtr(scannedPage(), type, contrast));
    setPixelCounters(state);
}
// 0 threshold, 1 Floyd-Steinberg, 2 Sauvola (radius 4)
BENCHMARK(BM_BinaryTypePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SauvolaLargeWindowPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(scannedPage(), 0.3, 30));
    setPixelCounters(state);
}
BENCHMARK(BM_SauvolaLargeWindowPage)->Unit(benchmark::kMillisecond);

void BM_GrayFromColourPage(benchmark::State &state)
{
    // A light ground with a translucent red rectangle, in premultiplied ARGB.
    QImage colour(1728, 2200, QImage::Format_ARGB32_Premultiplied);
    colour.fill(QColor(240, 235, 220));
    // The temporary QPainter ends painting at the end of this statement, before the loop starts.
    QPainter(&colour).fillRect(100, 100, 1500, 1900, QColor(200, 30, 30, 180));
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTGrayConverter::grayWithImage(colour));
    setPixelCounters(state);
}
BENCHMARK(BM_GrayFromColourPage)->Unit(benchmark::kMillisecond);

} // namespace

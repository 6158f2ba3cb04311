#include "Imaging/Binarization/ZTSauvolaBinarizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Integral images of the values and of their squares, one extra zero row and
// column so window sums need no border tests. Unsigned wrap-around cancels in
// the window differences, so a 32-bit accumulator is exact whenever a whole
// window's sum of squares fits in 32 bits.
template <typename Acc>
ZTGrayBuffer sauvola(const ZTGrayBuffer &gray, double k, int radius)
{
    const int w = gray.width;
    const int h = gray.height;
    const std::size_t stride = std::size_t(w) + 1;
    const std::size_t cells = stride * (std::size_t(h) + 1);
    auto sum = std::make_unique_for_overwrite<Acc[]>(cells);
    auto squares = std::make_unique_for_overwrite<Acc[]>(cells);
    std::fill_n(sum.get(), stride, Acc(0));
    std::fill_n(squares.get(), stride, Acc(0));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *src = gray.row(y);
        const Acc *sumAbove = sum.get() + std::size_t(y) * stride;
        const Acc *squaresAbove = squares.get() + std::size_t(y) * stride;
        Acc *sumRow = sum.get() + std::size_t(y + 1) * stride;
        Acc *squaresRow = squares.get() + std::size_t(y + 1) * stride;
        sumRow[0] = 0;
        squaresRow[0] = 0;
        Acc runningSum = 0;
        Acc runningSquares = 0;
        for (int x = 0; x < w; ++x) {
            const Acc v = src[x];
            runningSum += v;
            runningSquares += v * v;
            sumRow[x + 1] = sumAbove[x + 1] + runningSum;
            squaresRow[x + 1] = squaresAbove[x + 1] + runningSquares;
        }
    }

    ZTGrayBuffer binary(w, h);
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - radius);
        const int y1 = std::min(h - 1, y + radius);
        const int rows = y1 - y0 + 1;
        const Acc *sumTop = sum.get() + std::size_t(y0) * stride;
        const Acc *sumBottom = sum.get() + std::size_t(y1 + 1) * stride;
        const Acc *squaresTop = squares.get() + std::size_t(y0) * stride;
        const Acc *squaresBottom = squares.get() + std::size_t(y1 + 1) * stride;
        const std::uint8_t *src = gray.row(y);
        std::uint8_t *dst = binary.row(y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - radius);
            const int x1 = std::min(w - 1, x + radius) + 1;
            const int n = rows * (x1 - x0);
            if (n < 2) {
                dst[x] = 255; // no spread in a one-pixel window
                continue;
            }
            const Acc s = Acc(sumBottom[x1] - sumBottom[x0] - sumTop[x1] + sumTop[x0]);
            const Acc q = Acc(squaresBottom[x1] - squaresBottom[x0] - squaresTop[x1] + squaresTop[x0]);
            const double S = double(s);
            const double mean = S / n;
            const double variance = std::max(0.0, (double(q) - S * mean) / (n - 1));
            const double threshold = mean * (1.0 + k * (std::sqrt(variance) / 128.0 - 1.0));
            dst[x] = threshold > src[x] ? 0 : 255;
        }
    }
    return binary;
}

} // namespace

ZTGrayBuffer ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(const ZTGrayBuffer &gray, double k, int blockSize)
{
    if (gray.isNull())
        return {};
    const int radius = std::clamp(blockSize, 0, std::max(gray.width, gray.height));
    const std::uint64_t side = 2 * std::uint64_t(radius) + 1;
    if (side * side * 255u * 255u <= UINT32_MAX)
        return sauvola<std::uint32_t>(gray, k, radius);
    return sauvola<std::uint64_t>(gray, k, radius);
}

ZTGrayBuffer ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(const ZTGrayBuffer &gray)
{
    return sauvolaBinarizationGrayImagePtr(gray, 0.3, 30);
}

bool ZTSauvolaBinarizer::useSauvolaWithGrayImagePtr(const ZTGrayBuffer &gray)
{
    const std::size_t count = gray.pixels.size();
    const std::size_t step = std::size_t(std::max(1.0, double(count) * 0.001));
    std::size_t white = 0;
    for (std::size_t i = 0; i < count; i += step) {
        if (gray.pixels[i] == 255)
            ++white;
    }
    return white < std::size_t(std::max(1.0, double(step) * 0.1));
}

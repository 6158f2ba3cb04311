#include "Imaging/Binarization/ZTSauvolaBinarizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Window sums come from an integral image kept one row at a time: running
// column sums over the window's rows, then their prefix sums along the row.
// That keeps the work constant per pixel and the memory to a few rows, so a
// page is never walked twice through tens of megabytes. Unsigned wrap-around
// cancels in the differences, so a 32-bit accumulator is exact whenever a
// whole window's sum of squares fits in 32 bits.
template <typename Acc>
ZTGrayBuffer sauvola(const ZTGrayBuffer &gray, double k, int radius)
{
    const int w = gray.width;
    const int h = gray.height;
    std::vector<Acc> columnSum(std::size_t(w), 0), columnSquares(std::size_t(w), 0);
    std::vector<Acc> prefixSum(std::size_t(w) + 1, 0), prefixSquares(std::size_t(w) + 1, 0);
    auto addRow = [&](int y, bool add) {
        const std::uint8_t *src = gray.row(y);
        for (int x = 0; x < w; ++x) {
            const Acc v = src[x];
            if (add) {
                columnSum[x] += v;
                columnSquares[x] += v * v;
            } else {
                columnSum[x] -= v;
                columnSquares[x] -= v * v;
            }
        }
    };
    for (int y = 0; y < std::min(h, radius); ++y)
        addRow(y, true);

    ZTGrayBuffer binary(w, h);
    for (int y = 0; y < h; ++y) {
        if (y + radius < h)
            addRow(y + radius, true);
        if (y - radius - 1 >= 0)
            addRow(y - radius - 1, false);
        const int rows = std::min(h - 1, y + radius) - std::max(0, y - radius) + 1;
        for (int x = 0; x < w; ++x) {
            prefixSum[x + 1] = prefixSum[x] + columnSum[x];
            prefixSquares[x + 1] = prefixSquares[x] + columnSquares[x];
        }

        const std::uint8_t *src = gray.row(y);
        std::uint8_t *dst = binary.row(y);
        int cachedCount = -1;
        double inverseCount = 0.0, inverseCountLessOne = 0.0;
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - radius);
            const int x1 = std::min(w - 1, x + radius) + 1;
            const int n = rows * (x1 - x0);
            if (n < 2) {
                dst[x] = 255; // no spread in a one-pixel window
                continue;
            }
            if (n != cachedCount) { // changes only near the borders
                cachedCount = n;
                inverseCount = 1.0 / n;
                inverseCountLessOne = 1.0 / (n - 1);
            }
            const double S = double(Acc(prefixSum[x1] - prefixSum[x0]));
            const double Q = double(Acc(prefixSquares[x1] - prefixSquares[x0]));
            const double mean = S * inverseCount;
            const double variance = std::max(0.0, (Q - S * mean) * inverseCountLessOne);
            const double threshold = mean * (1.0 + k * (std::sqrt(variance) / 128.0 - 1.0));
            dst[x] = std::uint8_t(int(threshold > src[x]) - 1); // black 0, white 255, no branch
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

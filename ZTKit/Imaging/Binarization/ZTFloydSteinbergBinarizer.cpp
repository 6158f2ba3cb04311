/*
 * Error-diffusion binarisation in one pass over a working copy. The saturation table first remaps
 * every level. Each pixel is then thresholded at 128, and its error is added, in shares looked up
 * in ErrorShares, to the right and lower neighbours that have not been thresholded yet. The input
 * buffer is not written.
 */
#include "Imaging/Binarization/ZTFloydSteinbergBinarizer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

inline void spread(std::uint8_t &target, int amount)
{
    target = std::uint8_t(std::clamp(int(target) + amount, 0, 255));
}

std::array<std::uint8_t, 256> saturationTable(int saturation)
{
    std::array<std::uint8_t, 256> table {};
    for (int v = 0; v < 256; ++v) {
        int out = v;
        // With saturation 20, level 100 becomes 80 and 199 becomes 179, while 200 stays 200. A
        // negative value lifts levels from 56 up in the same way.
        if (saturation > 0 && v <= 199)
            out = std::max(0, v - saturation);
        else if (saturation < 0 && v >= 56)
            out = std::min(255, v - saturation);
        table[v] = std::uint8_t(out);
    }
    return table;
}

// The four shares of every possible error (-255 .. 255), divided once up
// front instead of four times per pixel.
struct ErrorShares
{
    std::array<std::int16_t, 511> right, lowerLeft, lower, lowerRight;

    explicit ErrorShares(int m)
    {
        for (int err = -255; err <= 255; ++err) {
            // Integer division truncates toward zero. With m = 20 and an error of 100 the shares
            // are 35, 15, 25 and 5, so 80 of the 100 travel on.
            right[err + 255] = std::int16_t(7 * err / m);
            lowerLeft[err + 255] = std::int16_t(3 * err / m);
            lower[err + 255] = std::int16_t(5 * err / m);
            lowerRight[err + 255] = std::int16_t(err / m);
        }
    }
};

} // namespace

ZTGrayBuffer ZTFloydSteinbergBinarizer::floydSteinbergBinarization(const ZTGrayBuffer &gray, int saturation, int m)
{
    if (gray.isNull())
        return {};
    // A zero m would divide by zero in ErrorShares, so it becomes 20.
    if (m == 0)
        m = 20;
    const int w = gray.width;
    const int h = gray.height;
    // Clamping keeps the table arithmetic in range; beyond +-255 nothing changes.
    const auto table = saturationTable(std::clamp(saturation, -255, 255));
    ZTGrayBuffer work(w, h);
    for (std::size_t i = 0; i < gray.pixels.size(); ++i)
        work.pixels[i] = table[gray.pixels[i]];

    const ErrorShares shares(m);
    for (int y = 0; y < h; ++y) {
        std::uint8_t *row = work.row(y);
        const bool lastRow = y == h - 1;
        std::uint8_t *below = lastRow ? nullptr : work.row(y + 1);
        for (int x = 0; x < w; ++x) {
            const int old = row[x];
            const int value = old >= 128 ? 255 : 0;
            row[x] = std::uint8_t(value);
            if (lastRow || x == 0 || x == w - 1)
                continue;
            // old minus value lies in -255 .. 255, and adding 255 makes it an index from 0 to 510.
            // For example, old 100 thresholds to 0 and gives index 355.
            const int err = old - value + 255;
            spread(row[x + 1], shares.right[err]);
            spread(below[x - 1], shares.lowerLeft[err]);
            spread(below[x], shares.lower[err]);
            spread(below[x + 1], shares.lowerRight[err]);
        }
    }
    return work;
}

ZTGrayBuffer ZTFloydSteinbergBinarizer::floydSteinbergBinarization(const ZTGrayBuffer &gray)
{
    return floydSteinbergBinarization(gray, 0, 20);
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The per-pixel loops of page work, eight pixels at a time. A rendered page
// is mostly white: a whole word of white pixels is handled as one. Every
// function gives exactly what the plain per-pixel loop it names gives.
class ZTGrayWords
{
public:
    using Histogram = std::array<std::uint64_t, 256>;

    // Adds the count of every gray level among `count` pixels.
    static void addToHistogram(const std::uint8_t *pixels, std::size_t count, Histogram &histogram);
    // out[i] = pixels[i] < threshold ? 0 : 255. `out` may be `pixels`.
    static void threshold(const std::uint8_t *pixels, std::size_t count, int threshold, std::uint8_t *out);
    // A row of gray pixels as 1-bit pixels, the first pixel in the highest
    // bit, set for a pixel below 128; `bits` holds (width + 7) / 8 bytes.
    static void monoRow(const std::uint8_t *gray, int width, std::uint8_t *bits);
    // The same with the bit set for a pixel below `threshold` (0 .. 256):
    // monoRow of the row thresholded, without the thresholded copy.
    static void monoRowBelow(const std::uint8_t *gray, int width, int threshold, std::uint8_t *bits);
    // The reverse: a set bit gives 0 (black), a clear one 255 (white).
    static void grayRowFromMono(const std::uint8_t *bits, int width, std::uint8_t *gray);
    // Puts `width` 1-bit pixels from `from` (starting at its highest bit) into
    // the 1-bit row `to` at pixel x, replacing the pixels there and no others.
    static void copyMonoBits(const std::uint8_t *from, int width, std::uint8_t *to, int x);
};

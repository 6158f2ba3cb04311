/*
 * Builds small ZTGrayBuffer inputs for the binarization tests. fromRows copies literal rows, noise
 * fills a buffer with seeded uniform values so every run sees the same picture, and blackCount
 * counts the zero pixels in a result.
 */
#pragma once

#include "Imaging/ZTGrayBuffer.h"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

// Small gray buffers the binarisation tests build their cases from.
namespace ZTGrayTestImages {

inline ZTGrayBuffer fromRows(std::initializer_list<std::vector<std::uint8_t>> rows)
{
    // The width is taken from the first row, so every row is expected to have that length.
    ZTGrayBuffer gray(int(rows.begin()->size()), int(rows.size()));
    int y = 0;
    for (const auto &row : rows) {
        std::copy(row.begin(), row.end(), gray.row(y));
        ++y;
    }
    return gray;
}

inline ZTGrayBuffer noise(int width, int height, unsigned seed)
{
    ZTGrayBuffer gray(width, height);
    std::mt19937 random(seed);
    // Values are drawn uniformly over the full 0..255 range.
    std::uniform_int_distribution<int> value(0, 255);
    for (auto &pixel : gray.pixels)
        pixel = std::uint8_t(value(random));
    return gray;
}

inline int blackCount(const ZTGrayBuffer &binary)
{
    int count = 0;
    for (auto pixel : binary.pixels)
        count += pixel == 0;
    return count;
}

} // namespace ZTGrayTestImages

#pragma once

#include <cstdint>
#include <vector>

// An overlay reduced to three states per pixel, same layout as a gray buffer:
// width x height bytes, rows top to bottom, no padding.
struct ZTOverlayMask
{
    enum Value : std::uint8_t { Dark = 0, Light = 1, Transparent = 2 };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    bool isNull() const { return width <= 0 || height <= 0 || values.empty(); }
};

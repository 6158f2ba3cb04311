#pragma once

// How a page or picture is reduced to black and white. Pages store the number,
// so the values are fixed; any other value is not a method and yields nothing.
enum class ZTBinaryType : int {
    TextPriority = 0, // global threshold (Otsu with valley emphasis)
    PhotoPriority = 1, // Floyd-Steinberg error diffusion
    InkSaving = 2, // Sauvola local threshold
};

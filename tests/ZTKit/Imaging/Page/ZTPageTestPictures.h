#pragma once

#include <QImage>
#include <algorithm>

// A left-to-right gray ramp, so every threshold splits it differently.
inline QImage rampPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int g = x * 255 / std::max(1, width - 1);
            image.setPixel(x, y, qRgb(g, g, g));
        }
    return image;
}

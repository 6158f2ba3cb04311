#pragma once

// The contrast ratio of two colours as the readability rules count it
// (relative luminance, 1:1 to 21:1): text wants 4.5, icons and borders 3.

#include <QColor>
#include <algorithm>
#include <cmath>

inline double ZTRelativeLuminance(const QColor &colour)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double ZTContrastRatio(const QColor &a, const QColor &b)
{
    const double x = ZTRelativeLuminance(a);
    const double y = ZTRelativeLuminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

/*
 * Colour arithmetic on QColor: WCAG relative luminance, the contrast ratio built on it, straight
 * channel mixing, and a stepped search that mixes until the ratio holds on every given ground.
 */
#include "Appearance/KKColorContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor &colour)
{
    // Turns an sRGB channel into linear light, so the weighted sum below runs from 0 for black to
    // 1 for white.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

double KKColorContrast::contrast(const QColor &a, const QColor &b)
{
    const double x = luminance(a), y = luminance(b);
    // The order of the arguments doesn't matter: black on white gives (1 + 0.05) / (0 + 0.05) =
    // 21, and equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor KKColorContrast::mix(const QColor &from, const QColor &to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QColor KKColorContrast::mixUntil(const QColor &from, const QColor &to, double wanted,
                                 std::initializer_list<QColor> grounds)
{
    // Shares run 0.2, 0.25, … 1.0. An empty grounds list passes at once and yields the 0.2 mix.
    for (int step = 4; step <= 20; ++step) {
        const QColor colour = mix(from, to, step / 20.0);
        if (std::all_of(grounds.begin(), grounds.end(),
                        [&](const QColor &ground) { return contrast(colour, ground) >= wanted; }))
            return colour;
    }
    return to;
}

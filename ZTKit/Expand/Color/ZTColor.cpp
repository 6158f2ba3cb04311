#include "Expand/Color/ZTColor.h"

namespace ZTColor {

const std::array<QColor, kPPBGColorCount> &PPBGColorPalette()
{
    static const std::array<QColor, kPPBGColorCount> palette = {
        QColor(0xE5, 0x39, 0x35), // red
        QColor(0xD8, 0x1B, 0x60), // pink
        QColor(0x8E, 0x24, 0xAA), // purple
        QColor(0x5E, 0x35, 0xB1), // violet
        QColor(0x39, 0x49, 0xAB), // indigo
        QColor(0x1E, 0x88, 0xE5), // blue
        QColor(0x03, 0x9B, 0xE5), // sky
        QColor(0x00, 0xAC, 0xC1), // cyan
        QColor(0x00, 0x89, 0x7B), // teal
        QColor(0x43, 0xA0, 0x47), // green
        QColor(0x7C, 0xB3, 0x42), // leaf
        QColor(0x9E, 0x9D, 0x24), // olive
        QColor(0xFB, 0x8C, 0x00), // orange
        QColor(0xF4, 0x51, 0x1E), // vermilion
        QColor(0x6D, 0x4C, 0x41), // brown
        QColor(0x54, 0x6E, 0x7A), // slate
    };
    return palette;
}

std::optional<QColor> PPBGColorWithText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    unsigned sum = 0;
    for (const QChar unit : text)
        sum += (unit.unicode() & 0xFFu) + (unit.unicode() >> 8);
    return PPBGColorPalette()[sum & 15u];
}

} // namespace ZTColor

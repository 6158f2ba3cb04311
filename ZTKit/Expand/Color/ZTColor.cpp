/*
 * Maps a text to one of sixteen fixed background colours by a byte sum over its UTF-16 code units.
 */
#include "Expand/Color/ZTColor.h"

namespace ZTColor {

const std::array<QColor, kPPBGColorCount> &PPBGColorPalette()
{
    // The screens show these exact colours behind white initials.
    static const std::array<QColor, kPPBGColorCount> palette = {
        QColor(0xE8, 0x6C, 0x3A), // 0
        QColor(0xC0, 0x8E, 0x61), // 1
        QColor(0xED, 0xAE, 0x4E), // 2
        QColor(0x85, 0xBB, 0x30), // 3
        QColor(0x65, 0xC8, 0x92), // 4
        QColor(0x4C, 0xB4, 0xEC), // 5
        QColor(0x95, 0x67, 0xD3), // 6
        QColor(0x91, 0xA0, 0xAE), // 7
        QColor(0xB8, 0x25, 0x29), // 8
        QColor(0x87, 0x4C, 0x4D), // 9
        QColor(0x92, 0x86, 0x19), // 10
        QColor(0x36, 0xA1, 0x65), // 11
        QColor(0x27, 0x86, 0x9D), // 12
        QColor(0x2D, 0x71, 0xCA), // 13
        QColor(0x61, 0x32, 0xA0), // 14
        QColor(0x68, 0x72, 0x7B), // 15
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

/*
 * Builds QColor values from packed 0xRRGGBB numbers, from double components or at random, and
 * picks light or dark variants by asking the appearance manager on every call. Because of that, a
 * themed colour reflects the appearance at the moment it is requested.
 */
#include "Base/ZTColorFunctions.h"

#include "Appearance/KKAppearanceManager.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

// Rounds to the nearest integer, then clamps to 0..255, so 255.6 gives 255 and -3 gives 0.
int byteOf(double value)
{
    return std::clamp(qRound(value), 0, 255);
}

} // namespace

QColor ZTColorWithHex(quint64 hex)
{
    return ZTColor::hexColor(hex);
}

QColor ZTColorWithRGBValue(quint64 hex)
{
    return ZTColorWithHex(hex);
}

QColor ZTDeviceColorWithHex(quint64 hex)
{
    return ZTColorWithHex(hex);
}

QColor ZTDeviceColorWithRGBValue(quint64 hex)
{
    return ZTColorWithHex(hex);
}

QColor ZTColorWithRGB(double red, double green, double blue)
{
    return ZTColorWithRGBA(red, green, blue, 1.0);
}

QColor ZTColorWithRGBA(double red, double green, double blue, double alpha)
{
    QColor colour(byteOf(red), byteOf(green), byteOf(blue));
    colour.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return colour;
}

QColor ZTRandomColor()
{
    auto *random = QRandomGenerator::global();
    return QColor(random->bounded(256), random->bounded(256), random->bounded(256));
}

namespace ZTColor {

QColor hexColor(quint64 hex, double alpha)
{
    // Only bits 16..23, 8..15 and 0..7 are read, so for 0x1CC0072 the stray top bit is dropped and
    // red comes out as 0xCC.
    QColor colour(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
    colour.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return colour;
}

QColor hexColorWithLight(quint64 light, quint64 dark)
{
    return hexColor(KKIsLightAppearance() ? light : dark);
}

QColor defaultShadowColor()
{
    // The light appearance gets mid grey at 15% alpha; the dark appearance gets opaque black.
    return KKIsLightAppearance() ? white(0.5, 0.15) : white(0.0, 1.0);
}

QColor popoverSeparatorColor()
{
    return white(0.5, 0.3);
}

QColor white(double level, double alpha)
{
    // The level is clamped before scaling, so 0.5 gives byte 128 (127.5 rounded) and 1.2 gives
    // 255.
    const int byte = byteOf(std::clamp(level, 0.0, 1.0) * 255.0);
    QColor colour(byte, byte, byte);
    colour.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return colour;
}

} // namespace ZTColor

QColor ZTColor::remarkColor()
{
    return hexColorWithLight(kRemarkLight, kRemarkDark);
}

QColor ZTColor::accentTextColor()
{
    return hexColorWithLight(kAccent, kAccentTextDark);
}

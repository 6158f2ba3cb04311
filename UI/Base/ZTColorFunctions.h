#pragma once

#include "Expand/Color/ZTColor.h"

#include <QColor>
#include <QtGlobal>

// Every fixed colour of the interface is written as 0xRRGGBB. Only the low 24
// bits count, so a value with stray high bits still gives its colour.
QColor ZTColorWithHex(quint64 hex);
QColor ZTColorWithRGBValue(quint64 hex);
// The "device" forms of the older screens: the same sRGB colour here.
QColor ZTDeviceColorWithHex(quint64 hex);
QColor ZTDeviceColorWithRGBValue(quint64 hex);
// Components 0..255 (clamped), alpha 0..1.
QColor ZTColorWithRGB(double red, double green, double blue);
QColor ZTColorWithRGBA(double red, double green, double blue, double alpha);
QColor ZTRandomColor();

// The colour helpers of the newer screens, beside the core's initials palette
// (ZTColor::PPBGColorWithText).
namespace ZTColor {

QColor hexColor(quint64 hex, double alpha = 1.0);
// `light` in the light appearance, `dark` in the dark one.
QColor hexColorWithLight(quint64 light, quint64 dark);
QColor defaultShadowColor();
QColor popoverSeparatorColor();
// White at the given level (0 black .. 1 white) with an alpha.
QColor white(double level, double alpha = 1.0);

// The standard colours both generations share.
inline constexpr quint64 kAccent = 0xCC0072;
inline constexpr quint64 kAccentHover = 0xDE027D;
inline constexpr quint64 kAccentPressed = 0xB40165;
inline constexpr quint64 kBackgroundLight = 0xF7F7F7;
inline constexpr quint64 kBackgroundDark = 0x111111;
inline constexpr quint64 kSeparatorLight = 0xE0E0E0;
inline constexpr quint64 kSeparatorDark = 0x1D1D1D;
inline constexpr quint64 kBadge = 0xFB403E;
// The platform's dark grey (a third of white), for texts that are grey on
// purpose; 7.5:1 on white, where Qt::darkGray is only 3.9:1.
inline constexpr quint64 kDarkGray = 0x555555;
// The older screens' blue where it is text, a tick or a fill behind white
// text on a light ground: 5:1 either way (the lighter 0x6DB4FF was 2.2:1).
inline constexpr quint64 kOlderTint = 0x2C6ECB;
// Its light partner on dark grounds.
inline constexpr quint64 kOlderTintDark = 0x6DB4FF;
// A fax's remark: a dark amber on light grounds (5.5:1 on white), the bright
// one on dark grounds.
inline constexpr quint64 kRemarkLight = 0x8F5F00;
inline constexpr quint64 kRemarkDark = 0xFCB827;
QColor remarkColor();
// Text and links in the brand pink: the accent itself on light grounds, a
// lighter pink on dark ones (4.5:1 up to the dark field's #3A3B3D).
inline constexpr quint64 kAccentTextDark = 0xFF7AC0;
QColor accentTextColor();

} // namespace ZTColor

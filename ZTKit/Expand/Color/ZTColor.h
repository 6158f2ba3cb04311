#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

// Colours shared by the records and the screens.
namespace ZTColor {

inline constexpr std::size_t kPPBGColorCount = 16;

// The fixed opaque backgrounds of initials pictures, each dark enough for
// white initials.
const std::array<QColor, kPPBGColorCount> &PPBGColorPalette();

// The background colour of an initials picture, fixed by the text alone: the
// bytes of the text's UTF-16LE form summed as unsigned values, the sum's low
// four bits picking the palette entry. No colour for a null or empty text.
std::optional<QColor> PPBGColorWithText(const QString &text);

} // namespace ZTColor

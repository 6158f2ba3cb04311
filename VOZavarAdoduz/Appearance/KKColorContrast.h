#pragma once

#include <QColor>

#include <initializer_list>

// The contrast arithmetic the style and the mark edges share, so the colours
// they derive from a palette follow one rule.
namespace KKColorContrast {

// The WCAG contrast ratio of two colours (1 to 21).
double contrast(const QColor &a, const QColor &b);

// `from` moved towards `to` by `share` (0 to 1), channel by channel.
QColor mix(const QColor &from, const QColor &to, double share);

// The smallest share of `to` in `from`, in twentieths from a fifth up, that
// keeps `wanted` against every ground; `to` itself where none does.
QColor mixUntil(const QColor &from, const QColor &to, double wanted, std::initializer_list<QColor> grounds);

} // namespace KKColorContrast

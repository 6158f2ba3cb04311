#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>

// The viewer's line icons (resources/UI/images/<name>.svg) drawn in the ink
// of the current appearance, so they stay legible on light and dark bars.
namespace MVFaxViewerIcons {

// Dark grey in the light appearance, light grey in the dark one.
QColor ink();
// The SVG at `size` (and twice that for dense screens), recoloured to the
// ink unless `tinted` is false (artwork with colours of its own).
QIcon icon(const QString &name, QSize size, bool tinted = true);
// The SVG at `size` recoloured to `colour` (its alpha included).
QIcon icon(const QString &name, QSize size, const QColor &colour);

} // namespace MVFaxViewerIcons

#pragma once

#include <QColor>

// The system colours the kit draws with, for the current appearance: the
// accent from the application palette, the rest fixed per light and dark.
namespace KKSystemColors {

QColor systemAccentColor();
QColor systemSelectedContentBackgroundColor();
QColor systemUnemphasizedSelectedContentBackgroundColor();
QColor systemHighlightColor();
QColor separatorColor();
QColor controlBackgroundColor();
QColor labelColor();
QColor secondaryLabelColor();

} // namespace KKSystemColors

#pragma once

#include <QIcon>
#include <QSize>

// The compose screens' line icons, drawn in the ink of the current appearance.
namespace MVComposeIcons {

// Untinted icons keep their own colours.
QIcon icon(const QString &name, QSize size, bool tinted = true);

} // namespace MVComposeIcons

#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The pictures of the older device screens, drawn from the shipped artwork.
namespace ZTOlderDeviceImages {

// The named picture at side x side points (2x pixels for crisp drawing).
QPixmap pixmap(const QString &name, int side);
// The same, drawn in one colour; an invalid colour keeps the artwork's own.
QPixmap tinted(const QString &name, const QColor &tint, int side);

// The same in grey and faded: the picture of something that cannot be chosen.
QPixmap dimmed(const QString &name, int side);

} // namespace ZTOlderDeviceImages

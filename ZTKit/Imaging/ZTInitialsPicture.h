#pragma once

#include "Imaging/ZTImage.h"

#include <QColor>
#include <QString>

// The picture that stands for an account or a contact without a photo of its
// own: its initials in white on a round patch of its colour.
namespace ZTInitialsPicture {

// `side` pixels square, clear around the patch; a null image for a side
// below 1. Without a valid colour the patch is grey.
ZTImage imageWithText(const QString &text, const QColor &background, int side);

} // namespace ZTInitialsPicture

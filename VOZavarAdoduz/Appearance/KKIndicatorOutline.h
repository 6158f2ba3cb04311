#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QString>

// The edge of every check box and radio mark, whatever draws it: the style's
// own indicators, the marks the screens show from images and the ones they
// paint themselves. One rule, so no mark is fainter than another: the
// palette's text mixed into its window until it keeps a little above 3:1
// against the window, the fields and the buttons.
class KKIndicatorOutline
{
public:
    static QColor color(const QPalette &palette);
    // On the application's palette, that is in the appearance in use.
    static QColor color();

    // The colour the mark images write their edge in; drawing puts the
    // rule's colour in its place.
    static QString imageOutline() { return QStringLiteral("#767676"); }

    // The mark image ":/images/<name>.svg" at `size` (times the pixel ratio),
    // its edge in `outline`.
    static QImage image(const QString &name, QSize size, const QColor &outline, qreal devicePixelRatio = 1);
    // The same in the appearance in use, at the screen's ratio.
    static QImage image(const QString &name, QSize size);
    // A two-state mark (off and on) for a checkable button, sharp on any screen.
    static QIcon icon(const QString &offName, const QString &onName, QSize size);
};

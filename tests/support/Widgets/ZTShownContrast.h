#pragma once

// Contrast as the user sees it, read from a grab of the whole window: text
// against the ground it stands on, and a field's edge against what lies
// around the field.

#include "support/ZTContrastRatio.h"

#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

// The colour most pixels of `area` have: the ground under a line of text.
inline QColor ZTMostCommonColour(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// The strongest pixel of `area` against the area's ground, leaving out the
// columns of `skip` (a text cursor, an indicator).
inline double ZTStrongestContrast(const QImage &image, const QRect &area, const QRect &skip = {})
{
    const QColor ground = ZTMostCommonColour(image, area);
    double best = 1;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (skip.isValid() && x >= skip.left() && x <= skip.right())
                continue;
            best = std::max(best, ZTContrastRatio(image.pixelColor(x, y), ground));
        }
    }
    return best;
}

// A widget's rectangle in its window's coordinates.
inline QRect ZTRectInWindow(const QWidget *widget)
{
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

// The placeholder of an empty line edit against the field's fill, the text
// cursor's columns left out.
inline double ZTPlaceholderContrast(QLineEdit *edit)
{
    const QImage image = edit->window()->grab().toImage();
    const QRect area = ZTRectInWindow(edit);
    QRect cursor;
    if (edit->hasFocus())
        cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(area.topLeft()).adjusted(-2, 0, 2, 0);
    return ZTStrongestContrast(image, area, cursor);
}

// The field's top edge, in the middle, against the window two pixels above it.
inline double ZTEdgeContrast(QWidget *field)
{
    const QImage image = field->window()->grab().toImage();
    const QRect area = ZTRectInWindow(field);
    const int x = area.center().x();
    return ZTContrastRatio(image.pixelColor(x, area.top()), image.pixelColor(x, area.top() - 2));
}

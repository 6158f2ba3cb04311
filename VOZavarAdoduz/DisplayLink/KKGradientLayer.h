#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

// A linear gradient over a frame: colours spread evenly from the start point
// to the end point, both in unit coordinates of the frame (y grows downwards).
struct KKGradientLayer
{
    QList<QColor> colors;
    QPointF startPoint{0, 0};
    QPointF endPoint{0, 1};
    QRectF frame;
};

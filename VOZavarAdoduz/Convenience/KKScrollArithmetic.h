#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QAbstractScrollArea;

// Where a scroll view's content goes: the arithmetic apart from any widget.
// D the document frame, C the clip (visible) bounds, I the content insets,
// S the visible size; `flipped` documents grow downwards (every widget).
namespace KKScrollArithmetic {

// 2 middle, 3 bottom, anything else top.
enum ScrollPosition : unsigned { Top = 1, Middle = 2, Bottom = 3 };

struct Geometry
{
    QRectF document;
    QRectF clip;
    QMarginsF insets; // left, top, right, bottom
    QSizeF contentSize;
    bool flipped = true;
};

// Keeps a target origin inside the scrollable range (x unchanged).
QPointF adjustPoint(const Geometry &g, QPointF point);
QPointF scrollUp(const Geometry &g, double distance);
QPointF scrollLow(const Geometry &g, double distance);
QPointF top(const Geometry &g);
QPointF bottom(const Geometry &g);
QPointF scrollToRect(const Geometry &g, const QRectF &rect, unsigned position);
double verticalScrollerValue(const Geometry &g);
double horizontalScrollerValue(const Geometry &g);

// The same on a scroll area (its scroll bars carry the offsets). The animated
// forms glide for 0.3 s while animations are on. Nothing without content.
Geometry geometryOf(const QAbstractScrollArea *area);
void scrollTo(QAbstractScrollArea *area, QPointF origin, bool animated);
void scrollUp(QAbstractScrollArea *area, double distance, bool animated);
void scrollLow(QAbstractScrollArea *area, double distance, bool animated);
void scrollToTop(QAbstractScrollArea *area, bool animated);
void scrollToBottom(QAbstractScrollArea *area, bool animated);
void scrollToRect(QAbstractScrollArea *area, const QRectF &rect, unsigned position, bool animated);

} // namespace KKScrollArithmetic

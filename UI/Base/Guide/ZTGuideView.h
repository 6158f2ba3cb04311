#pragma once

#include "Base/ZTViewGeometry.h"
#include "Guide/KKGuideView.h"

#include <QMarginsF>
#include <QPointF>

// The older screens' first-use overlay on the kit's guide view: a tip in a
// handwriting font inside a sketchy dashed border, and a curved leading line
// with an arrowhead from the tip to the target, all in one tint, over a
// clear background (nothing dimmed, no ring round the target). The tip goes
// beside or across from the target by where the target lies in the overlay,
// `lineOffset` away. The overlay takes every click that reaches it.
class ZTGuideView : public KKGuideView
{
    Q_OBJECT
public:
    explicit ZTGuideView(QWidget *parent = nullptr);

    // A new overlay over the whole host pointing at the target; without a
    // completion the first click removes it.
    static ZTGuideView *showGuideViewAddedTo(QWidget *host, QWidget *target, const QString &tips,
                                             Completion completion = {});

    // Space between the target and where the leading line ends.
    QMarginsF highlightInsets() const { return m_highlightInsets; }
    void setHighlightInsets(const QMarginsF &insets);
    // Horizontal and vertical distance between target and tip; set once, it
    // stays whatever the target's position.
    QPointF lineOffset() const { return m_lineOffset; }
    void setLineOffset(const QPointF &offset);
    bool customLineOffset() const { return m_customLineOffset; }
    // Width of the leading line, the arrowhead and the border.
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // Where the target lay at the last layout.
    ZTViewGeometry::Position alignment() const { return m_alignment; }

    // The default offset for a position of the target.
    static QPointF defaultLineOffset(ZTViewGeometry::Position alignment);
    // The tip's top-left corner for a target frame, its position, the tip's
    // size and the overlay's width (top-left coordinates).
    static QPointF tipsOrigin(const QRectF &target, ZTViewGeometry::Position alignment, const QSizeF &tips,
                              double width, const QPointF &offset, const QMarginsF &highlight,
                              const QMarginsF &border);

    QPainterPath leadingLinePath(double *arrowAngle = nullptr, QPointF *arrowTip = nullptr) const override;

protected:
    void initSubviews() override;
    void layoutGuide() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QMarginsF m_highlightInsets;
    QPointF m_lineOffset{50, 40};
    bool m_customLineOffset = false;
    double m_lineWidth = 2;
    ZTViewGeometry::Position m_alignment = ZTViewGeometry::None;
};

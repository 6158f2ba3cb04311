#pragma once

#include <QPointF>
#include <QScrollArea>
#include <QSizeF>

// floor((a - b) * -0.5): the origin that centres a length b in a length a.
double ZTCenteringOffset(double a, double b);

// The clip view every plain ZTScrollView scrolls with: a scroll area holding
// the document widget at its own size. It can keep a document smaller than
// the visible area centred in it.
class ZTClipView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ZTClipView(QWidget *parent = nullptr);

    bool isAlignmentCenter() const { return m_alignmentCenter; }
    void setIsAlignmentCenter(bool center);

    // The visible area's origin in document coordinates for a proposed one:
    // along each axis where the visible length is at least the document's,
    // a centred clip view puts it at ZTCenteringOffset (negative: the
    // document stands inside, away from the edge).
    static QPointF constrainBoundsOrigin(const QPointF &proposed, const QSizeF &visible, const QSizeF &document,
                                         bool center);
    // The current origin (scroll values, or the centring offsets).
    QPointF boundsOrigin() const;

    // Re-places the document after it changed (re-centres it).
    void adjustsContentBounds();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeDocument();

    bool m_alignmentCenter = false;
};

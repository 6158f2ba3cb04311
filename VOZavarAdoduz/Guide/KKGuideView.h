#pragma once

#include "Base/KKTemplateView.h"
#include "Guide/KKViewPosition.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPainterPath>
#include <QPointer>
#include <functional>
#include <optional>

#include <QLabel>

enum class KKGuideShapeStyle { RoundedRect = 0, HandDrawn = 1, Oval = 2 };
enum class KKGuideLineFillStyle { None = 0, Dashed = 1, Solid = 2 };
enum class KKGuideLineCurveStyle { Single = 0, Double = 1 };

// A coach mark laid over a container: dims everything but one target view,
// rings the target, shows a tips text (or any view) near it inside a border,
// and draws a curved leading line from the tips to the target ending in an
// arrow head. Hand-drawn borders and the arrow keep their wobble from one
// redraw to the next until refresh() makes a new one. A click runs the
// completion (a drag through the overlay is no click) and can remove the
// overlay. Where the tips go follows the target's position in the overlay.
class KKGuideView : public KKTemplateView
{
    Q_OBJECT
public:
    using Completion = std::function<void(KKGuideView *)>;

    explicit KKGuideView(QWidget *parent = nullptr);
    ~KKGuideView() override;

    // A new overlay of class T over the whole container, on top of its other
    // children and following its size, pointing at the target with the tips.
    template <class T = KKGuideView>
    static T *showGuideViewAddedTo(QWidget *container, QWidget *target, const QString &tips,
                                   Completion completion = {})
    {
        T *guide = KKMake<T>(container);
        guide->install(container, target, tips, std::move(completion));
        return guide;
    }

    QWidget *targetView() const { return m_targetView; }
    void setTargetView(QWidget *target);

    QLabel *tipsLabel() const { return m_tipsLabel; }
    // The tips label's text; a change makes a new look.
    void setTips(const QString &tips);
    QWidget *customTipsView() const { return m_customTipsView; }
    // Replaces the tips view; the overlay holds the view as a child, and a
    // replaced one is hidden and left alive (it goes with the overlay unless
    // its owner takes it).
    void setCustomTipsView(QWidget *view);
    // Above 0: the width the tips label wraps at, whatever the overlay's size.
    double tipsPreferredMaxLayoutWidth() const { return m_tipsPreferredMaxLayoutWidth; }
    void setTipsPreferredMaxLayoutWidth(double width);

    bool removeFromSuperviewOnClick() const { return m_removeFromSuperviewOnClick; }
    void setRemoveFromSuperviewOnClick(bool remove) { m_removeFromSuperviewOnClick = remove; }
    Completion completionBlock() const { return m_completionBlock; }
    void setCompletionBlock(Completion completion) { m_completionBlock = std::move(completion); }

    KKGuideShapeStyle highlightShapeStyle() const { return m_highlightShapeStyle; }
    void setHighlightShapeStyle(KKGuideShapeStyle style);
    KKGuideLineFillStyle highlightBorderLineFillStyle() const { return m_highlightBorderLineFillStyle; }
    void setHighlightBorderLineFillStyle(KKGuideLineFillStyle style);
    double highlightMargin() const { return m_highlightMargin; }
    void setHighlightMargin(double margin);
    double highlightCornerRadius() const { return m_highlightCornerRadius; }
    void setHighlightCornerRadius(double radius);
    // Outset of the hole around the target (left, top, right, bottom).
    QMarginsF highlightPadding() const { return m_highlightPadding; }
    void setHighlightPadding(const QMarginsF &padding);
    KKGuideShapeStyle tipsBorderShapeStyle() const { return m_tipsBorderShapeStyle; }
    void setTipsBorderShapeStyle(KKGuideShapeStyle style);
    KKGuideLineFillStyle tipsBorderLineFillStyle() const { return m_tipsBorderLineFillStyle; }
    void setTipsBorderLineFillStyle(KKGuideLineFillStyle style);
    double tipsBorderCornerRadius() const { return m_tipsBorderCornerRadius; }
    void setTipsBorderCornerRadius(double radius);
    QMarginsF tipsBorderPadding() const { return m_tipsBorderPadding; }
    // The padding the border is drawn with round tips of that size: the
    // hand-drawn shape cuts its corners, so when the border is to clear
    // them, a large tip gets more room than tipsBorderPadding, enough to
    // keep its text inside.
    QMarginsF tipsBorderPaddingForSize(const QSizeF &tips) const;
    void setTipsBorderClearsCorners(bool clears);
    void setTipsBorderPadding(const QMarginsF &padding);
    KKGuideLineFillStyle leadingLineFillStyle() const { return m_leadingLineFillStyle; }
    void setLeadingLineFillStyle(KKGuideLineFillStyle style);
    // Read at drawing time; changing it makes no new look.
    KKGuideLineCurveStyle leadingLineCurveStyle() const { return m_leadingLineCurveStyle; }
    void setLeadingLineCurveStyle(KKGuideLineCurveStyle style);
    double leadingLineWidth() const { return m_leadingLineWidth; }
    void setLeadingLineWidth(double width);
    double borderLineWidth() const { return m_borderLineWidth; }
    void setBorderLineWidth(double width);
    // Least distance of the tips from the overlay's left and right edges.
    double padding() const { return m_padding; }
    void setPadding(double padding);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    // Unset: no dimming and no hole.
    std::optional<QColor> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const std::optional<QColor> &color);

    // Centre of the tips view minus centre of the target. Setting it places
    // the tips there from now on.
    QPointF tipsViewCenterOffset() const { return m_tipsViewCenterOffset; }
    void setTipsViewCenterOffset(const QPointF &offset);

    // What the last layout chose and saw.
    KKViewPositionCode viewPosition() const { return m_viewPosition; }
    QRectF targetViewFrame() const { return m_targetViewFrame; }
    QRectF tipsViewFrame() const;
    QMarginsF targetViewMargin() const;
    // The target's rectangle in the overlay; empty without a usable target.
    std::optional<QRectF> frameForTargetView() const;

    // The recorded wobble: 24 offsets per hand-drawn shape, four barb lengths.
    QList<int> shakeValues() const { return m_shakeValues; }
    QList<int> arrowRadiiValues() const { return m_arrowRadiiValues; }

    // Forgets the recorded wobble and lays out and draws again.
    void refresh();

    // The leading line's path and its arrow's angle for the last layout.
    virtual QPainterPath leadingLinePath(double *arrowAngle = nullptr, QPointF *arrowTip = nullptr) const;
    // Angle from c to q in [0, 2π), counter-clockwise on screen.
    static double angleWithCenter(const QPointF &c, const QPointF &q);

protected:
    // Places the tips view for the current target and size; a subclass with
    // its own placement records it with setLayoutResult().
    virtual void layoutGuide();
    void setLayoutResult(const std::optional<QRectF> &target, KKViewPositionCode position, const QRectF &tipsFrame);
    // The tips view's size for the overlay's width (the label wraps in lines
    // of equal width when its text is wider than the room).
    QSizeF tipsSize() const;

    void initSubviews() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void install(QWidget *container, QWidget *target, const QString &tips, Completion completion);
    QPainterPath shapePath(KKGuideShapeStyle style, const QRectF &rect, double cornerRadius);
    QPointF shakePoint(double x, double y);
    void drawArrow(QPainter &painter, double angle, const QPointF &tip);
    QPen linePen(double width, KKGuideLineFillStyle fill) const;
    void setLook(std::function<void()> change);

    QPointer<QWidget> m_targetView;
    QPointer<QWidget> m_container;
    QPointer<QLabel> m_tipsLabel;
    QPointer<QWidget> m_customTipsView;
    double m_tipsPreferredMaxLayoutWidth = 0;
    bool m_removeFromSuperviewOnClick = false;
    bool m_dragged = false;
    bool m_pressed = false;
    bool m_shakeValuesDidLoad = false;
    bool m_customedTipsViewCenterOffset = false;
    Completion m_completionBlock;

    KKGuideShapeStyle m_highlightShapeStyle = KKGuideShapeStyle::RoundedRect;
    KKGuideLineFillStyle m_highlightBorderLineFillStyle = KKGuideLineFillStyle::Dashed;
    double m_highlightMargin = 2;
    double m_highlightCornerRadius = 0;
    QMarginsF m_highlightPadding;
    KKGuideShapeStyle m_tipsBorderShapeStyle = KKGuideShapeStyle::HandDrawn;
    KKGuideLineFillStyle m_tipsBorderLineFillStyle = KKGuideLineFillStyle::Dashed;
    double m_tipsBorderCornerRadius = 0;
    QMarginsF m_tipsBorderPadding{8, 8, 8, 8};
    bool m_tipsBorderClearsCorners = false;
    KKGuideLineFillStyle m_leadingLineFillStyle = KKGuideLineFillStyle::Solid;
    KKGuideLineCurveStyle m_leadingLineCurveStyle = KKGuideLineCurveStyle::Double;
    double m_leadingLineWidth = 0;
    double m_borderLineWidth = 2;
    double m_padding = 0;
    QColor m_tintColor = Qt::white;
    std::optional<QColor> m_backgroundColor = QColor::fromRgbF(0, 0, 0, 0.7);

    KKViewPositionCode m_viewPosition = KKViewPositionCode::Center;
    QList<int> m_shakeValues;
    QList<int> m_arrowRadiiValues;
    int m_shakeValueIndex = 0;
    QPointF m_tipsViewCenterOffset;
    QRectF m_targetViewFrame;
    bool m_hasTarget = false;
};

#pragma once

#include "Button/KKImageTitleButton.h"

#include <QPointer>

class QGraphicsDropShadowEffect;
class QVariantAnimation;

// An image-title button that squeezes when pressed and springs back when
// released, and can lift itself with a shadow while the pointer is over it.
// The action (clicked) goes out when a press that began on the button is
// released over it, at the start of the spring; a release elsewhere restores
// the size at once and sends nothing. A disabled button ignores the mouse.
class KKPuddingButton : public KKImageTitleButton
{
    Q_OBJECT
public:
    explicit KKPuddingButton(QWidget *parent = nullptr);

    bool showsShadowWhileMouseInside() const { return m_showsShadowWhileMouseInside; }
    void setShowsShadowWhileMouseInside(bool shows) { m_showsShadowWhileMouseInside = shows; }

    bool isMouseInside() const { return m_mouseInside; }
    // Set by the first enabled press and kept afterwards.
    bool isMousePressed() const { return m_mousePressed; }
    // The scale the button is drawn at (1 at rest).
    double currentScale() const { return m_scale; }
    bool hasShadow() const;

    // Offset (1, 2), soft, black at 30 %.
    QGraphicsDropShadowEffect *preferredShadow();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    double drawingScale() const override { return m_scale; }

private:
    void animateScale(int milliseconds, double from, double to, bool restoreWhenDone);
    void removeAllAnimations();
    void setScale(double scale);

    bool m_showsShadowWhileMouseInside = false;
    bool m_mouseInside = false;
    bool m_mousePressed = false;
    double m_scale = 1.0;
    QPointer<QVariantAnimation> m_animation;
    QPointer<QGraphicsDropShadowEffect> m_preferredShadow;
};

#pragma once

#include "Button/KKImageTitleButton.h"

#include <QPointer>

class QGraphicsDropShadowEffect;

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
    // The scale the button is drawn at (1 at rest): its layer's presentation
    // scale while the press and spring animations play.
    double currentScale() const;
    bool hasShadow() const;

    // Offset (1, 2), soft, black at 30 %.
    QGraphicsDropShadowEffect *preferredShadow();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    double drawingScale() const override { return currentScale(); }

private:
    // Repaints as the layer's presentation changes (connected once).
    void watchLayer();
    void removeAllAnimations();

    bool m_showsShadowWhileMouseInside = false;
    bool m_mouseInside = false;
    bool m_mousePressed = false;
    bool m_watchingLayer = false;
    QPointer<QGraphicsDropShadowEffect> m_preferredShadow;
};

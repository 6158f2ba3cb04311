/*
 * Adds a scale animation to ZTButton by hooking its pointer and press transitions. Entering grows
 * the button and leaving or pressing shrinks it. A release inside grows it again, except in style
 * 1, where it stays small until the pointer leaves and comes back.
 */
#include "Base/ZTBubbleButton.h"

#include "Base/ZTViewAnimation.h"

#include <QPointer>

ZTBubbleButton::ZTBubbleButton(QWidget *parent)
    : ZTButton(parent)
{
}

void ZTBubbleButton::setBubbled(bool bubbled)
{
    if (bubbled == m_bubbled)
        return;
    m_bubbled = bubbled;
    // The count only rises on a real change, because an equal value returns above.
    ++m_animations;
    if (bubbled)
        ZTViewAnimation::animateScale(this, 0.25, 1.0, m_bubbledScaleFactor);
    else
        ZTViewAnimation::animateScale(this, 0.25, m_bubbledScaleFactor, 1.0);
}

void ZTBubbleButton::pointerEntered()
{
    ZTButton::pointerEntered();
    setBubbled(true);
}

void ZTBubbleButton::pointerExited()
{
    ZTButton::pointerExited();
    setBubbled(false);
}

void ZTBubbleButton::pressed()
{
    ZTButton::pressed();
    setBubbled(false);
}

void ZTBubbleButton::released(bool inside)
{
    // The base release may run the action, which can delete this button. The guard keeps the
    // button from being touched afterwards.
    QPointer<ZTBubbleButton> guard(this);
    ZTButton::released(inside);
    if (guard && m_style != 1 && inside)
        setBubbled(true);
}

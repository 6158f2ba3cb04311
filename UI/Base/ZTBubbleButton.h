#pragma once

#include "Base/ZTButton.h"

// A state-map button that grows slightly while the pointer is over it. Style
// 1 keeps it from growing again after a click until the pointer leaves and
// comes back.
class ZTBubbleButton : public ZTButton
{
    Q_OBJECT
public:
    explicit ZTBubbleButton(QWidget *parent = nullptr);

    bool isBubbled() const { return m_bubbled; }
    // Animates the scale when the value changes; nothing otherwise.
    void setBubbled(bool bubbled);
    double bubbledScaleFactor() const { return m_bubbledScaleFactor; }
    void setBubbledScaleFactor(double factor) { m_bubbledScaleFactor = factor; }
    unsigned style() const { return m_style; }
    void setStyle(unsigned style) { m_style = style; }
    // How many scale animations ran (what the pointer did to the button).
    int bubbleAnimationCount() const { return m_animations; }

protected:
    void pointerEntered() override;
    void pointerExited() override;
    void pressed() override;
    void released(bool inside) override;

private:
    bool m_bubbled = false;
    double m_bubbledScaleFactor = 1.05;
    unsigned m_style = 0;
    int m_animations = 0;
};

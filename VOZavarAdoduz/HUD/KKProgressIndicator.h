/*
 * Declares the indicator widget, whose style, indeterminate flag and control size together decide
 * what paintEvent draws and what sizeHint reports. The Spinning style draws spokes when
 * indeterminate and a ring when not. The Bar style ignores the indeterminate flag and draws the
 * bar from the value.
 */
#pragma once

#include <QWidget>

class QTimer;

// The HUD's indicator: a spinner (turning while animated), a round progress
// indicator (spinning style, determinate) or a 200-wide progress bar.
class KKProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    enum Style { Bar = 0, Spinning = 1 };
    // Regular gives a 32 x 32 spinner or a 14-high bar; Small gives 16 x 16 or a 10-high bar.
    enum ControlSize { Regular = 0, Small = 1 };

    explicit KKProgressIndicator(QWidget *parent = nullptr);

    Style indicatorStyle() const { return m_style; }
    void setIndicatorStyle(Style style);
    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    ControlSize controlSize() const { return m_controlSize; }
    void setControlSize(ControlSize size);
    // 0 to 1.
    double value() const { return m_value; }
    void setValue(double value);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style = Spinning;
    bool m_indeterminate = true;
    ControlSize m_controlSize = Regular;
    double m_value = 0;
    bool m_animating = false;
    // The spoke currently drawn brightest, from 0 to 11.
    int m_phase = 0;
    QTimer *m_timer = nullptr;
};

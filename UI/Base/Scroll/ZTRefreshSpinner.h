#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// The spinner of a pull control: determinate, it draws its value (0..1) as a
// ring of ticks filling clockwise; indeterminate and animating, the ticks turn.
class ZTRefreshSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit ZTRefreshSpinner(QWidget *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    double maxValue() const { return 1.0; }
    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    bool isAnimating() const { return m_animating; }
    void startAnimation();
    void stopAnimation();
    void setColor(const QColor &color);

    static constexpr int kTicks = 12;
    // How many ticks a determinate value lights.
    static int litTicks(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value = 0;
    bool m_indeterminate = false;
    bool m_animating = false;
    int m_step = 0;
    QColor m_color = QColor(0x80, 0x80, 0x80);
    QTimer m_timer;
};

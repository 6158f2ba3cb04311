#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// A flat, rounded progress bar of the newer screens: a faint track and a fill
// in the tint colour. The fill never runs past the track (a value above the
// maximum shows a full bar, a negative one an empty bar); a maximum of 0 or
// less counts as 1.
class MVProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit MVProgressBar(QWidget *parent = nullptr);

    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    double doubleValue() const { return m_doubleValue; }
    void setDoubleValue(double value);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);

    // The fill's rectangle in the bar, for a width and height.
    static QRectF fillRect(QSizeF size, double value, double maxValue);
    QRectF fillRect() const { return fillRect(size(), m_doubleValue, m_maxValue); }

    QSize sizeHint() const override { return {50, 4}; }
    QSize minimumSizeHint() const override { return {4, 4}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_maxValue = 1.0;
    double m_doubleValue = 0.0;
    QColor m_tintColor;
};

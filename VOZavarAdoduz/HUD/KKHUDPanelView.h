#pragma once

#include <QColor>
#include <QWidget>

// The rounded panel of a progress HUD that holds its contents: translucent in
// the blur style, or filled with one colour in the solid style.
class KKHUDPanelView : public QWidget
{
    Q_OBJECT
public:
    explicit KKHUDPanelView(QWidget *parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    void setCornerRadius(double radius);
    // A hairline around the panel; invalid for none.
    void setBorderColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
    double m_cornerRadius = 6;
};

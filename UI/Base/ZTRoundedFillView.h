#pragma once

#include "Base/ZTView.h"

// A view painted as one colour in a rounded rectangle filling it: the card
// behind a group of rows or controls. Its owner sets the colour as the
// appearance changes.
class ZTRoundedFillView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTRoundedFillView(double cornerRadius, QWidget *parent = nullptr);

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const double m_cornerRadius;
    QColor m_fillColor;
};

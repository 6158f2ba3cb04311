#pragma once

#include <QColor>
#include <QPushButton>

// A plain push button that paints a fill colour behind its normal drawing.
class ZTCustomBGButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    QColor BGColor() const { return m_BGColor; }
    void setBGColor(const QColor &color)
    {
        m_BGColor = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_BGColor;
};

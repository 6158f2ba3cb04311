#pragma once

#include "Base/Button/MVButton.h"

// The round cancel button: a 1-pt grey border round a light (0xF7F7F7) or
// dark (0x111111) fill, or the owner's fill colour in both appearances; the
// corner radius is half the smaller side unless the owner turns that off.
class MVCancelButton : public MVButton
{
    Q_OBJECT
public:
    explicit MVCancelButton(QWidget *parent = nullptr);

    QColor imageBackgroundColor() const { return m_imageBackgroundColor; }
    void setImageBackgroundColor(const QColor &color);
    bool autoresizesCornerRadius() const { return m_autoresizesCornerRadius; }
    void setAutoresizesCornerRadius(bool autoresizes);
    double cornerRadius() const;
    QColor fillColor() const;

protected:
    void updateAppearance() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_imageBackgroundColor;
    QColor m_defaultFill;
    bool m_autoresizesCornerRadius = true;
};

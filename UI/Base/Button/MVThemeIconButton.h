#pragma once

#include "Base/Button/MVThemeButton.h"

// A pink pill with an icon and a text, laid out by the icon position: left
// (2, 7), right (3, 8); without a text only the icon shows, without an icon
// only the text. Pressed, icon and text dim to 0.7.
class MVThemeIconButton : public MVThemeButton
{
    Q_OBJECT
public:
    explicit MVThemeIconButton(QWidget *parent = nullptr);

    int iconPosition() const { return m_iconPosition; }
    void setIconPosition(int position);
    double spacingBetweenImageAndTitle() const { return m_spacing; }
    void setSpacingBetweenImageAndTitle(double spacing);

    // 0 text only, 1 icon only, else 2, 3, 7 or 8.
    static int effectiveIconPosition(bool hasIcon, bool hasText, int iconPosition);
    int effectiveIconPosition() const;
    // Where icon and text go in a button of `size`.
    struct Layout
    {
        QRectF icon;
        QRectF text;
    };
    static Layout layout(QSizeF size, QSizeF icon, QSizeF text, int effectivePosition, double spacing,
                         const QMarginsF &padding);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF textSize() const;

    int m_iconPosition = 0;
    double m_spacing = 5;
};

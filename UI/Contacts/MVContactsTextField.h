#pragma once

#include <QColor>
#include <QLineEdit>

// The editor's in-place text field: reads as plain text until it is edited,
// when a thin rounded border shows; its width follows its text (or its
// placeholder) between a minimum and a maximum.
class MVContactsTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit MVContactsTextField(QWidget *parent = nullptr);

    void setPreferredMinimumLayoutWidth(int width);
    void setPreferredMaxLayoutWidth(int width);
    void setBorderColor(const QColor &color);
    void setTextColor(const QColor &color);
    // Often the field's only label: a colour that reads at 4.5:1.
    void setPlaceholderColor(const QColor &color);
    // The width for the current text, inside the limits.
    int fittingWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateStyle();

    int m_minimumWidth = 10;
    int m_maximumWidth = 250;
    QColor m_borderColor{0xBF, 0xBF, 0xBF};
    QColor m_textColor;
    QColor m_placeholderColor;
};

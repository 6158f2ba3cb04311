#pragma once

#include <QAbstractButton>

// An image-only toggle that a click turns on but never off: the owner turns
// the others of its group off. The icon's On variant is the selected picture.
class MVRadioButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MVRadioButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_keyboardFocus = false;
    bool m_hover = false;
};

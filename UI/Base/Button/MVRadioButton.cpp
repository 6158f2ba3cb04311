/*
 * A checkable image button that paints a hover or pressed shade while unchecked, a pink focus ring
 * for keyboard focus only, and its icon centred on top. Input that would uncheck it is dropped, so
 * once on it stays on until code turns it off.
 */
#include "Base/Button/MVRadioButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MVRadioButton::MVRadioButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

QSize MVRadioButton::sizeHint() const
{
    // No padding: the button is exactly its icon size.
    return iconSize();
}

void MVRadioButton::mousePressEvent(QMouseEvent *event)
{
    // A checked button accepts and drops the press, so no release toggles it back.
    if (isChecked()) {
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void MVRadioButton::keyPressEvent(QKeyEvent *event)
{
    // Likewise Space on a checked button is eaten; other keys reach the base.
    if (isChecked() && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void MVRadioButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hover = true;
    update();
}

void MVRadioButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    update();
}

void MVRadioButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if ((m_hover || isDown()) && !isChecked()) {
        painter.setPen(Qt::NoPen);
        // 40 alpha on hover, 70 while pressed.
        painter.setBrush(QColor(128, 128, 128, isDown() ? 70 : 40));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    if (hasFocus() && m_keyboardFocus) {
        painter.setPen(QPen(QColor(0xD5, 0x01, 0x7A), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    // The icon is shrunk to the widget if larger, then centred.
    const QSize s = iconSize().boundedTo(size());
    const QRect target((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    icon().paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                 isChecked() ? QIcon::On : QIcon::Off);
}

void MVRadioButton::focusInEvent(QFocusEvent *event)
{
    // The ring shows only for keyboard focus.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void MVRadioButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

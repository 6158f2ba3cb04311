#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Keeps the keyboard away from what a modal overlay covers. An overlay that
// stops the mouse over `host` holds one of these while it is shown: keys,
// shortcuts and focus meant for a widget inside the host but outside the
// overlay are held back (Tab or Space can never reach a button under a
// running command), and focus that lands there goes back to the overlay.
// Holds stack: a later overlay (an alert over a wait) keeps its own keys.
class KKKeyboardHold : public QObject
{
    Q_OBJECT
public:
    // Starts holding at once; the hold ends when it is destroyed, when
    // release() is called or when the overlay goes.
    KKKeyboardHold(QWidget *host, QWidget *overlay);
    ~KKKeyboardHold() override;

    void release();
    bool isHolding() const { return m_holding; }

    // Whether any hold keeps keys from `widget` now.
    static bool isHeldBack(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool covers(const QWidget *widget) const;
    void takeFocus();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_overlay;
    bool m_holding = false;
};

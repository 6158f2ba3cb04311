#include "Base/KKKeyboardHold.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>

#include <algorithm>
#include <vector>

namespace {

// The holds in the order they began; only the main thread touches it.
std::vector<KKKeyboardHold *> &holds()
{
    static std::vector<KKKeyboardHold *> list;
    return list;
}

bool inside(const QWidget *widget, const QWidget *ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// The widgets a shortcut event stands for: a QShortcut's parent, or the
// widgets an action is placed on.
QList<QWidget *> shortcutOwners(QObject *receiver)
{
    QList<QWidget *> owners;
    if (auto *shortcut = qobject_cast<QShortcut *>(receiver)) {
        if (auto *widget = qobject_cast<QWidget *>(shortcut->parent()))
            owners << widget;
    } else if (auto *action = qobject_cast<QAction *>(receiver)) {
        for (QObject *object : action->associatedObjects()) {
            if (auto *widget = qobject_cast<QWidget *>(object))
                owners << widget;
        }
        if (owners.isEmpty()) {
            if (auto *widget = qobject_cast<QWidget *>(action->parent()))
                owners << widget;
        }
    }
    return owners;
}

} // namespace

KKKeyboardHold::KKKeyboardHold(QWidget *host, QWidget *overlay)
    : QObject(overlay)
    , m_host(host)
    , m_overlay(overlay)
{
    if (!host || !overlay || !qApp)
        return;
    m_holding = true;
    holds().push_back(this);
    qApp->installEventFilter(this);
    // A control under the overlay that has the keyboard gives it up now.
    if (QWidget *focus = QApplication::focusWidget(); covers(focus))
        takeFocus();
}

KKKeyboardHold::~KKKeyboardHold()
{
    release();
}

void KKKeyboardHold::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    auto &list = holds();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KKKeyboardHold::covers(const QWidget *widget) const
{
    if (!m_holding || !m_host || !m_overlay || !m_overlay->isVisible() || !inside(widget, m_host))
        return false;
    if (inside(widget, m_overlay))
        return false;
    // An overlay shown later (an alert over a wait) keeps its own keyboard.
    const auto &list = holds();
    auto self = std::find(list.begin(), list.end(), this);
    for (auto later = self == list.end() ? list.end() : self + 1; later != list.end(); ++later) {
        if ((*later)->m_overlay && inside(widget, (*later)->m_overlay))
            return false;
    }
    return true;
}

bool KKKeyboardHold::isHeldBack(const QWidget *widget)
{
    const auto &list = holds();
    return std::any_of(list.begin(), list.end(), [widget](const KKKeyboardHold *hold) { return hold->covers(widget); });
}

void KKKeyboardHold::takeFocus()
{
    if (!m_overlay)
        return;
    if (m_overlay->focusPolicy() != Qt::NoFocus && m_overlay->isVisible()) {
        m_overlay->setFocus(Qt::OtherFocusReason);
    } else if (QWidget *focus = QApplication::focusWidget(); covers(focus)) {
        focus->clearFocus();
    }
}

bool KKKeyboardHold::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_holding)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (watched->isWidgetType() && covers(static_cast<QWidget *>(watched))) {
            // A key meant for a covered control: held back, and the focus
            // goes back where the user can act.
            if (event->type() == QEvent::KeyPress)
                takeFocus();
            // An accepted override keeps the shortcut map from firing.
            event->accept();
            return true;
        }
        break;
    case QEvent::Shortcut: {
        const QList<QWidget *> owners = shortcutOwners(watched);
        if (std::any_of(owners.begin(), owners.end(), [this](QWidget *owner) { return covers(owner); }))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (watched->isWidgetType() && covers(static_cast<QWidget *>(watched))) {
            takeFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

/*
 * Makes any widget act as a button for the keyboard and for screen readers. install attaches one
 * KKPressable to the view as a child, found again through a dynamic property. It also registers a
 * factory once, so readers get a Button interface whose press action calls the same function. The
 * object filters the view's own events: it presses on plain Space, Return or Enter, and shows a
 * focus ring only when the keyboard moved the focus.
 */
#include "Accessibility/KKPressable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace {

const char *const kPressableProperty = "kkPressable";

// A reader's view of a pressable view: a button with a press action.
class PressableAccessible : public QAccessibleWidget
{
public:
    explicit PressableAccessible(QWidget *view)
        : QAccessibleWidget(view, QAccessible::Button)
    {
    }

    QStringList actionNames() const override
    {
        // The press action is listed before the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction()) {
            if (KKPressable *pressable = KKPressable::of(widget()))
                pressable->press();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *pressableFactory(const QString &, QObject *object)
{
    auto *view = qobject_cast<QWidget *>(object);
    // Returning null leaves views without a pressable to the other factories and the default
    // interface.
    if (view && KKPressable::of(view))
        return new PressableAccessible(view);
    return nullptr;
}

// Drawn over the view, never in the way of the mouse.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *view)
        : QWidget(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inset by 1.5 so the 2-point pen's stroke stays inside the ring's rect, with 4-point
        // rounded corners.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
};

} // namespace

KKPressable::KKPressable(QWidget *view, std::function<void()> press)
    : QObject(view), m_view(view), m_press(std::move(press))
{
}

KKPressable *KKPressable::install(QWidget *view, std::function<void()> press)
{
    if (!view)
        return nullptr;
    // A function-local static runs the lambda once per process, so only the first install
    // registers the factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pressableFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Reinstalling keeps the same object, filter and property; only the function changes.
    if (KKPressable *existing = of(view)) {
        existing->m_press = std::move(press);
        return existing;
    }
    auto *pressable = new KKPressable(view, std::move(press));
    view->setProperty(kPressableProperty, QVariant::fromValue<QObject *>(pressable));
    // Tab reaches it; a click does not take the focus from where the user works.
    view->setFocusPolicy(Qt::TabFocus);
    view->installEventFilter(pressable);
    // A reader may have met the view already (as a plain view): its cached
    // interface goes, so the next question gets the button.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(view)) {
        if (known->role() != QAccessible::Button)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    return pressable;
}

KKPressable *KKPressable::of(const QObject *view)
{
    return view ? qobject_cast<KKPressable *>(view->property(kPressableProperty).value<QObject *>()) : nullptr;
}

void KKPressable::press()
{
    if (m_press) {
        // The function is copied before the call, so a press that reinstalls or clears m_press
        // does not destroy it while it runs.
        const auto press = m_press;
        press();
    }
}

bool KKPressable::isRingShown() const
{
    // isVisibleTo looks at the ring's own shown state relative to the view, so it can be true
    // while the view's window is hidden.
    return m_ring && m_ring->isVisibleTo(m_view);
}

void KKPressable::showRing(bool shown)
{
    // The ring is created on the first keyboard focus; hiding it before it exists does nothing.
    if (shown && !m_ring)
        m_ring = new FocusRing(m_view);
    if (!m_ring)
        return;
    // The ring is fitted to the view each time and raised above the view's other children so it is
    // drawn on top.
    m_ring->setGeometry(m_view->rect());
    m_ring->setVisible(shown);
    if (shown)
        m_ring->raise();
}

bool KKPressable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad modifier is allowed; with Shift, Control or any other modifier the key
        // passes on. Auto-repeat is ignored, so a held key presses once.
        const bool plain = !(key->modifiers() & ~(Qt::KeypadModifier));
        if (plain && !key->isAutoRepeat()
            && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            press();
            // A handled key is consumed so the view does not also receive it.
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // Only where the keyboard moved the focus; a window coming forward
        // or a click shows no ring.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        showRing(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                 || reason == Qt::ShortcutFocusReason);
        break;
    }
    case QEvent::FocusOut:
        showRing(false);
        break;
    case QEvent::Resize:
        // A ring created earlier keeps matching the view's new size, whether it is shown or not.
        if (m_ring)
            m_ring->setGeometry(m_view->rect());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

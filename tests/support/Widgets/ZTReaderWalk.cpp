/*
 * Each descendant of the window that is visible within it and counts as a control is checked
 * through Qt's accessibility layer. Each failed check adds one line, so a widget yields one line
 * for a missing interface, or up to two for a missing name and a missing role.
 */
#include "ZTReaderWalk.h"

#include "Accessibility/KKPressable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace ZTReaderWalk {

namespace {

QString describe(const QWidget *widget)
{
    // Class names run from the widget up to, but not including, its window; the last four, nearest
    // the widget, are kept, e.g. Page/Form/Box/Row/QPushButton becomes Form/Box/Row/QPushButton.
    QStringList path;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        path.prepend(QString::fromLatin1(w->metaObject()->className()));
    return path.mid(std::max<qsizetype>(0, path.size() - 4)).join(QLatin1Char('/'));
}

} // namespace

// What a user presses or types into. The editing line of a pop-up or spin
// box is part of it and read with it.
bool isControl(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        // A line edit owned by a combo box or spin box is reported through its owner, not on its
        // own.
        const QWidget *owner = edit->parentWidget();
        return !qobject_cast<const QComboBox *>(owner) && !qobject_cast<const QAbstractSpinBox *>(owner);
    }
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || KKPressable::of(widget);
}

QStringList unnamedControls(const QString &where, QWidget *window)
{
    QStringList found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo counts widgets that would show once the window is shown, so the walk also
        // works on a window not yet on screen.
        if (!widget->isVisibleTo(window) || !isControl(widget))
            continue;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
        if (!reader) {
            found << where + QStringLiteral(": ") + describe(widget) + QStringLiteral(" has no accessible interface");
            continue;
        }
        if (reader->text(QAccessible::Name).trimmed().isEmpty())
            found << where + QStringLiteral(": ") + describe(widget) + QStringLiteral(" has no name");
        const QAccessible::Role role = reader->role();
        // NoRole and Client give the reader a bare region with no kind of control to announce.
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            found << where + QStringLiteral(": ") + describe(widget) + QStringLiteral(" has no control role");
    }
    return found;
}

} // namespace ZTReaderWalk

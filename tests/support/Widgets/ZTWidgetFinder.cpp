/*
 * Finds widgets by the name a screen reader or the eye gives them and drives them with QTest
 * clicks and key presses. allMatching walks one root, or every shown window with the active one
 * first, depth-first, skipping hidden subtrees and child windows. allNamed filters that walk by
 * nameOf, and the click, type and textOf helpers act on the first match that fits. Names on both
 * sides pass through plain(), so mnemonic ampersands and surrounding spaces never stop a match.
 * describe() reuses the walk with a predicate that never matches, only to print the tree.
 */
#include "support/Widgets/ZTWidgetFinder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <climits>

namespace ZTWidgetFinder {

namespace {

QString plain(QString text)
{
    // Every ampersand goes, e.g. " &Open " becomes "Open".
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Shown top-level windows, the active one first.
QList<QWidget *> windows()
{
    QList<QWidget *> shown;
    // The active window comes first, so a search meets matches in the window in front before those
    // behind it.
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        shown << active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The contains check keeps the active window from being listed twice.
        if (window->isVisible() && !shown.contains(window))
            shown << window;
    }
    return shown;
}

void collect(QWidget *widget, const std::function<bool(QWidget *)> &matches, QList<QWidget *> &found)
{
    // A hidden widget ends the walk for its whole subtree.
    if (!widget->isVisible())
        return;
    if (matches(widget))
        found << widget;
    for (QObject *child : widget->children()) {
        // Child windows such as dialogs are not entered here; windows() reaches them as top-level
        // widgets.
        if (auto *childWidget = qobject_cast<QWidget *>(child); childWidget && !childWidget->isWindow())
            collect(childWidget, matches, found);
    }
}

QLineEdit *lineEditIn(QWidget *widget)
{
    // The widget itself, or the first line edit among its descendants, so a named combo box yields
    // its editing line; a null widget gives null.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit;
    return widget ? widget->findChild<QLineEdit *>() : nullptr;
}

// The text of the label a form shows on the field's row, left of it (what a
// reader takes for a field without a name of its own); its colon dropped.
QString labelBeside(const QWidget *field)
{
    const QWidget *row = field->parentWidget();
    // A line edit inside a field control: the control stands in the form.
    if (row && !row->isWindow() && row->findChildren<QLineEdit *>().size() == 1 && row->parentWidget()) {
        field = row;
        row = row->parentWidget();
    }
    if (!row)
        return QString();
    const QRect place(field->mapTo(row, QPoint()), field->size());
    QString best;
    int bestGap = INT_MAX;
    for (QLabel *label : row->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect frame(label->mapTo(row, QPoint()), label->size());
        // The gap runs from the label's right edge to the field's left edge; a negative gap means
        // the label overlaps or lies right of the field. The label's vertical centre must fall
        // within the field's rows. The nearest label wins, and on a tie the first one found stays.
        // E.g. with the field at x=120, a label ending at 110 (gap 10) beats one ending at 100
        // (gap 20).
        const int gap = place.left() - frame.right();
        if (gap < 0 || frame.center().y() < place.top() || frame.center().y() > place.bottom() || gap >= bestGap)
            continue;
        best = label->text();
        bestGap = gap;
    }
    best = plain(best);
    // "Name:" gives "Name".
    if (best.endsWith(QLatin1Char(':')))
        best.chop(1);
    return best.trimmed();
}

} // namespace

QString nameOf(const QWidget *widget)
{
    auto *target = const_cast<QWidget *>(widget);
    // The order of preference is the reader's name, accessibleName, then for line edits the
    // placeholder and the label beside, then button text, label text and finally the tooltip. The
    // result is empty if all of them are.
    if (QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(target)) {
        const QString name = plain(reader->text(QAccessible::Name));
        if (!name.isEmpty())
            return name;
    }
    if (!widget->accessibleName().isEmpty())
        return plain(widget->accessibleName());
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        if (!edit->placeholderText().isEmpty())
            return plain(edit->placeholderText());
        if (const QString label = labelBeside(edit); !label.isEmpty())
            return label;
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget); button && !button->text().isEmpty())
        return plain(button->text());
    if (auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
        return plain(label->text());
    return plain(widget->toolTip());
}

QList<QWidget *> allMatching(const std::function<bool(QWidget *)> &matches, QWidget *root)
{
    QList<QWidget *> found;
    // With a root, only its subtree is searched, the root included if it is visible.
    if (root) {
        collect(root, matches, found);
        return found;
    }
    for (QWidget *window : windows())
        collect(window, matches, found);
    return found;
}

QList<QWidget *> allNamed(const QString &name, QWidget *root)
{
    // The search text is normalised like nameOf's result, so "&OK" finds a button named "OK".
    const QString wanted = plain(name);
    // A window's title names no control in it.
    return allMatching([&wanted](QWidget *widget) { return !widget->isWindow() && nameOf(widget) == wanted; }, root);
}

QWidget *named(const QString &name, QWidget *root)
{
    // value(0) gives null when nothing matches.
    return allNamed(name, root).value(0);
}

bool click(QWidget *widget)
{
    // A hidden or disabled widget gets no click. true means a click was sent at the centre, not
    // that anything reacted to it.
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    return true;
}

bool click(const QString &name, QWidget *root)
{
    for (QWidget *widget : allNamed(name, root)) {
        // A disabled match is passed over for a later enabled one of the same name; false if none
        // is enabled.
        if (widget->isEnabled())
            return click(widget);
    }
    return false;
}

bool type(const QString &name, const QString &text, QWidget *root)
{
    for (QWidget *widget : allNamed(name, root)) {
        // A widget holding a line edit is typed into through that edit before the text-edit cases
        // are tried. The window is activated only on this path. selectAll makes the typed text
        // replace what was there.
        if (QLineEdit *edit = lineEditIn(widget)) {
            edit->window()->activateWindow();
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return true;
        }
        if (auto *edit = qobject_cast<QPlainTextEdit *>(widget)) {
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return true;
        }
        // QPlainTextEdit and QTextEdit have no common editing base, so each gets its own cast.
        if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return true;
        }
    }
    return false;
}

QString textOf(const QString &name, QWidget *root)
{
    for (QWidget *widget : allNamed(name, root)) {
        if (QLineEdit *edit = lineEditIn(widget))
            return edit->text();
    }
    // Empty when no named widget holds a line edit, which reads the same as an empty field.
    return QString();
}

bool clickListRow(const QString &text, QWidget *root)
{
    const QString wanted = plain(text);
    const QList<QWidget *> lists =
        allMatching([](QWidget *widget) { return qobject_cast<QAbstractItemView *>(widget) != nullptr; }, root);
    for (QWidget *widget : lists) {
        auto *list = static_cast<QAbstractItemView *>(widget);
        // Each view's model is searched from (0, 0) by display text, exactly and through child
        // rows; only the first hit is used. A view without a model is skipped.
        const QModelIndexList found = list->model() ? list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                                         wanted, 1, Qt::MatchExactly | Qt::MatchRecursive)
                                                    : QModelIndexList();
        if (found.isEmpty())
            continue;
        // The row is scrolled into view before its rectangle is read, so the click lands on the
        // row on the viewport.
        list->scrollTo(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(found.first()).center());
        return true;
    }
    return false;
}

bool chooseMenuItem(const QString &text)
{
    const QString wanted = plain(text);
    for (QWidget *window : windows()) {
        // Only menus shown as top-level windows are searched, i.e. open pop-ups; hidden and
        // disabled actions are passed over.
        auto *menu = qobject_cast<QMenu *>(window);
        if (!menu)
            continue;
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && action->isEnabled() && plain(action->text()) == wanted) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return true;
            }
        }
    }
    return false;
}

bool chooseFile(const QString &path)
{
    // The dialog may show as a window or as a sheet inside one.
    const QList<QWidget *> dialogs =
        allMatching([](QWidget *widget) { return qobject_cast<QFileDialog *>(widget) != nullptr; });
    for (QWidget *dialog : dialogs) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        // A dialog without that field or button box is skipped, and the next one is tried.
        if (!field || !buttons)
            continue;
        // Pasted whole, as typing key by key lets the dialog's completer
        // wander through the folders on the way.
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        field->insert(path);
        // The Save or Open button is chosen by the dialog's accept mode. click() returns false if
        // that button is missing or disabled.
        const QDialogButtonBox::StandardButton open = qobject_cast<QFileDialog *>(dialog)->acceptMode() == QFileDialog::AcceptSave
                                                          ? QDialogButtonBox::Save
                                                          : QDialogButtonBox::Open;
        return click(buttons->button(open));
    }
    return false;
}

QString describe(QWidget *root)
{
    QString lines;
    const auto line = [&lines](QWidget *widget) {
        QString depth;
        // Indentation is one space per ancestor up to the top-level window, not per level below
        // `root`.
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
            depth += QLatin1Char(' ');
        const QRect frame(widget->mapTo(widget->window(), QPoint()), widget->size());
        QString extra;
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            extra = QStringLiteral(" text=\"%1\"").arg(edit->text());
        // A line reads like "  QPushButton "OK" 10,20 80x24", with window coordinates, a line
        // edit's text added, and " disabled" appended when the widget is disabled.
        lines += QStringLiteral("%1%2 \"%3\"%4 %5,%6 %7x%8%9\n")
                     .arg(depth, QString::fromLatin1(widget->metaObject()->className()), nameOf(widget), extra)
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(widget->isEnabled() ? QString() : QStringLiteral(" disabled"));
        // Returning false keeps allMatching from collecting anything; the walk is run only to fill
        // `lines`.
        return false;
    };
    allMatching(line, root);
    return lines;
}

} // namespace ZTWidgetFinder

#pragma once

// Finds the controls a user sees by the name a screen reader reads for them,
// in the shown top-level windows, and works them with the mouse and the
// keyboard as the user would. Tests that drive whole windows use it instead
// of reaching into a controller's members.
//
//   ZTWidgetFinder::click(QStringLiteral("Add Fax Server"));
//   ZTWidgetFinder::type(QStringLiteral("Password"), QStringLiteral("secret"));
//
// A control's name is its accessible name; where a control still has none,
// the tool tip (icon buttons), the placeholder (fields) or the label's text
// stands for it, which is what the readers fall back to as well.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ZTWidgetFinder {

// The name a reader would announce for the widget (see above).
QString nameOf(const QWidget *widget);

// Every shown widget whose name is `name`, within `root` or, without one,
// within every shown top-level window (the newest window first).
QList<QWidget *> allNamed(const QString &name, QWidget *root = nullptr);
// The first shown one, or null.
QWidget *named(const QString &name, QWidget *root = nullptr);
// Every shown widget for which `matches` holds, in the same order.
QList<QWidget *> allMatching(const std::function<bool(QWidget *)> &matches, QWidget *root = nullptr);

// Clicks the middle of the first shown, enabled widget of that name; false
// when there is none.
bool click(const QString &name, QWidget *root = nullptr);
bool click(QWidget *widget);
// Focuses the first shown field of that name, selects what it holds and types
// the text key by key; false when there is no such field.
bool type(const QString &name, const QString &text, QWidget *root = nullptr);
// The text the first shown field of that name holds (null when none).
QString textOf(const QString &name, QWidget *root = nullptr);

// Clicks the row of that text in a shown item list (a list, table or tree
// view); false when no such row shows.
bool clickListRow(const QString &text, QWidget *root = nullptr);
// Clicks the item of that text in the menu that shows; false when no menu
// shows or it has no such enabled item.
bool chooseMenuItem(const QString &text);
// Pastes the path into the file name field of the program's own file dialog
// that shows and clicks its Open (or Save) button; false when no such dialog
// shows.
bool chooseFile(const QString &path);

// What the windows show, one line a widget (class, name, geometry): printed
// by a failing step so its message says what was there instead.
QString describe(QWidget *root = nullptr);

} // namespace ZTWidgetFinder

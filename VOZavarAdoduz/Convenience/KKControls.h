#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Small factories and setters for plain controls, shared by the kit and the
// screens.
namespace KKControls {

// Menus: an item with a title, an action and an optional shortcut.
QAction *addItem(QMenu *menu, const QString &title, QObject *context, std::function<void()> action,
                 const QString &keyEquivalent = QString());

// Texts: anything but a string (null included) shows "".
void setText(QLabel *label, const QVariant &text);
void setText(QLineEdit *field, const QVariant &text);
void setText(QPlainTextEdit *view, const QVariant &text);

// A label: not editable or selectable, no frame, clear background, one line
// whose tail is truncated when the room is short (a KKLabel).
QLabel *label(QWidget *parent = nullptr);
// A text view that wraps at its width and grows downwards.
QPlainTextEdit *textView(QWidget *parent = nullptr);

// A flat push button without a frame, text "" (title and action optional).
QPushButton *button(QWidget *parent = nullptr);
QPushButton *standardButton(const QString &title, QObject *context, std::function<void()> action,
                            QWidget *parent = nullptr);
// A flat button showing only the image (its size as the icon size).
QPushButton *imageButton(const QImage &image, QObject *context, std::function<void()> action,
                         QWidget *parent = nullptr);
void setTitle(QAbstractButton *button, const QString &title, const QColor &color, const QFont &font);
// A new title in the look of the current one (its font and colour stay).
void updateAttributedTitle(QAbstractButton *button, const QString &title);
// An image behind the title (KKButtonBackground: scaling 0 down to fit,
// 1 stretched, 2 none, 3 to fit); a resizable one keeps its edges.
void setBackgroundImage(QAbstractButton *button, const QImage &image, int scaling);
void setResizableBackgroundImage(QAbstractButton *button, QImage image);
// A background of one colour, stretched over the whole button, optionally rounded.
void setBackgroundImageWithColor(QAbstractButton *button, const QColor &color, double cornerRadius = 0);
void setBackgroundColor(QWidget *widget, const QColor &color, double cornerRadius, double borderWidth = 0,
                        const QColor &borderColor = QColor());
void setOnState(QAbstractButton *button, bool on);
bool isOnState(const QAbstractButton *button);

// A widget's own background colour (an invalid colour clears it).
void setLayerBackgroundColor(QWidget *widget, const QColor &color);
QColor layerBackgroundColor(const QWidget *widget);

// Where a menu popped up under a view puts its top-left corner: 6 px below
// the view's bottom edge, in the view's coordinates.
QPoint popUpMenuOrigin(const QWidget *view);
void popUpMenu(QWidget *view, QMenu *menu);

// Ends any editing in the view's window (nothing keeps the focus).
void endEditing(QWidget *view);

} // namespace KKControls

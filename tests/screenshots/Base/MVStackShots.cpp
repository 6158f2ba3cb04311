// The stack view as the settings page uses it: rounded sections of control
// rows with lines between them, and a plain view below them.
#include "ZTScreenshotRegistry.h"

#include "Base/Stack/MVStackControlCell.h"
#include "Base/Stack/MVStackView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Passes an empty title key to the factory and then writes the title into the cell's label, so the
// row shows exactly the string given; the detail string goes through the factory as is.
MVStackControlCell *row(const QString &title, const QString &detail)
{
    auto *cell = MVStackControlCell::cellWithTitleKey(QString(), detail, nullptr, {});
    cell->titleLabel()->setText(title);
    return cell;
}

} // namespace

// The stack is sized to the registered 640 by 520 before its items are set.
static ZTScreenshotRegistrar stackShot{"MVStackView", "settings", {640, 520}, [] {
    auto *stack = KKMake<MVStackView>();
    stack->resize(640, 520);
    auto *signOut = new QPushButton(QStringLiteral("Sign Out"));
    signOut->setFixedHeight(32);
    // setItems takes one entry per block: each QList<QWidget *> becomes one rounded section of
    // rows, and the bare Sign Out button follows them as the plain view below.
    stack->setItems({QList<QWidget *>{row("Account", "alice@example.com"), row("Change password", QString()),
                                      row("Automatic export", "On")},
                     QList<QWidget *>{row("Language", "English"), row("Country code", "+1")},
                     QList<QWidget *>{row("About Merova", "Version 1.0")}, signOut});
    return stack;
}};

static ZTScreenshotRegistrar pressedShot{"MVStackControlCell", "pressed-and-full-width", {640, 300}, [] {
    auto *stack = KKMake<MVStackView>();
    // A preferred maximum layout width of 0 is the setting this picture pairs with the full-width
    // part of its name.
    stack->setPreferredMaxLayoutWidth(0);
    auto *pressed = row("Notifications", "Sound and badge");
    // Gives the cell a target and a no-op action so the synthetic press below has something to act
    // on; clicking it would do nothing.
    pressed->setTarget(stack);
    pressed->setAction([](MVStackControlCell *) {});
    stack->setItems({QList<QWidget *>{pressed, row("Downloads", "~/Faxes")}, QList<QWidget *>{row("Help", QString())}});
    stack->resize(640, 300);
    // Only a press is sent, never a release, so the cell stays pressed when the picture is taken.
    // The position (30, 20) is local to the cell, and the global position comes from mapToGlobal.
    // sendEvent delivers it at once, before the widget is returned.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 20), pressed->mapToGlobal(QPointF(30, 20)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(pressed, &press);
    return stack;
}};

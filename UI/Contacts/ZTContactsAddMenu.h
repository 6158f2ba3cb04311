#pragma once

#include <functional>

class QMenu;
class QObject;
class QWidget;

// The add button's menu on both contacts screens: a new contact, or an
// import from a file.
class ZTContactsAddMenu
{
public:
    // A menu owned by `parent`; its items call back while `receiver` lives.
    static QMenu *make(QWidget *parent, QObject *receiver, std::function<void()> newContact,
                       std::function<void()> importFromFile);
    // Pops a menu up under `button`; the menu goes when it closes.
    static void popUp(QWidget *button, QMenu *menu);
};

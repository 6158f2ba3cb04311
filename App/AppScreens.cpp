/*
 * Keeps one process-wide table that maps screen names to factories for windows and pages and to
 * presenters for sheets. Registration fills it, and the shell asks it for a screen by name.
 * Lookups of unknown names give null or false instead of failing, and reset() swaps in an empty
 * table.
 */
#include "AppScreens.h"

#include "Base/KKPage.h"
#include "Base/Window/ZTWindowController.h"

#include <QHash>

namespace {

// Three separate maps, so the same name may be registered as a window, a page and a sheet without
// any of them replacing another.
struct Table
{
    QHash<QString, AppScreens::WindowMaker> windows;
    QHash<QString, AppScreens::PageMaker> pages;
    QHash<QString, AppScreens::SheetPresenter> sheets;
};

Table &table()
{
    // A function-local static is built on its first use, so registering never depends on the order
    // in which globals are initialised.
    static Table screens;
    return screens;
}

} // namespace

namespace AppScreens {

void setWindowMaker(const QString &identifier, WindowMaker maker)
{
    // insert() replaces any earlier maker under the same name, so the last registration wins.
    table().windows.insert(identifier, std::move(maker));
}

ZTWindowController *makeWindow(const QString &identifier)
{
    // value() returns an empty std::function for an unknown name, which is then turned into
    // nullptr instead of being called.
    const WindowMaker maker = table().windows.value(identifier);
    return maker ? maker() : nullptr;
}

void setPageMaker(const QString &identifier, PageMaker maker)
{
    table().pages.insert(identifier, std::move(maker));
}

KKPage *makePage(const QString &identifier)
{
    const PageMaker maker = table().pages.value(identifier);
    return maker ? maker() : nullptr;
}

void setSheetPresenter(const QString &identifier, SheetPresenter presenter)
{
    table().sheets.insert(identifier, std::move(presenter));
}

// Returns false, and opens nothing, when no presenter is registered under the name.
bool presentSheet(const QString &identifier, QWidget *window)
{
    const SheetPresenter presenter = table().sheets.value(identifier);
    if (!presenter)
        return false;
    presenter(window);
    return true;
}

bool hasWindow(const QString &identifier)
{
    return bool(table().windows.value(identifier));
}

bool hasPage(const QString &identifier)
{
    return bool(table().pages.value(identifier));
}

bool hasSheet(const QString &identifier)
{
    return bool(table().sheets.value(identifier));
}

void reset()
{
    // Assigning a fresh Table clears all three maps at once.
    table() = Table();
}

} // namespace AppScreens

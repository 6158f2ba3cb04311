#pragma once

#include <QString>
#include <functional>

class KKPage;
class QWidget;
class ZTWindowController;

// The table of screens the shell opens by name. Each screen area plugs its
// windows and pages in (AppScreenRegistration.cpp); tests plug doubles in.
// A name nobody plugged in answers null and the shell shows a placeholder.
namespace AppScreens {

using WindowMaker = std::function<ZTWindowController *()>;
using PageMaker = std::function<KKPage *()>;
// Opens a sheet on a window (the account upgrade).
using SheetPresenter = std::function<void(QWidget *window)>;

// The account upgrade, as a sheet on the window that asks for it.
inline const QString kUpgradeAccountSheet = QStringLiteral("MVUpgradeAccountPanel");

void setWindowMaker(const QString &identifier, WindowMaker maker);
ZTWindowController *makeWindow(const QString &identifier);

void setPageMaker(const QString &identifier, PageMaker maker);
KKPage *makePage(const QString &identifier);

void setSheetPresenter(const QString &identifier, SheetPresenter presenter);
bool presentSheet(const QString &identifier, QWidget *window);

// Whether a screen is plugged in under the name.
bool hasWindow(const QString &identifier);
bool hasPage(const QString &identifier);
bool hasSheet(const QString &identifier);

// Forgets every plugged-in screen (tests).
void reset();

// Plugs in every screen the program has.
void installDefaults();

} // namespace AppScreens

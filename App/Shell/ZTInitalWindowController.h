#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Database/ZTSQLiteDatabase.h"

#include <QEventLoopLocker>

// The hidden window of start-up: waits until the database has loaded the
// account list (status 4), then starts the session of the first account that
// is recently used, logs in automatically and remembers its password, and
// opens the home window; otherwise the login window (the older main and
// login windows when the user chose the older screens). Then it closes.
//
// A database that could not be opened is not taken for an empty one. A damaged
// one (not a database, or corrupt): the user may keep it aside and start with a
// fresh store, or quit (the default). An intact one that cannot be written, is
// in use or cannot be opened: the user is told how to mend it, and may quit.
//
// Until it has routed, the question may be the program's only window: closing
// it must not end the program where the last window closed quits (no tray),
// so the router keeps the event loop running for as long as it lives.
class ZTInitalWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    ZTInitalWindowController();

    void DAOStatusDidChange();

protected:
    void initCallbacks() override;
    void didBuild() override;

private:
    void askAboutUnreadableStore();
    static QString mendingTextKey(ZTSQLiteDatabase::OpenFailure failure);
    void startFreshStore();
    void showKernelWindow();
    void showLoginWindow();
    bool m_routed = false;
    bool m_asking = false;
    QEventLoopLocker m_keepsRunning;
};

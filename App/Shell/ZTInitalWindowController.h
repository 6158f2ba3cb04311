#pragma once

#include "Base/Window/ZTWindowController.h"

// The hidden window of start-up: waits until the database has loaded the
// account list (status 4), then starts the session of the first account that
// is recently used, logs in automatically and remembers its password, and
// opens the home window; otherwise the login window (the older main and
// login windows when the user chose the older screens). Then it closes.
//
// A database that could not be opened is not taken for an empty one: the user
// is told that the local store cannot be read and may keep it aside and start
// with a fresh store (the faxes are on the servers), or quit.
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
    void startFreshStore();
    void showKernelWindow();
    void showLoginWindow();
    bool m_routed = false;
    bool m_asking = false;
};

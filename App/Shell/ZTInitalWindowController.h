#pragma once

#include "Base/Window/ZTWindowController.h"

// The hidden window of start-up: waits until the database has loaded the
// account list (status 4), then starts the session of the first account that
// is recently used, logs in automatically and remembers its password, and
// opens the home window; otherwise the login window (the older main and
// login windows when the user chose the older screens). Then it closes.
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
    void showKernelWindow();
    void showLoginWindow();
    bool m_routed = false;
};

#pragma once

#include "Shell/AppMainWindowController.h"

class MVHomeRootViewController;

// The main window of the newer screens: 900 x 590 (at least 800 x 590), the
// sidebar and its five pages. Its close button never closes it: with a tray
// icon the window hides (the tray brings it back), without one it minimises,
// so the user never loses the way back. Only sign-out closes it.
class MVHomeWindowController : public AppMainWindowController
{
    Q_OBJECT
public:
    MVHomeWindowController();

    MVHomeRootViewController *rootViewController() const { return m_root; }

protected:
    void initSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    MVHomeRootViewController *m_root = nullptr;
};

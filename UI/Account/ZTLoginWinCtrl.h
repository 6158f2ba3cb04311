#pragma once

#include "Base/Window/ZTWindowController.h"

class ZTLoginViewController;

// The older login window (720 x 440) around its login page. It registers
// itself as the program's main window; closing it with its close button
// quits the program, closing it from code after a login does not.
class ZTLoginWinCtrl : public ZTWindowController
{
    Q_OBJECT
public:
    ZTLoginWinCtrl();

    static constexpr int kWidth = 720;
    static constexpr int kHeight = 440;

    static ZTLoginWinCtrl *createByStoryboard();

    ZTLoginViewController *loginViewController() const { return m_loginViewController; }

protected:
    void initSubviews() override;
    void didBuild() override;
    bool windowShouldClose() override;

private:
    ZTLoginViewController *m_loginViewController = nullptr;
};

#pragma once

#include "Base/Window/ZTWindowController.h"

#include <QPointer>

class MVLoginRootViewController;

inline const QString kMVLoginViewControllerClickEnterKeyNotification =
    QStringLiteral("MVLoginViewControllerClickEnterKeyNotification");

// The login window of the newer screens, shown whenever nobody is logged in:
// a fixed 700 x 400 window with the logo pane at the left and the login
// page's navigation stack at the right. The window and its controller are
// one widget here: it hides the zoom and minimise buttons, ends text editing
// on a background click and posts the Return-key notification the login
// page answers. Closing it with its close button quits the program; closing
// it from code after a login does not.
class MVLoginWindowController : public ZTWindowController
{
    Q_OBJECT
public:
    MVLoginWindowController();

    static constexpr int kWidth = 700;
    static constexpr int kHeight = 400;

    MVLoginRootViewController *loginRootViewController() const { return m_root; }

protected:
    void initSubviews() override;
    void didBuild() override;
    bool windowShouldClose() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    MVLoginRootViewController *m_root = nullptr;
};

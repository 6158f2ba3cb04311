#include "Shell/ZTInitalWindowController.h"

#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppScreenGeneration.h"

ZTInitalWindowController::ZTInitalWindowController()
{
    resize(420, 260);
}

void ZTInitalWindowController::initCallbacks()
{
    ZTWindowController::initCallbacks();
    ZTObject::observeNotification(this, kZTDAOStatusDidChangeNotification,
                                  [this](const ZTNotification &) { DAOStatusDidChange(); });
}

void ZTInitalWindowController::didBuild()
{
    ZTWindowController::didBuild();
    // A database that is ready already routes at once.
    DAOStatusDidChange();
}

void ZTInitalWindowController::DAOStatusDidChange()
{
    if (m_routed || ZTDAO::DAO().status() != ZTDAO::StatusReady)
        return;
    m_routed = true;
    const QList<ZTUserModelPtr> users = ZTDAO::DAO().userList();
    for (const ZTUserModelPtr &user : users) {
        if (user && user->isRecentUsed() && user->isAutoLogin() && user->isRememberPassword()) {
            // The session starts before the home window opens, so the window finds a current user.
            user->loadData();
            user->createProfilePhoto();
            showKernelWindow();
            return;
        }
    }
    showLoginWindow();
}

void ZTInitalWindowController::showKernelWindow()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    if (AppScreenGeneration::usesOlderScreens())
        delegate->showOlderMainWindow();
    else
        delegate->showHomeWindow();
    closeController();
}

void ZTInitalWindowController::showLoginWindow()
{
    AppDelegate *delegate = AppDelegate::sharedAppDelegate();
    if (AppScreenGeneration::usesOlderScreens())
        delegate->showOlderLoginWindow();
    else
        delegate->showLoginWindow();
    closeController();
}

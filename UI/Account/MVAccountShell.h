#pragma once

#include <QString>
#include <functional>
#include <memory>

class KKPage;
class ZTWindowController;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// What the account screens ask of the parts of the program above them or
// beside them: the shell's home window, its main-window reference and its
// help page, and the next pages of the cloud flows. The shell fills it in
// when it plugs the screens in (AppScreens::installDefaults); an empty entry
// does nothing (the help button opens nothing, a flow ends after its code
// was checked).
struct MVAccountShell
{
    std::function<void()> showHomeWindow;
    // The older main window, after a login on the older login window.
    std::function<void()> showKernelWindow;
    std::function<void(ZTWindowController *)> setMainWindowController;
    // Closing the login window quits the program.
    std::function<void()> terminate;
    // The help page shown in the login page's popover.
    std::function<KKPage *()> makeHelpPage;
    // After a registration's code was accepted: the page completing the new
    // cloud account; it hands the stored account to `completion`.
    std::function<KKPage *(const QString &account, std::function<void(const ZTUserModelPtr &)> completion)>
        makeUserInfoPage;
    // After a password reset's code was accepted: the page taking the new password.
    std::function<KKPage *(const QString &account)> makeChangePasswordPage;

    static MVAccountShell &shared();
};

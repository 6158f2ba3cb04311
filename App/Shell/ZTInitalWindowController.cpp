#include "Shell/ZTInitalWindowController.h"

#include "Base/Alert/ZTAlert.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"
#include "Shell/AppDelegate.h"
#include "Shell/AppScreenGeneration.h"

#include <QDir>
#include <QPointer>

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
    if (m_routed || m_asking || ZTDAO::DAO().status() != ZTDAO::StatusReady)
        return;
    if (!ZTDAO::DAO().openError().isNull()) {
        askAboutUnreadableStore();
        return;
    }
    m_routed = true;
    const QList<ZTUserModelPtr> users = ZTDAO::DAO().userList();
    for (const ZTUserModelPtr &user : users) {
        if (user && user->isRecentUsed() && user->isAutoLogin() && user->isRememberPassword()) {
            // The session starts before the home window opens, so the window finds a current user;
            // a session that cannot start leaves the login window, not an empty home window.
            if (!user->loadData())
                break;
            user->createProfilePhoto();
            showKernelWindow();
            return;
        }
    }
    showLoginWindow();
}

void ZTInitalWindowController::askAboutUnreadableStore()
{
    m_asking = true;
    ZTDAO &dao = ZTDAO::DAO();
    const QVariantList arguments{QDir::toNativeSeparators(dao.databasePath()), dao.openError()};
    QPointer<ZTInitalWindowController> self(this);
    if (dao.openFailure() != ZTSQLiteDatabase::OpenFailure::Damaged) {
        // An intact store that cannot be written or opened holds the only copy
        // of what is not on the servers: the user is told how to mend it, and
        // nothing is offered that would set it aside.
        ZTAskAlert::presentSheet(nullptr, {}, ZTLocalizedStringWithArguments(mendingTextKey(dao.openFailure()), arguments),
                                 {}, QStringLiteral("action_quit"), false, true,
                                 [self](bool) {
                                     if (self)
                                         ZTWindowController::requestQuit();
                                 });
        return;
    }
    // No window is shown yet: the question stands on its own. A fresh store
    // cannot be undone, so Enter quits and leaves the file as it is.
    ZTAlert *question = ZTAskAlert::presentSheet(
        nullptr, {}, ZTLocalizedStringWithArguments(QStringLiteral("tips_database_damaged"), arguments),
        QStringLiteral("action_quit"), QStringLiteral("action_start_fresh_store"), true, true, [self](bool startFresh) {
            if (!self)
                return;
            if (startFresh)
                self->startFreshStore();
            else
                ZTWindowController::requestQuit();
        });
    question->setCancelAsDefault();
}

QString ZTInitalWindowController::mendingTextKey(ZTSQLiteDatabase::OpenFailure failure)
{
    switch (failure) {
    case ZTSQLiteDatabase::OpenFailure::ReadOnly:
        return QStringLiteral("tips_database_read_only");
    case ZTSQLiteDatabase::OpenFailure::InUse:
        return QStringLiteral("tips_database_in_use");
    default:
        return QStringLiteral("tips_database_cannot_open");
    }
}

void ZTInitalWindowController::startFreshStore()
{
    QString error;
    const bool setAside = !ZTDAO::DAO().setDamagedStoreAside(&error).isEmpty();
    if (setAside) {
        // The fresh store's start-up announces status 4 again and routes.
        m_asking = false;
        DAOStatusDidChange();
        return;
    }
    QPointer<ZTInitalWindowController> self(this);
    ZTAskAlert::presentSheet(
        nullptr, {}, ZTLocalizedStringWithArguments(QStringLiteral("tips_fresh_store_failed"), {error}),
        QStringLiteral("action_quit"), QStringLiteral("action_retry"), true, true, [self](bool retry) {
            if (!self)
                return;
            if (retry)
                self->startFreshStore();
            else
                ZTWindowController::requestQuit();
        });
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

/*
 * Drives the home window's device page. A navigation stack on the left holds the server list and,
 * once a server is selected, its management menu. The menu's row tags either open settings pages
 * in the right pane or trigger actions here: rename, account change, line monitoring and deletion.
 * Settings pages are cached per tag in m_rightViewControllerMap for the current menu only. When
 * the menu closes, each cached page is handed to m_pagesAtWork, from which a later showing for the
 * same server can take it back. Voice monitor windows are kept one per upper-cased server hex ID.
 */
#include "Device/MVDeviceRootViewController.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/Sheet/MVTextInputPanel.h"
#include "Base/ZTColorFunctions.h"
#include "Device/Add/MVVerifyDevicePanel.h"
#include "Device/MVDeviceListViewController.h"
#include "Device/MVDeviceManageViewController.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/Monitor/ZTDeviceVoiceWC.h"
#include "Device/ZTDevicePagesAtWork.h"
#include "Device/ZTDeviceSettingPages.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "HUD/KKProgressHUD.h"
#include "Navigation/KKNavigationController.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>

MVDeviceRootViewController::MVDeviceRootViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVDeviceRootViewController::initSubviews()
{
    m_deviceListViewController = KKMake<MVDeviceListViewController>();
    m_navController = KKMake<KKNavigationController>(m_deviceListViewController);
    m_navController->setParent(this);
    // This is only a first size; resizeEvent sets the real height.
    m_navController->setGeometry(0, 0, kColumnWidth, 500);
    m_navController->show();

    m_pagesAtWork = new ZTDevicePagesAtWork(this);
    m_verticalSeparatorView = new QWidget(this);
    m_verticalSeparatorView->setAutoFillBackground(true);
    m_rightContainerView = new QWidget(this);
    m_logoIconView = new QLabel(m_rightContainerView);
    m_logoIconView->setPixmap(QIcon(QStringLiteral(":/images/base_merova_logo.svg")).pixmap(QSize(160, 160)));
    m_logoIconView->setFixedSize(160, 160);
    // The logo is drawn at 20% opacity in the right pane and is visible only while no page is
    // shown.
    auto *opacity = new QGraphicsOpacityEffect(m_logoIconView);
    opacity->setOpacity(0.2);
    m_logoIconView->setGraphicsEffect(opacity);
}

void MVDeviceRootViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    QPointer<MVDeviceRootViewController> self(this);
    // Delete and monitor requests from rows or menus arrive as notifications that carry the server
    // as their object.
    ZTObject::observeNotification(this, kZTDeviceDeleteNotification, [self](const ZTNotification &note) {
        if (self)
            self->askDeleteDevice(note.object.value<ZTDeviceModelPtr>());
    });
    ZTObject::observeNotification(this, kZTMonitorDeviceNotification, [self](const ZTNotification &note) {
        if (self)
            self->monitorVoiceWithDevice(note.object.value<ZTDeviceModelPtr>());
    });
    // Choosing a server in the list pushes its management menu.
    m_deviceListViewController->selectedDeviceCallback = [self](const ZTDeviceModelPtr &device) {
        if (self)
            self->selectDevice(device);
    };
}

void MVDeviceRootViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xFFFFFF, 0x111111));
    setPalette(palette);
    setAutoFillBackground(true);
    QPalette separator = m_verticalSeparatorView->palette();
    separator.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
    m_verticalSeparatorView->setPalette(separator);
}

void MVDeviceRootViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    m_navController->setGeometry(0, 0, kColumnWidth, height());
    m_verticalSeparatorView->setGeometry(kColumnWidth, 0, 1, height());
    // The right pane takes what is left after the 320 px column and the 1 px separator; for
    // example, width 900 gives 579 px starting at x 321.
    m_rightContainerView->setGeometry(kColumnWidth + 1, 0, std::max(0, width() - kColumnWidth - 1), height());
    layoutRight();
}

void MVDeviceRootViewController::layoutRight()
{
    const QRect area = m_rightContainerView->rect();
    // The logo is centred in the pane, and any page being shown is resized to fill the pane.
    m_logoIconView->move(area.center() - QPoint(m_logoIconView->width() / 2, m_logoIconView->height() / 2));
    if (m_rightViewController)
        m_rightViewController->setGeometry(area);
}

void MVDeviceRootViewController::selectDevice(const ZTDeviceModelPtr &device)
{
    if (!device)
        return;
    // A fresh menu is made for each selection, and the right-pane actions act on that menu's
    // device.
    auto *menu = KKMake<MVDeviceManageViewController>();
    menu->setDevice(device);
    menu->setDelegate(this);
    m_deviceManageViewController = menu;
    m_navController->pushViewController(menu, true);
}

void MVDeviceRootViewController::deviceManageViewControllerDidSelectTag(MVDeviceManageViewController *menu,
                                                                       unsigned tag)
{
    using Tag = MVDeviceManageCellModel::Tag;
    // A null menu yields a null device, which askDeleteDevice and monitorVoiceWithDevice ignore.
    const ZTDeviceModelPtr device = menu ? menu->device() : nullptr;
    switch (tag) {
    // Action tags clear the right pane and act directly; every other tag is treated as a settings
    // page.
    case Tag::Rename:
        removeCurrentRightViewController();
        changeDeviceName();
        return;
    case Tag::ChangeAccount:
        removeCurrentRightViewController();
        changeDeviceAccount();
        return;
    case Tag::VoiceMonitor:
        removeCurrentRightViewController();
        monitorVoiceWithDevice(device);
        return;
    case Tag::Delete:
        removeCurrentRightViewController();
        askDeleteDevice(device);
        return;
    default:
        showRightViewControllerWithTag(tag);
    }
}

void MVDeviceRootViewController::deviceManageViewControllerWillClose(MVDeviceManageViewController *)
{
    removeCurrentRightViewController();
    // The next server gets pages of its own. A page whose work is under way
    // (an upload, a download, a write) finishes it out of sight and reports
    // its outcome before it goes: cutting it off would leave the server
    // half-updated and the user without a word.
    for (const QPointer<ZTDeviceBaseViewController> &page : std::as_const(m_rightViewControllerMap))
        m_pagesAtWork->leave(page);
    // The map is cleared so the next menu builds or reclaims its own pages instead of reusing
    // these.
    m_rightViewControllerMap.clear();
    m_deviceManageViewController = nullptr;
}

void MVDeviceRootViewController::removeCurrentRightViewController()
{
    if (m_rightViewController) {
        // The page hears will/did-disappear around hiding, matching the appear pair in
        // showRightViewControllerWithTag. It is hidden, not destroyed, so its cache entry stays
        // usable.
        m_rightViewController->notifyWillDisappear();
        m_rightViewController->hide();
        m_rightViewController->notifyDidDisappear();
    }
    m_rightViewController = nullptr;
    m_logoIconView->show();
}

void MVDeviceRootViewController::showRightViewControllerWithTag(unsigned tag)
{
    // The page fits itself into the pane (it wraps and scrolls down); the
    // window keeps the size the user gave it.
    removeCurrentRightViewController();
    const ZTDeviceModelPtr device = m_deviceManageViewController ? m_deviceManageViewController->device() : nullptr;
    // A cache hit reuses the page already made for this tag under the current menu.
    QPointer<ZTDeviceBaseViewController> page = m_rightViewControllerMap.value(tag);
    if (!page) {
        // The server's page left at work, if any, is the one to show: a new
        // one would know nothing of that work and could start it twice.
        const char *className = ZTDeviceSettingPages::className(tag);
        // takeBack looks for a page left at work for this server, by its page class name; a tag
        // with no class name skips that lookup and builds a new page.
        page = className ? m_pagesAtWork->takeBack(device, QString::fromLatin1(className)) : nullptr;
        if (!page)
            page = ZTDeviceSettingPages::make(tag);
        // A tag with no page leaves the pane empty with the logo showing.
        if (!page)
            return;
        // Parented to the right pane, so the page lives with this window while it is cached.
        page->setParent(m_rightContainerView);
        m_rightViewControllerMap.insert(tag, page);
    }
    m_rightViewController = page;
    page->setGeometry(m_rightContainerView->rect());
    page->notifyWillAppear();
    page->show();
    page->raise();
    m_logoIconView->hide();
    // A page shown again while its work runs keeps that work and its outcome;
    // it reads afresh on the next showing.
    const bool sameServer = ZTDevicePagesAtWork::serverKey(page->device()) == ZTDevicePagesAtWork::serverKey(device)
                            && !ZTDevicePagesAtWork::serverKey(device).isEmpty();
    // Pages are compared by serverKey, and an empty key never counts as a match. For example, a
    // page uploading for server A that is shown again for A keeps its device and progress. Shown
    // for server B, or while idle, it is handed the current server.
    if (!(page->isWorking() && sameServer))
        page->setDevice(device);
    page->notifyDidAppear();
}

void MVDeviceRootViewController::changeDeviceName()
{
    const ZTDeviceModelPtr device = m_deviceManageViewController ? m_deviceManageViewController->device() : nullptr;
    if (!device)
        return;
    QPointer<MVDeviceRootViewController> self(this);
    // finish reports the rename's outcome back to the input sheet: an empty message on success,
    // the server's message on failure.
    MVTextInputPanel::beginSheetModalForWindow(
        window(), QStringLiteral("text_edit_device_name"), QString(), device->getDeviceName(), false,
        [self, device](bool confirmed, const QString &text, MVTextInputViewController::Finish finish) {
            if (!confirmed || !self)
                return;
            device->rename(text, [self, device, finish](bool success, const QString &message) {
                if (finish)
                    finish(success, success ? QString() : message);
                // The menu is reloaded only if it still shows the renamed server, since the user
                // may have moved on while the rename ran.
                if (success && self && self->m_deviceManageViewController
                    && self->m_deviceManageViewController->device() == device)
                    self->m_deviceManageViewController->reloadData();
            });
        });
}

void MVDeviceRootViewController::changeDeviceAccount()
{
    const ZTDeviceModelPtr device = m_deviceManageViewController ? m_deviceManageViewController->device() : nullptr;
    if (!device)
        return;
    QPointer<MVDeviceRootViewController> self(this);
    MVVerifyDevicePanel::beginSheetModalForWindow(
        window(), QStringLiteral("text_change_device_account"),
        [self, device](int response, const QString &account, const QString &password,
                       const MVVerifyDeviceViewController::Reply &reply) {
            // Only response 1 goes on; any other answer, or a destroyed window, leaves the server
            // untouched.
            if (response != 1 || !self)
                return;
            const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
            if (!manager) {
                reply(false, ZTLocalizedString(QStringLiteral("tips_unknown_error")));
                return;
            }
            // Only the digest of the typed password is sent and stored.
            manager->changeDevice(
                device, account, ZTString::ztMD5(password),
                [self, reply](const ZTDeviceModelPtr &) {
                    // The reply is sent before checking this window, so the sheet hears the
                    // outcome even if the window is gone.
                    reply(true, QString());
                    if (!self)
                        return;
                    MVProgressHUD::showSuccessHUDAddedTo(self->window(), [] {
                        // Once the success HUD ends, the home window is asked to switch to the
                        // inbox.
                        ZTObject::postNotificationName(kZTDisplayInboxNotification);
                    });
                },
                [reply](int, const QString &message) { reply(false, message); });
        });
}

void MVDeviceRootViewController::askDeleteDevice(const ZTDeviceModelPtr &device)
{
    if (!device)
        return;
    QPointer<MVDeviceRootViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("text_delete_device_and_faxes"), true, true,
                                [self, device](bool yes) {
                                    if (!yes || !self)
                                        return;
                                    // If the menu is showing the server being deleted, its pages
                                    // are released and the stack returns to the server list before
                                    // the deletion.
                                    if (self->m_deviceManageViewController
                                        && self->m_deviceManageViewController->device() == device) {
                                        // Its pages go with it, never to serve the next server.
                                        self->deviceManageViewControllerWillClose(self->m_deviceManageViewController);
                                        self->m_navController->popToRootViewControllerAnimated(true);
                                    }
                                    // Deleting ends the server's exchanges: its pages left at work go too.
                                    self->m_pagesAtWork->drop(device);
                                    KKProgressHUD::showHUDAddedTo(self, true);
                                    ZTDeviceCloudSync::deleteFromCloudAndLocal(device);
                                    KKProgressHUD::hideHUDForView(self, true);
                                });
}

void MVDeviceRootViewController::monitorVoiceWithDevice(const ZTDeviceModelPtr &device)
{
    // A server without a hex ID cannot be keyed, so nothing opens.
    if (!device || device->hexID().isEmpty())
        return;
    // Listening to a line is for the server's administrators only; anyone
    // else is told why nothing opens.
    if (!device->isAdministratorUesr()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_monitor_admin_only"));
        return;
    }
    // One window per server: asking again brings it forward.
    const QString key = device->hexID().toUpper();
    // Keys are upper-cased, so IDs that differ only in case share one window.
    QPointer<ZTDeviceVoiceWC> window = m_voiceWindows.value(key);
    // A window that is already closing is replaced by a new one instead of being brought forward.
    if (!window || window->isClosing()) {
        window = KKMake<ZTDeviceVoiceWC>();
        // With WA_DeleteOnClose the window deletes itself on close, and the QPointer in
        // m_voiceWindows then reads null.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setDevice(device);
        m_voiceWindows.insert(key, window);
    }
    window->showWindow();
    window->raise();
    window->activateWindow();
}

ZTDeviceVoiceWC *MVDeviceRootViewController::voiceWindowForDevice(const ZTDeviceModelPtr &device) const
{
    // Returns null for a null server or for one with no open window.
    return device ? m_voiceWindows.value(device->hexID().toUpper()).data() : nullptr;
}

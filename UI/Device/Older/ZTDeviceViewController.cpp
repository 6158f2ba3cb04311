/*
 * Runs the older window's device page: a server list on the left and, once a server is chosen, its
 * menu slid over the list with settings pages in an editing container on the right. A list click
 * goes to openDeviceAtRow, which rebuilds the container and hands the server to the menu. Menu
 * clicks come back through deviceManagerViewControllerSelectedCell, which hides the shown page and
 * shows the tag's page from m_vcMap, keyed by class name. Closing or reopening hands every cached
 * page to m_pagesAtWork. A one-second timer ticks pages that have appeared, and notifications keep
 * the list, row heights, deletions and voice windows current.
 */
#include "Device/Older/ZTDeviceViewController.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTBubbleButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTView.h"
#include "Base/ZTViewAnimation.h"
#include "Base/Window/ZTWindowController.h"
#include "Database/ZTDAO.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/Monitor/ZTDeviceVoiceVC.h"
#include "Device/Monitor/ZTDeviceVoiceWC.h"
#include "Device/Older/ZTDeviceCell.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTOlderDeviceImages.h"
#include "Device/ZTDevicePagesAtWork.h"
#include "Device/ZTDeviceSettingPages.h"
#include "Device/ZTVerifyingDeviceView.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

namespace {

using Tag = ZTDeviceManagerViewController::Tag;

// The disappear notifications bracket the hide; a null or already hidden page gets no calls, so
// they never fire twice.
void hidePage(ZTDeviceBaseViewController *page)
{
    if (!page || page->isHidden())
        return;
    page->notifyWillDisappear();
    page->hide();
    page->notifyDidDisappear();
}

} // namespace

ZTDeviceViewController::ZTDeviceViewController(QWidget *parent)
    : ZTViewController(parent)
{
    setObjectName(QStringLiteral("ZTDeviceViewController"));
    // This object is made once for the page's whole life, unlike the container and pages, which
    // are rebuilt on each opening.
    m_pagesAtWork = new ZTDevicePagesAtWork(this);
}

ZTDeviceViewController::~ZTDeviceViewController()
{
    // Turns off what the page turned on: the tick timer and, when a manager exists, searching for
    // devices after a disconnect.
    stopTimer();
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceWhenDisconnect(false);
}

double ZTDeviceViewController::rowHeightForDevice(const ZTDeviceModelPtr &device)
{
    // A null server counts as disconnected and gets 105 rather than 90.
    return device && device->isConnected() ? kConnectedRowHeight : kDisconnectedRowHeight;
}

// --- set-up ----------------------------------------------------------------------------------------------------

void ZTDeviceViewController::setUpUI()
{
    m_leftView = KKMake<ZTView>(this);
    m_leftView->setObjectName(QStringLiteral("leftView"));
    m_leftView->setHasNavigationBar(true);
    m_rightView = KKMake<ZTView>(this);
    m_rightView->setObjectName(QStringLiteral("rightView"));

    m_addButton = new ZTBubbleButton;
    m_addButton->setObjectName(QStringLiteral("addDeviceButton"));
    m_addButton->setBubbledScaleFactor(1.1);
    m_addButton->setImagePosition(ZTButton::ImageOnly);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->resize(24, 24);
    m_addButton->addTarget(this, [this](ZTButton *) { addDevices(); });
    m_leftView->setRightBarButtons({m_addButton});

    m_deviceListView = new ZTTableView(0, m_leftView);
    m_deviceListView->registerClass<ZTDeviceCell>(ZTDeviceCell::kIdentifier);
    ZTTableViewDataSource dataSource;
    // The row count and cells read m_deviceList, so it must be reassigned before reloadData; a row
    // past the end makes value() return a null pointer.
    dataSource.numberOfRowsInSection = [this](ZTTableView *, int) { return int(m_deviceList.size()); };
    dataSource.cellForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) -> QWidget * {
        auto *cell = static_cast<ZTDeviceCell *>(table->dequeueReusableCellWithIdentifier(ZTDeviceCell::kIdentifier));
        // A null cell from dequeue is returned as it is.
        if (cell)
            cell->setDevice(m_deviceList.value(path.row));
        return cell;
    };
    m_deviceListView->setDataSource(this, dataSource);
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        return rowHeightForDevice(m_deviceList.value(path.row));
    };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) { openDeviceAtRow(int(path.row)); };
    m_deviceListView->setDelegate(this, delegate);

    // A faint mark keeps the right pane from looking broken before a server is open.
    auto *logo = new QLabel(m_rightView);
    logo->setObjectName(QStringLiteral("logoView"));
    logo->setPixmap(QIcon(QStringLiteral(":/images/base_merova_logo.svg")).pixmap(QSize(160, 160)));
    logo->setFixedSize(160, 160);
    auto *opacity = new QGraphicsOpacityEffect(logo);
    opacity->setOpacity(0.15);
    logo->setGraphicsEffect(opacity);

    // The menu is a child of the left pane so it can cover the list; it stays hidden until a
    // server opens.
    m_managerVC = KKMake<ZTDeviceManagerViewController>(m_leftView);
    m_managerVC->setDelegate(this);
    m_managerVC->hide();

    // The list is filled from local data first, then filled again if the cloud sync reports
    // success.
    updatedDeviceList();
    synchronizeDevicsFromCloud();

    // The tick runs until logout or destruction stops it; notifyingTimeout decides which pages
    // receive it.
    auto *timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { notifyingTimeout(); });
    timer->start();
    m_timer = timer;
}

void ZTDeviceViewController::setUpObserveNotifications()
{
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { updatedDeviceList(); });
    // Only the row's height is reloaded, because connected and offline rows differ in height.
    ZTObject::observeNotification(this, kZTDeviceStatusChangedNotification, [this](const ZTNotification &note) {
        deviceStatusChanged(note.object.value<ZTDeviceModelPtr>());
    });
    ZTObject::observeNotification(this, kZTDeviceDeleteNotification, [this](const ZTNotification &note) {
        // The home window's device page answers its own rows; only one page lives at a time.
        askDeleteDevice(note.object.value<ZTDeviceModelPtr>());
    });
    // Voice windows are removed from the map as they close, so the next request for that server
    // makes a new window.
    ZTObject::observeNotification(this, kZTWindowControllerWillCloseNotification,
                                  [this](const ZTNotification &note) { windowControllWillClose(note.object.value<QObject *>()); });
}

void ZTDeviceViewController::setUpLocalizableStrings()
{
    m_leftView->setNavigationBarTitle(ZTLocalizedString(QStringLiteral("text_device")));
    m_addButton->setToolTip(ZTLocalizedString(QStringLiteral("action_add_device")));
}

void ZTDeviceViewController::setUpAppearanceLightMode()
{
    applyColours(false);
}

void ZTDeviceViewController::setUpAppearanceDarkMode()
{
    applyColours(true);
}

void ZTDeviceViewController::applyColours(bool dark)
{
    m_dark = dark;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, dark ? QColor(Qt::black) : ZTColorWithHex(0xECEDF0));
    setPalette(palette);
    // With auto-fill on, the window colour shows wherever the panes leave space, such as the
    // one-pixel gap layoutPanes keeps between them.
    setAutoFillBackground(true);
    const QColor pane = dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white);
    m_leftView->setBackgroundColor(pane);
    m_rightView->setBackgroundColor(pane);
    m_deviceListView->setBackgroundColor(pane);
    m_addButton->setImage(QIcon(ZTOlderDeviceImages::tinted(QStringLiteral("device_add"),
                                                            dark ? ZTColorWithHex(0x6DB4FF) : QColor(), 24)),
                          ZTButtonStateNormal);
}

void ZTDeviceViewController::viewDidAppear()
{
    ZTViewController::viewDidAppear();
    // Each appearance syncs again; while the page is shown, the manager may search for devices
    // after a disconnect, and viewDidDisappear turns that back off.
    synchronizeDevicsFromCloud();
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceWhenDisconnect(true);
}

void ZTDeviceViewController::viewDidDisappear()
{
    ZTViewController::viewDidDisappear();
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceWhenDisconnect(false);
}

void ZTDeviceViewController::userWillLogoutNotification()
{
    stopTimer();
}

void ZTDeviceViewController::stopTimer()
{
    if (m_timer) {
        m_timer->stop();
        // The timer is deleted outright and the pointer cleared, so a later stopTimer, such as the
        // destructor's after logout, finds nothing to stop.
        delete m_timer.data();
    }
    m_timer = nullptr;
}

void ZTDeviceViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPanes();
}

void ZTDeviceViewController::layoutPanes()
{
    // The left pane is 330 px wide, or the whole page if that is narrower. At 1000 px the right
    // pane starts at 331 and is 669 px wide.
    const int left = std::min(kLeftWidth, width());
    m_leftView->setGeometry(0, 0, left, height());
    m_rightView->setGeometry(left + 1, 0, std::max(0, width() - left - 1), height());
    const int bar = int(m_leftView->navigationBarHeight());
    m_deviceListView->setGeometry(0, bar, m_leftView->width(), std::max(0, m_leftView->height() - bar));
    // The logo is found by object name, not held in a member, and is kept centred in the right
    // pane.
    if (auto *logo = m_rightView->findChild<QLabel *>(QStringLiteral("logoView"), Qt::FindDirectChildrenOnly))
        logo->move((m_rightView->width() - logo->width()) / 2, (m_rightView->height() - logo->height()) / 2);
    // The menu and container are resized only while a server is open, and each page inside the
    // container is stretched to fill it.
    if (m_isOpenManagerVC) {
        m_managerVC->setGeometry(m_leftView->rect());
        if (m_deviceEditBGView) {
            m_deviceEditBGView->setGeometry(m_rightView->rect());
            for (QWidget *child : m_deviceEditBGView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                child->setGeometry(m_deviceEditBGView->rect());
        }
    }
}

// --- the list --------------------------------------------------------------------------------------------------

void ZTDeviceViewController::synchronizeDevicsFromCloud()
{
    QPointer<ZTDeviceViewController> self(this);
    // The callback refreshes only when the sync succeeded and the page still exists.
    ZTDeviceCloudSync::synchronizeWithCloud([self](bool success) {
        if (self && success)
            self->updatedDeviceList();
    });
}

void ZTDeviceViewController::updatedDeviceList()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // With no manager the list is emptied rather than left with stale rows.
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    m_deviceListView->reloadData();
}

void ZTDeviceViewController::deviceStatusChanged(const ZTDeviceModelPtr &device)
{
    // A null server, or one no longer in the list, is ignored.
    const qsizetype row = device ? m_deviceList.indexOf(device) : -1;
    if (row >= 0)
        m_deviceListView->reloadRowHeightAtIndexPath(KKIndexPathForRow(row, 0));
}

void ZTDeviceViewController::openDeviceAtRow(int row)
{
    const ZTDeviceModelPtr device = m_deviceList.value(row);
    // A row past the list's end gives a null server, and nothing opens.
    if (!device)
        return;
    // The flag is set before the pages are left, so a closing animation still running sees a
    // server open and keeps the menu visible.
    m_isOpenManagerVC = true;
    leaveOpenServerPages();
    // A container of its own for each opening; the former one goes with its pages.
    for (QWidget *child : m_rightView->findChildren<ZTView *>(Qt::FindDirectChildrenOnly))
        child->deleteLater();
    // A fresh container with the pane's size; showViewController parents every page to it.
    m_deviceEditBGView = KKMake<ZTView>(m_rightView);
    m_deviceEditBGView->setResponseMode(ZTView::ResponseDefault);
    m_deviceEditBGView->setGeometry(m_rightView->rect());
    m_deviceEditBGView->show();

    m_managerVC->setGeometry(m_leftView->rect());
    m_managerVC->show();
    m_managerVC->raise();
    // The menu slides in from the pane's right edge to 0 over 0.2 s. setDevice then rebuilds its
    // rows and selects the remembered row, which reports back here through the delegate, so the
    // remembered page opens in the new container.
    ZTViewAnimation::animatePosition(m_managerVC, 0.2, QPointF(m_leftView->width(), 0), QPointF(0, 0));
    m_managerVC->setDevice(device);
}

void ZTDeviceViewController::addDevices()
{
    ZTObject::postNotificationName(kZTShowAddDeviceWindowNotification);
}

// --- the menu --------------------------------------------------------------------------------------------------

void ZTDeviceViewController::deviceManagerViewControllerSelectedCell(ZTDeviceManagerViewController *, unsigned tag)
{
    // Rename and account-change rows leave the shown page in place; any other row hides every
    // cached page before the new one shows.
    if (tag != Tag::Rename && tag != Tag::ChangeAccount) {
        for (const QPointer<ZTDeviceBaseViewController> &page : std::as_const(m_vcMap))
            hidePage(page);
    }
    switch (tag) {
    case Tag::ChangeAccount:
        changeDeviceUser();
        return;
    case Tag::VoiceMonitor:
        monitorVoice();
        return;
    default:
        // A tag for which className returns null shows no page.
        if (ZTDeviceSettingPages::className(tag))
            showViewController(tag);
    }
}

void ZTDeviceViewController::showViewController(unsigned tag)
{
    // Pages are cached by class name, so tags that map to the same class share one page.
    const QString key = QString::fromLatin1(ZTDeviceSettingPages::className(tag));
    QPointer<ZTDeviceBaseViewController> page = m_vcMap.value(key);
    if (!page) {
        // Without an open container there is nowhere to parent a new page.
        if (!m_deviceEditBGView)
            return;
        // The server's page left at work, if any, is the one to show: a new
        // one would know nothing of that work and could start it twice.
        page = m_pagesAtWork->takeBack(m_managerVC->device(), key);
        // Only a page made now is given the server; a page taken back already has one.
        const bool madeNow = !page;
        if (madeNow)
            page = ZTDeviceSettingPages::make(tag);
        if (!page)
            return;
        page->setParent(m_deviceEditBGView);
        page->setGeometry(m_deviceEditBGView->rect());
        if (madeNow)
            page->setDevice(m_managerVC->device());
        m_vcMap.insert(key, page);
    }
    page->setGeometry(m_deviceEditBGView ? m_deviceEditBGView->rect() : page->geometry());
    // The appear notifications bracket show, and notifyingTimeout ticks only pages reporting
    // isViewDidAppear.
    page->notifyWillAppear();
    page->show();
    page->raise();
    page->notifyDidAppear();
}

void ZTDeviceViewController::closeDeviceManagerViewController(ZTDeviceManagerViewController *)
{
    m_isOpenManagerVC = false;
    // The menu's server is cleared first, so its device() is null for the rest of the close.
    m_managerVC->setDevice(nullptr);
    QPointer<ZTDeviceManagerViewController> menu(m_managerVC);
    // The slide-out starts from the menu's current position over 0.3 s, so a close during the
    // opening slide does not jump.
    ZTViewAnimation::animatePosition(m_managerVC, 0.3, m_managerVC->pos(), QPointF(m_leftView->width(), 0),
                                     [menu, this](bool) {
                                         // A server opened meanwhile keeps its menu.
                                         if (menu && !m_isOpenManagerVC)
                                             menu->hide();
                                     });
    // Pages are left before the container is deleted; working pages have already been reparented
    // to this page, so the deletion does not take them along.
    leaveOpenServerPages();
    if (m_deviceEditBGView) {
        m_deviceEditBGView->hide();
        m_deviceEditBGView->deleteLater();
    }
    m_deviceEditBGView = nullptr;
}

void ZTDeviceViewController::leaveOpenServerPages()
{
    // A page whose work is under way (an upload, a download, a write)
    // finishes it out of sight and reports its outcome before it goes.
    for (const QPointer<ZTDeviceBaseViewController> &page : std::as_const(m_vcMap)) {
        if (!page)
            continue;
        hidePage(page);
        if (page->isWorking())
            page->setParent(this); // out of the editing area, which goes now
        // Every page, working or not, is handed over; takeBack later asks for one by server and
        // class name.
        m_pagesAtWork->leave(page);
    }
    // The map is empty afterwards, so the next showViewController builds a page or takes one back.
    m_vcMap.clear();
}

ZTDeviceBaseViewController *ZTDeviceViewController::pageNamed(const QString &className) const
{
    return m_vcMap.value(className).data();
}

ZTDeviceBaseViewController *ZTDeviceViewController::visiblePage() const
{
    // Returns the first shown page found; if more than one were shown, which one is returned would
    // depend on hash order.
    for (const QPointer<ZTDeviceBaseViewController> &page : m_vcMap) {
        if (page && !page->isHidden())
            return page;
    }
    return nullptr;
}

void ZTDeviceViewController::notifyingTimeout()
{
    // A copy of the pages is walked, so the map may change during a tick without upsetting the
    // loop.
    const auto pages = m_vcMap.values();
    for (const QPointer<ZTDeviceBaseViewController> &page : pages) {
        if (page && page->isViewDidAppear())
            page->timeout();
    }
}

// --- delete, account, voice --------------------------------------------------------------------------------------

void ZTDeviceViewController::askDeleteDevice(const ZTDeviceModelPtr &device)
{
    if (!device)
        return;
    QPointer<ZTDeviceViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("text_delete_device_and_faxes"), true, true,
                                [self, device](bool yes) {
                                    // Only a yes answer, given while the page still exists,
                                    // deletes.
                                    if (!yes || !self)
                                        return;
                                    // A menu open on that server is closed first, so no page keeps
                                    // editing a deleted server.
                                    if (self->m_managerVC->device() == device)
                                        self->closeDeviceManagerViewController(nullptr);
                                    // Deleting ends the server's exchanges: its pages left at work go too.
                                    self->m_pagesAtWork->drop(device);
                                    self->deleteDevice(device);
                                });
}

void ZTDeviceViewController::deleteDevice(const ZTDeviceModelPtr &device)
{
    if (!device)
        return;
    // The alert's animation is stopped with an empty title right after the delete call returns.
    ZTAlertView *alert = ZTAlertView::animateAtView(this);
    ZTDeviceCloudSync::deleteFromCloudAndLocal(device);
    if (alert)
        alert->stopAnimationWithTitle(QString(), true);
}

void ZTDeviceViewController::changeDeviceUser()
{
    // The account change applies to the server whose menu is open.
    const ZTDeviceModelPtr device = m_managerVC->device();
    if (!device)
        return;
    QPointer<ZTDeviceViewController> self(this);
    ZTVerifyingDeviceView::verifyViewAtView(
        this, QStringLiteral("text_change_device_account"), device,
        [self](const ZTDeviceModelPtr &device, const QString &account, const QString &password) {
            // Only the digest of the typed password leaves the prompt.
            if (self)
                self->changeDevice(device, account, ZTString::ztMD5(password));
        });
}

void ZTDeviceViewController::changeDevice(const ZTDeviceModelPtr &device, const QString &account,
                                          const QString &passwordDigest)
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    // Without a server or manager the request is dropped before the wait starts, so no wait is
    // left running.
    if (!device || !manager)
        return;
    startWait();
    QPointer<ZTDeviceViewController> self(this);
    // Success and failure each end the wait: success through stopWaitWithSucces, failure through
    // stopWait plus the server's message.
    manager->changeDevice(
        device, account, passwordDigest,
        [self](const ZTDeviceModelPtr &) {
            if (self)
                self->stopWaitWithSucces();
        },
        [self](int, const QString &message) {
            if (!self)
                return;
            self->stopWait();
            ZTAskAlert::presentToWindowWithTitle(self->window(), message);
        });
}

void ZTDeviceViewController::monitorVoice()
{
    monitorVoiceWithDevice(m_managerVC->device(), false);
}

void ZTDeviceViewController::monitorVoiceWithDevice(const ZTDeviceModelPtr &device, bool start)
{
    if (!device || device->hexID().isEmpty())
        return;
    // Voice windows are keyed by the upper-cased hex ID, so "ab12" and "AB12" share one window; a
    // server without an ID gets no window.
    const QString key = device->hexID().toUpper();
    QPointer<ZTDeviceVoiceWC> voice = m_voiceWCMap.value(key);
    // A window that is closing is replaced, not reused. WA_DeleteOnClose frees each window when it
    // closes, and its QPointer in the map then turns null.
    if (!voice || voice->isClosing()) {
        voice = KKMake<ZTDeviceVoiceWC>();
        voice->setAttribute(Qt::WA_DeleteOnClose);
        voice->setDevice(device);
        m_voiceWCMap.insert(key, voice);
    }
    voice->showWindow();
    voice->raise();
    voice->activateWindow();
    // monitorVoice passes false, so the menu only opens the window; monitoring starts only for
    // callers that pass true.
    if (start && voice->vc())
        voice->vc()->startMonitoring();
}

ZTDeviceVoiceWC *ZTDeviceViewController::voiceWindowForDevice(const ZTDeviceModelPtr &device) const
{
    return device ? m_voiceWCMap.value(device->hexID().toUpper()).data() : nullptr;
}

void ZTDeviceViewController::windowControllWillClose(QObject *window)
{
    auto *voice = qobject_cast<ZTDeviceVoiceWC *>(window);
    if (!voice || !voice->device() || voice->device()->hexID().isEmpty())
        return;
    const QString key = voice->device()->hexID().toUpper();
    // Only the window the map still holds for that key is removed, so a replacement made while the
    // old one closes stays registered.
    if (m_voiceWCMap.value(key) == voice)
        m_voiceWCMap.remove(key);
}

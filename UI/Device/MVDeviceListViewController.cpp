/*
 * Shows the device manager's devices in a one-column table, one MVDeviceListCell per device, and
 * hands a clicked device to selectedDeviceCallback. The table's data-source and delegate closures
 * all read the m_deviceList snapshot. updateDeviceList replaces that snapshot from the manager and
 * reloads; it runs from didBuild, on the list-update notification and after a successful cloud
 * sync. Update and status notifications for a single device reload and re-measure only that
 * device's row. viewDidAppear starts a sync and turns on the manager's find-when-disconnected
 * flag, and viewDidDisappear turns the flag off.
 */
#include "Device/MVDeviceListViewController.h"

#include "Base/Button/MVToolbarButton.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Device/MVDeviceListCell.h"
#include "Device/MVDeviceNotifications.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Cloud/ZTDeviceCloudSync.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Table/KKSimpleTableView.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

namespace {

const QString kDeviceListCellIdentifier = QStringLiteral("MVDeviceListCell");

// If the DAO has no device manager this gives an empty list, so the table shows no rows instead of
// using a null manager.
QList<ZTDeviceModelPtr> managerDevices()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    return manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
}

} // namespace

MVDeviceListViewController::MVDeviceListViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVDeviceListViewController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, 60);
    m_tableView = KKMake<KKSimpleTableView>(this);
    m_tableView->setSeparatorStyle(1);
    m_tableView->setSeparatorInset(QMarginsF(10, 0, 10, 0));
    m_tableView->setAllowsSelection(true);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setAllowsEmptySelection(true);
    m_tableView->registerClass<MVDeviceListCell>(kDeviceListCellIdentifier);

    // The table keeps these closures. The guarded pointer becomes null once the controller is
    // destroyed, and each closure then falls back to zero rows, a null cell, a default height or
    // no action.
    QPointer<MVDeviceListViewController> self(this);
    KKSimpleTableViewDataSource dataSource;
    dataSource.numberOfRowsInTableView = [self](KKSimpleTableView *) { return self ? int(self->m_deviceList.size()) : 0; };
    dataSource.cellForRow = [self](KKSimpleTableView *table, int row) -> QWidget * {
        // A row outside the current snapshot gets no cell, so a stale row index never reads past
        // m_deviceList.
        if (!self || row < 0 || row >= self->m_deviceList.size())
            return nullptr;
        auto *cell =
            static_cast<MVDeviceListCell *>(table->dequeueReusableCellWithIdentifier(kDeviceListCellIdentifier));
        if (cell)
            cell->setDevice(self->m_deviceList.at(row));
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    KKSimpleTableViewDelegate delegate;
    delegate.heightOfRow = [self](KKSimpleTableView *, int row) -> double {
        // A row outside the snapshot gets the disconnected height; every other row is measured
        // from its own device's state.
        if (!self || row < 0 || row >= self->m_deviceList.size())
            return MVDeviceListCell::kDisconnectedHeight;
        return MVDeviceListCell::heightForDevice(self->m_deviceList.at(row));
    };
    delegate.didSelectRow = [self](KKSimpleTableView *table, int row) {
        if (!self)
            return;
        // The clicked row is always deselected, even when it is out of range. The callback runs
        // only when there is a device and a callback has been set.
        const ZTDeviceModelPtr device = row >= 0 && row < self->m_deviceList.size() ? self->m_deviceList.at(row) : nullptr;
        // The list keeps no selection: the menu of the server takes over.
        table->deselectRow(row);
        if (device && self->selectedDeviceCallback)
            self->selectedDeviceCallback(device);
    };
    m_tableView->setDelegate(this, delegate);

    m_addButton = new MVToolbarButton(toolbar());
    m_addButton->setImage(QIcon(QStringLiteral(":/images/device_add.svg")), QSize(22, 22));
    // The lambda's context object is this, so the connection ends when the controller is
    // destroyed.
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { addButtonClick(); });
}

void MVDeviceListViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    QPointer<MVDeviceListViewController> self(this);
    // The base callbacks are set up first. The update and status notifications below both go
    // through deviceStatusChanged.
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification, [self](const ZTNotification &) {
        if (self)
            self->updateDeviceList();
    });
    // A renamed server (or one whose addresses changed) shows its new texts.
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, [self](const ZTNotification &note) {
        if (self)
            self->deviceStatusChanged(note.object.value<ZTDeviceModelPtr>());
    });
    ZTObject::observeNotification(this, kZTDeviceStatusChangedNotification, [self](const ZTNotification &note) {
        if (self)
            self->deviceStatusChanged(note.object.value<ZTDeviceModelPtr>());
    });
}

void MVDeviceListViewController::updateLocalizableStrings()
{
    toolbarTitleLabel()->setText(ZTLocalizedString(QStringLiteral("text_device")));
    m_addButton->setToolTip(ZTLocalizedString(QStringLiteral("action_add_device")));
}

void MVDeviceListViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(0xF7F7F7, 0x111111));
    setPalette(palette);
    setAutoFillBackground(true);
    m_tableView->setSelectionBackgroundColor(ZTColor::hexColorWithLight(0xDEDEDE, 0x303030));
    m_tableView->setSolidBackgroundColor(ZTColor::hexColorWithLight(0xFFFFFF, 0x111111));
}

void MVDeviceListViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    const int barHeight = 60;
    // The table fills everything below the 60-pixel toolbar. The max keeps its height from going
    // negative: a 40-pixel-high controller gives 0, not -20.
    m_tableView->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    const QSize button = m_addButton->sizeHint();
    // The add button sits 5 pixels from the toolbar's right edge and is centred in the bar; a
    // 28-pixel-high hint gives a top of (60 - 28) / 2 = 16.
    m_addButton->setGeometry(toolbar()->width() - 5 - button.width(), (barHeight - button.height()) / 2,
                             button.width(), button.height());
}

void MVDeviceListViewController::updateDeviceList()
{
    m_deviceList = managerDevices();
    m_tableView->reloadData();
}

void MVDeviceListViewController::deviceStatusChanged(const ZTDeviceModelPtr &device)
{
    // A null device, or one not in the current snapshot, touches no row.
    const qsizetype row = device ? m_deviceList.indexOf(device) : -1;
    if (row < 0)
        return;
    // The row grows or shrinks by the error line, and shows the new state.
    m_tableView->reloadDataForRow(int(row));
    // The row's height comes from heightForDevice, which depends on the device's state, so the
    // content is reloaded first and then the table is told to measure the row again.
    m_tableView->noteHeightOfRowChanged(int(row));
}

void MVDeviceListViewController::viewDidAppear()
{
    MVBaseViewController::viewDidAppear();
    synchronizeDevicsFromCloud();
    // The flag is set only when a manager exists.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceWhenDisconnect(true);
}

void MVDeviceListViewController::viewDidDisappear()
{
    MVBaseViewController::viewDidDisappear();
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceWhenDisconnect(false);
}

void MVDeviceListViewController::synchronizeDevicsFromCloud()
{
    QPointer<MVDeviceListViewController> self(this);
    // A failed sync leaves the list as it is. A successful one refreshes it only if the controller
    // still exists.
    ZTDeviceCloudSync::synchronizeWithCloud([self](bool success) {
        if (self && success)
            self->updateDeviceList();
    });
}

void MVDeviceListViewController::addButtonClick()
{
    // Only posts the notification; opening the add window is up to whoever observes it.
    ZTObject::postNotificationName(kZTShowAddDeviceWindowNotification);
}

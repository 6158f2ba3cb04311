/*
 * Runs the send-device picker. reloadData pulls the server list from the device manager, keeps the
 * user's selection by server hex ID across reloads, resizes the sheet and asks each server to
 * refresh. Each selection change rebuilds that ID list and enables OK only when the list is
 * non-empty. OK and Cancel both end in finish, which hands the completion handler its result once
 * and then asks the sheet to close. didBuild makes the first reload, after the table exists.
 */
#include "Device/MVDevicePickerViewController.h"

#include "Base/Button/MVCancelButton.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Device/MVDevicePickerViewCell.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Table/KKSimpleTableView.h"

#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

namespace {

const QString kDevicePickerCellIdentifier = QStringLiteral("MVDevicePickerViewCell");
constexpr int kBarHeight = 40;

} // namespace

MVDevicePickerViewController::MVDevicePickerViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

QSize MVDevicePickerViewController::contentSizeForCount(qsizetype count)
{
    // The height is 100 for the bar and buttons plus 50 per row, capped at five rows. For example,
    // 3 servers give 300x250 and 8 servers give 300x350.
    return {kWidth, int(100 + 50 * std::min<qsizetype>(count, 5))};
}

void MVDevicePickerViewController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, kBarHeight);
    QFont titleFont = toolbarTitleLabel()->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    toolbarTitleLabel()->setFont(titleFont);
    toolbarTitleLabel()->setMaximumWidth(250);

    m_tableView = KKMake<KKSimpleTableView>(this);
    m_tableView->setSeparatorStyle(1);
    m_tableView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    m_tableView->setSelectionStyle(0);
    m_tableView->setAllowsSelection(true);
    m_tableView->setAllowsEmptySelection(true);
    m_tableView->setAllowsMultipleSelection(true);
    m_tableView->setTranslucent(true);
    m_tableView->setInteriorBackgroundStyle(1);
    m_tableView->setAlwaysEmphasizedSelectionBackground(true);
    m_tableView->registerClass<MVDevicePickerViewCell>(kDevicePickerCellIdentifier);

    QPointer<MVDevicePickerViewController> self(this);
    KKSimpleTableViewDataSource dataSource;
    // Both data-source callbacks check the controller and the row range, so a late or stale
    // request gets 0 rows or no cell.
    dataSource.numberOfRowsInTableView = [self](KKSimpleTableView *) { return self ? int(self->m_devices.size()) : 0; };
    dataSource.cellForRow = [self](KKSimpleTableView *table, int row) -> QWidget * {
        if (!self || row < 0 || row >= self->m_devices.size())
            return nullptr;
        auto *cell = static_cast<MVDevicePickerViewCell *>(
            table->dequeueReusableCellWithIdentifier(kDevicePickerCellIdentifier));
        if (cell)
            cell->setDevice(self->m_devices.at(row));
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    KKSimpleTableViewDelegate delegate;
    // Rows are 50 px, the same step that contentSizeForCount assumes.
    delegate.heightOfRow = [](KKSimpleTableView *, int) { return 50.0; };
    // Selecting and deselecting both feed selectionDidChange, which keeps the ID list and the OK
    // button in step.
    delegate.didSelectRowsAtIndexesSet = [self](KKSimpleTableView *, const KKIndexSet &) {
        if (self)
            self->selectionDidChange();
    };
    delegate.didDeselectRow = [self](KKSimpleTableView *, int) {
        if (self)
            self->selectionDidChange();
    };
    m_tableView->setDelegate(this, delegate);

    m_cancelButton = new MVCancelButton(this);
    connect(m_cancelButton, &QAbstractButton::clicked, this, [this] { cancelButtonClick(); });
    m_confirmButton = new MVConfirmButton(this);
    // OK stays disabled until at least one row is selected.
    m_confirmButton->setEnabled(false);
    connect(m_confirmButton, &QAbstractButton::clicked, this, [this] { confirmButtonClick(); });
}

void MVDevicePickerViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    QPointer<MVDevicePickerViewController> self(this);
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification, [self](const ZTNotification &) {
        if (self)
            self->reloadData();
    });
}

void MVDevicePickerViewController::updateLocalizableStrings()
{
    toolbarTitleLabel()->setText(ZTLocalizedString(QStringLiteral("tips_please_choose_device_to_send_fax")));
    m_cancelButton->setText(ZTLocalizedString(QStringLiteral("action_cancel")));
    m_confirmButton->setText(ZTLocalizedString(QStringLiteral("action_ok")));
}

void MVDevicePickerViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const QColor background = ZTColor::hexColorWithLight(0xFFFFFF, 0x111111);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    m_cancelButton->setImageBackgroundColor(background);
    m_tableView->setSolidBackgroundColor(background);
    m_tableView->setSelectionBackgroundColor(ZTColor::hexColorWithLight(0xDEDEDE, 0x303030));
}

void MVDevicePickerViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    // The buttons are 30 px tall with a 15 px margin below. For example, height 250 puts them at y
    // 205 and leaves the table 150 px from y 40.
    const int buttonTop = height() - 15 - 30;
    // The table fills what the bar and the buttons leave.
    m_tableView->setGeometry(0, kBarHeight, width(), std::max(0, buttonTop - 15 - kBarHeight));
    m_cancelButton->setGeometry(15, buttonTop, 135, 30);
    // Cancel is fixed at 135 px; confirm starts 10 px after it and stretches to 15 px from the
    // right edge.
    m_confirmButton->setGeometry(15 + 135 + 10, buttonTop, std::max(0, width() - 15 - (15 + 135 + 10)), 30);
}

void MVDevicePickerViewController::reloadData()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    m_devices = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    // m_reloading makes the selection callbacks fired by reloading and reselecting ignore
    // themselves, so they cannot overwrite m_selectedIDs midway.
    m_reloading = true;
    m_tableView->reloadData();
    // The selection stays with the servers chosen, wherever they now stand;
    // those that left the list leave the selection.
    KKIndexSet rows;
    QStringList kept;
    for (qsizetype row = 0; row < m_devices.size(); ++row) {
        if (m_selectedIDs.contains(m_devices.at(row)->hexID())) {
            rows.insert(int(row));
            kept << m_devices.at(row)->hexID();
        }
    }
    // Everything is deselected first, so rows at old positions do not stay selected after the list
    // shifts.
    m_tableView->deselectAll();
    if (!rows.empty())
        m_tableView->selectRows(rows);
    m_selectedIDs = kept;
    m_reloading = false;
    m_confirmButton->setEnabled(!m_selectedIDs.isEmpty());

    const QSize size = contentSizeForCount(m_devices.size());
    // Only a visible picker asks the sheet to resize; the panel sets the first size itself.
    if (isVisible() && contentSizeChanged)
        contentSizeChanged(size);
    for (const ZTDeviceModelPtr &device : std::as_const(m_devices))
        device->refreshInformationAndFaxSettings();
}

QList<ZTDeviceModelPtr> MVDevicePickerViewController::selectedDevices() const
{
    QList<ZTDeviceModelPtr> chosen;
    const auto rows = m_tableView->selectedRows();
    // With no selection set, the result is an empty list.
    if (!rows)
        return chosen;
    for (int row : *rows) {
        // Rows outside the current list are skipped.
        if (row >= 0 && row < m_devices.size())
            chosen << m_devices.at(row);
    }
    return chosen;
}

void MVDevicePickerViewController::selectionDidChange()
{
    // Skipped during reloadData, which sets the IDs itself.
    if (m_reloading)
        return;
    m_selectedIDs.clear();
    for (const ZTDeviceModelPtr &device : selectedDevices())
        m_selectedIDs << device->hexID();
    m_confirmButton->setEnabled(!m_selectedIDs.isEmpty());
}

void MVDevicePickerViewController::confirmButtonClick()
{
    // Also reached from the sheet's own yes answer, so with nothing selected it never finishes
    // with result 1.
    if (!m_confirmButton->isEnabled())
        return;
    finish(1, selectedDevices());
}

void MVDevicePickerViewController::cancelButtonClick()
{
    finish(0, {});
}

void MVDevicePickerViewController::finish(int result, const QList<ZTDeviceModelPtr> &devices)
{
    // The handler hears once, whatever closes the sheet.
    CompletionHandler handler = std::move(completionHandler);
    // Because the handler is moved out first, a second finish (from a button or from the sheet's
    // answer) calls nothing, but the sheet is still asked to close.
    completionHandler = nullptr;
    if (handler)
        handler(result, devices);
    if (closeSheet)
        closeSheet();
}

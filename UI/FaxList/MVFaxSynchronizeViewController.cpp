/*
 * Lists every server of the device manager in a table of fixed-height synchronisation rows. The
 * page keeps its own copy of the server list, and the table's data source reads that copy for its
 * row count and cells. `updateDeviceList` reloads the copy, sizes the page or its popover, and
 * reloads the table. The popover is made on first use: the page moves into it, and when it closes
 * the page is hidden and moved back to the widget that owned it before. The destructor tears down
 * the table first, then detaches the page from any popover before that popover goes.
 */
#include "FaxList/MVFaxSynchronizeViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "FaxList/MVFaxSynchronizeCell.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Table/KKSimpleTableView.h"
#include "Base/Cell/MVTableViewCell.h"



MVFaxSynchronizeViewController::MVFaxSynchronizeViewController(QWidget *parent) : MVBaseViewController(parent) {}

MVFaxSynchronizeViewController::~MVFaxSynchronizeViewController()
{
    // The table asks for its rows as it goes: while the list of servers is here.
    delete m_tableView;
    m_tableView = nullptr;
    if (!m_popover)
        return;
    // The page goes first, then its empty popover.
    disconnect(m_popover, nullptr, this, nullptr);
    // If the page still sits in the popover, it leaves it first, so deleting the popover cannot
    // also delete the page while it is being destroyed.
    if (parentWidget() == m_popover)
        setParent(nullptr);
    m_popover->performClose();
    if (m_popover)
        m_popover->deleteLater(); // never shown: no close deletes it
}

KKSimpleTableView *MVFaxSynchronizeViewController::tableView()
{
    if (!m_tableView) {
        m_tableView = KKMake<KKSimpleTableView>(this);
        m_tableView->setSeparatorStyle(2);
        m_tableView->setSeparatorInset(QMarginsF(15, 0, 15, 0));
        m_tableView->setAllowsSelection(false);
        m_tableView->setAllowsMultipleSelection(false);
        m_tableView->setInteriorBackgroundStyle(1);
        m_tableView->setSolidBackgroundColor(Qt::transparent);
        m_tableView->registerClass<MVFaxSynchronizeCell>(MVTableViewCell::identifierOf<MVFaxSynchronizeCell>());
        KKSimpleTableViewDataSource source;
        source.numberOfRowsInTableView = [this](KKSimpleTableView *) { return int(m_deviceList.size()); };
        source.cellForRow = [this](KKSimpleTableView *table, int row) -> QWidget * {
            auto *cell = MVTableViewCell::cellWithTableView<MVFaxSynchronizeCell>(table);
            // `QList::value` gives a null pointer for an out-of-range row, and `setDevice` handles
            // that by clearing the name.
            if (cell)
                cell->setDevice(m_deviceList.value(row));
            return cell;
        };
        m_tableView->setDataSource(this, source);
        KKSimpleTableViewDelegate delegate;
        // Every row is 65 points tall, the same height that `contentSize` multiplies by.
        delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(MVFaxSynchronizeCell::kRowHeight); };
        m_tableView->setDelegate(this, delegate);
    }
    return m_tableView;
}

ZTPopover *MVFaxSynchronizeViewController::popover()
{
    if (!m_popover) {
        // The popover closes on a click elsewhere and then goes; this page
        // stays for the next time, back with its owner.
        m_home = parentWidget();
        m_popover = new ZTPopover;
        m_popover->setContentViewController(this);
        // The destructor disconnects this connection before closing the popover.
        connect(m_popover, &ZTPopover::didClose, this, [this] {
            hide();
            setParent(m_home);
        });
    }
    return m_popover;
}

void MVFaxSynchronizeViewController::initSubviews()
{
    tableView();
}

void MVFaxSynchronizeViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { updateDeviceList(); });
}

void MVFaxSynchronizeViewController::didBuild()
{
    MVBaseViewController::didBuild();
    updateDeviceList();
}

void MVFaxSynchronizeViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    // The separator is grey at alpha int(76.5) = 76.
    if (m_tableView)
        m_tableView->setSeparatorColor(QColor(128, 128, 128, int(0.3 * 255)));
}

void MVFaxSynchronizeViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

void MVFaxSynchronizeViewController::updateDeviceList()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // Without a device manager, the list is empty and the content height is 0.
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    updateContentSize();
    tableView()->reloadData();
}

QSize MVFaxSynchronizeViewController::contentSize() const
{
    // For example, 3 servers give 280 x 195.
    return {kWidth, int(m_deviceList.size()) * MVFaxSynchronizeCell::kRowHeight};
}

void MVFaxSynchronizeViewController::updateContentSize()
{
    // Once a popover exists, it receives the size; before that, the page resizes itself.
    if (m_popover)
        m_popover->setContentSize(contentSize());
    else
        resize(contentSize());
}

void MVFaxSynchronizeViewController::popupInView(QWidget *view)
{
    ZTPopover *window = popover();
    updateContentSize();
    // With no view, the popover is anchored to an empty rectangle and no widget.
    window->showRelativeToRect(view ? view->rect() : QRect(), view, ZTPopover::BottomEdge);
}

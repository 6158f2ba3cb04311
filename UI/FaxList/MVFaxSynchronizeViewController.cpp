#include "FaxList/MVFaxSynchronizeViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "FaxList/MVFaxSynchronizeCell.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Table/KKSimpleTableView.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The popover window: a rounded panel that closes on a click elsewhere.
class SynchronizePopover : public QWidget
{
public:
    SynchronizePopover() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool light = KKIsLightAppearance();
        painter.setPen(QPen(light ? QColor(0, 0, 0, 40) : QColor(255, 255, 255, 40), 1));
        painter.setBrush(light ? QColor(0xF7, 0xF7, 0xF7) : QColor(0x2A, 0x2A, 0x2A));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

MVFaxSynchronizeViewController::MVFaxSynchronizeViewController(QWidget *parent) : MVBaseViewController(parent) {}

MVFaxSynchronizeViewController::~MVFaxSynchronizeViewController()
{
    if (m_popover && parentWidget() == m_popover) {
        setParent(nullptr); // the window goes, not this page twice
        m_popover->deleteLater();
    } else if (m_popover) {
        m_popover->deleteLater();
    }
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
        m_tableView->registerClass<MVFaxSynchronizeCell>(QStringLiteral("MVFaxSynchronizeCell"));
        KKSimpleTableViewDataSource source;
        source.numberOfRowsInTableView = [this](KKSimpleTableView *) { return int(m_deviceList.size()); };
        source.cellForRow = [this](KKSimpleTableView *table, int row) -> QWidget * {
            auto *cell = qobject_cast<MVFaxSynchronizeCell *>(
                table->dequeueReusableCellWithIdentifier(QStringLiteral("MVFaxSynchronizeCell")));
            if (cell)
                cell->setDevice(m_deviceList.value(row));
            return cell;
        };
        m_tableView->setDataSource(this, source);
        KKSimpleTableViewDelegate delegate;
        delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(MVFaxSynchronizeCell::kRowHeight); };
        m_tableView->setDelegate(this, delegate);
    }
    return m_tableView;
}

QWidget *MVFaxSynchronizeViewController::popover()
{
    if (!m_popover) {
        m_popover = new SynchronizePopover;
        m_popover->layout()->addWidget(this);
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
    if (m_tableView)
        m_tableView->setSeparatorColor(QColor(128, 128, 128, int(0.3 * 255)));
    if (m_popover)
        m_popover->update();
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
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    updateContentSize();
    tableView()->reloadData();
}

QSize MVFaxSynchronizeViewController::contentSize() const
{
    return {kWidth, int(m_deviceList.size()) * MVFaxSynchronizeCell::kRowHeight};
}

void MVFaxSynchronizeViewController::updateContentSize()
{
    setFixedSize(contentSize());
    if (m_popover)
        m_popover->adjustSize();
}

void MVFaxSynchronizeViewController::popupInView(QWidget *view)
{
    updateContentSize();
    QWidget *window = popover();
    window->adjustSize();
    QPoint anchor = view ? view->mapToGlobal(QPoint(view->width() / 2, view->height() + 4)) : QPoint();
    anchor.rx() -= window->width() / 2;
    window->move(anchor);
    window->show();
}

/*
 * Builds and runs the server filter's drop-down. It has a dimming layer over the whole page and a
 * rounded panel. The panel holds a table (row 0 for all servers, then one row per server from the
 * device manager's list) and an add-server button. The list reloads after the view is built and on
 * each device-manager list notification, and the panel is laid out from its length. show() and
 * hide() slide the panel in from and out to the left while fading the dimming layer, and
 * m_animated blocks a second slide until the first ends. updateSelecton() checks the manager's
 * current choice, and m_updatingSelection keeps that programmatic selection from acting in
 * didSelectRow().
 */
#include "FaxList/MVFaxDeviceToggleViewController.h"

#include "Animation/KKAnimations.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTRoundedFillView.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxDeviceToggleCell.h"
#include "FaxList/MVFaxDeviceToggleContol.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Table/KKSimpleTableView.h"

#include <QGraphicsDropShadowEffect>
#include <QScopeGuard>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVariantAnimation>

namespace {

// The panel's rounded, bordered table frame.
class TableFrame : public QWidget
{
public:
    using QWidget::QWidget;
    QColor border;
    QColor fill;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // Insetting by half a pixel puts the 1-pixel pen on pixel centres, so the whole border
        // stays inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

MVFaxDeviceToggleViewController::MVFaxDeviceToggleViewController(QWidget *parent) : MVBaseViewController(parent) {}

// One row more than servers, for the all-servers row: 3 servers give 4 × 50 = 200; from 7 servers
// on the height stays at 325 and the table scrolls.
int MVFaxDeviceToggleViewController::tableHeightForDeviceCount(int count)
{
    // Past six servers the table shows six and a half rows and scrolls.
    return count < 7 ? (count + 1) * kRowHeight : 325;
}

QSize MVFaxDeviceToggleViewController::panelSizeForDeviceCount(int count)
{
    // Table height plus 10 above it, 15 between table and button, the 36-high button and 10 below,
    // as layoutPanel() places them: 2 servers give a 150 table and a 300 × 221 panel.
    return QSize(kPanelWidth, 15 + tableHeightForDeviceCount(count) + 36 + 20);
}

KKSimpleTableView *MVFaxDeviceToggleViewController::tableView()
{
    // Made on the first call and reused; initSubviews() calls it so the table exists before any
    // layout or appearance update.
    if (m_tableView)
        return m_tableView;
    m_tableView = KKMake<KKSimpleTableView>(m_tableContainerView);
    m_tableView->setSeparatorStyle(2);
    m_tableView->setSeparatorInset(QMarginsF(36, 0, 20, 0));
    m_tableView->setAllowsSelection(true);
    m_tableView->setAllowsEmptySelection(false);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setInteriorBackgroundStyle(1);
    m_tableView->setSelectionStyle(2);
    m_tableView->setSelectedImage(QIcon(QStringLiteral(":/images/base_checkmark_on.svg")).pixmap(16, 16).toImage());
    // A transparent image as the unselected mark means unchecked rows draw nothing where the
    // checkmark goes.
    QImage none(16, 16, QImage::Format_ARGB32_Premultiplied);
    none.fill(Qt::transparent);
    m_tableView->setUnselectedImage(none);
    m_tableView->setCheckmarkSize(QSizeF(16, 16));
    m_tableView->setCheckmarkMargin(QMarginsF(10, 0, 0, 0));
    m_tableView->setSelectionBackgroundColor(Qt::transparent);
    m_tableView->setAlwaysEmphasizedSelectionBackground(true);
    m_tableView->setDrawSeparatorIgnoreSelected(true);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->registerClass<MVFaxDeviceToggleCell>(MVTableViewCell::identifierOf<MVFaxDeviceToggleCell>());
    KKSimpleTableViewDataSource source;
    // Row 0 is the all-servers row, so the table has one row more than the list and row r shows
    // m_deviceList[r - 1].
    source.numberOfRowsInTableView = [this](KKSimpleTableView *) { return int(m_deviceList.size()) + 1; };
    source.cellForRow = [this](KKSimpleTableView *table, int row) -> QWidget * {
        auto *cell = MVTableViewCell::cellWithTableView<MVFaxDeviceToggleCell>(table);
        if (cell)
            cell->setDevice(row == 0 ? nullptr : m_deviceList.value(row - 1));
        return cell;
    };
    m_tableView->setDataSource(this, source);
    KKSimpleTableViewDelegate delegate;
    delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(kRowHeight); };
    delegate.didSelectRow = [this](KKSimpleTableView *, int row) { didSelectRow(row); };
    m_tableView->setDelegate(this, delegate);
    return m_tableView;
}

void MVFaxDeviceToggleViewController::initSubviews()
{
    MVBaseViewController::initSubviews();
    m_backgroundView = new QWidget(this);
    m_backgroundView->setAutoFillBackground(true);
    QPalette dim = m_backgroundView->palette();
    // A black of alpha 13 over the page; its opacity effect starts at 0, so the layer stays
    // invisible until show() fades it in.
    dim.setColor(QPalette::Window, QColor(0, 0, 0, 13));
    m_backgroundView->setPalette(dim);
    auto *dimOpacity = new QGraphicsOpacityEffect(m_backgroundView);
    dimOpacity->setOpacity(0);
    m_backgroundView->setGraphicsEffect(dimOpacity);
    // A press on the dimming layer closes the drop-down.
    m_backgroundView->installEventFilter(this);

    // The sliding panel: a rounded card under the table and the add button, so
    // the list behind never shows through between them; its drop shadow lifts
    // it off the page. Clicks on it pass on as on any plain widget.
    auto *panel = KKMake<ZTRoundedFillView>(10, this);
    panel->setResponseMode(ZTView::ResponseDefault);
    m_containerView = panel;
    auto *shadow = new QGraphicsDropShadowEffect(m_containerView);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 3);
    m_containerView->setGraphicsEffect(shadow);
    m_tableContainerView = new TableFrame(m_containerView);
    // Builds the table inside the frame now, so updateAppearance() and layoutPanel() find
    // m_tableView set.
    tableView();
    m_addButton = new MVThemeButton(m_containerView);
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { addButtonClick(); });
    // The controller paints no background of its own; only the dimming layer and the panel draw
    // over the page.
    setAttribute(Qt::WA_NoSystemBackground);
    // Starts closed, through the base hide rather than the sliding hide().
    QWidget::hide();
}

void MVFaxDeviceToggleViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    // Each device-list change reloads the rows and resizes the panel for the new count.
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { updateDeviceList(); });
}

void MVFaxDeviceToggleViewController::didBuild()
{
    MVBaseViewController::didBuild();
    updateDeviceList();
}

void MVFaxDeviceToggleViewController::updateLocalizableStrings()
{
    MVBaseViewController::updateLocalizableStrings();
    if (m_addButton)
        m_addButton->setText(ZTLocalizedString("action_add_device"));
}

void MVFaxDeviceToggleViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    // Returns until initSubviews() has built the frame; the casts below rely on the frame being a
    // TableFrame and the panel's effect being the drop shadow set there.
    if (!m_tableContainerView)
        return;
    const bool light = KKIsLightAppearance();
    auto *frame = static_cast<TableFrame *>(m_tableContainerView);
    frame->border = ZTColorWithHex(light ? 0xDEDEDE : 0x303030);
    frame->fill = ZTColorWithHex(light ? 0xFFFFFF : 0x1E1E1E);
    frame->update();
    // The table's background takes the frame's fill, so it does not paint a second colour inside
    // the rounded frame.
    m_tableView->setSolidBackgroundColor(frame->fill);
    m_containerView->setAutoFillBackground(false);
    m_containerView->setFillColor(ZTColorWithHex(light ? 0xF4F4F6 : 0x2A2A2A));
    m_containerView->update();
    static_cast<QGraphicsDropShadowEffect *>(m_containerView->graphicsEffect())
        ->setColor(light ? QColor(0, 0, 0, 70) : QColor(0, 0, 0, 200));
}

bool MVFaxDeviceToggleViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only presses on the dimming layer close the drop-down; returning true stops further handling
    // of that press.
    if (watched == m_backgroundView && event->type() == QEvent::MouseButtonPress) {
        hide();
        return true;
    }
    return MVBaseViewController::eventFilter(watched, event);
}

void MVFaxDeviceToggleViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutPanel();
}

void MVFaxDeviceToggleViewController::layoutPanel()
{
    if (!m_containerView)
        return;
    m_backgroundView->setGeometry(rect());
    const QSize panel = panelSizeForDeviceCount(int(m_deviceList.size()));
    // While a slide runs the panel keeps its animated x, so a resize mid-slide does not make it
    // jump; otherwise it rests at 0.
    const int x = m_animated ? m_containerView->x() : 0;
    m_containerView->setGeometry(x, kPanelTop, panel.width(), panel.height());
    const int h = tableHeightForDeviceCount(int(m_deviceList.size()));
    m_tableContainerView->setGeometry(10, 10, panel.width() - 20, h);
    m_tableView->setGeometry(m_tableContainerView->rect());
    m_addButton->setGeometry(10, 10 + h + 15, panel.width() - 20, 36);
}

void MVFaxDeviceToggleViewController::updateDeviceList()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // With no device manager the list is emptied, leaving only the all-servers row.
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    if (m_tableView)
        m_tableView->reloadData();
    if (ZTFaxManager *faxes = ZTFaxManager::manager())
        faxes->synchronize(1);
    // Laid out last, so the panel and table heights follow the new count.
    layoutPanel();
}

void MVFaxDeviceToggleViewController::updateSelecton()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const bool all = manager && manager->isSelectedAll();
    int selectedIndex = -1;
    // The first server marked selected counts; -1 when none is.
    for (int i = 0; i < m_deviceList.size(); ++i) {
        if (m_deviceList.at(i)->isSelected()) {
            selectedIndex = i;
            break;
        }
    }
    const int current = m_tableView->selectedRow();
    // The flag stays set through selectRow(), so the didSelectRow() it triggers returns at once;
    // the scope guard clears it on every exit, early returns included.
    m_updatingSelection = true;
    const auto done = qScopeGuard([this] { m_updatingSelection = false; });
    // No reselection when the table already checks the right row, e.g. server index 2 selected and
    // row 3 checked. Otherwise all servers go to row 0, a selected server to its index plus 1, and
    // with neither, row 1.
    if (current >= 0) {
        if (all && current == 0)
            return;
        if (!all && selectedIndex >= 0 && current == selectedIndex + 1)
            return;
    }
    m_tableView->selectRow(all ? 0 : selectedIndex >= 0 ? selectedIndex + 1 : 1);
}

void MVFaxDeviceToggleViewController::didSelectRow(int row)
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // Ignores selection while closed or while updateSelecton() sets the row, so only a user's pick
    // changes the manager.
    if (!manager || isHidden() || m_updatingSelection)
        return;
    const bool all = manager->isSelectedAll();
    int selectedIndex = -1;
    for (int i = 0; i < m_deviceList.size(); ++i) {
        if (m_deviceList.at(i)->isSelected()) {
            selectedIndex = i;
            break;
        }
    }
    if ((all && row == 0) || (!all && selectedIndex == row - 1))
        return; // the current choice: the list stays open
    // A row past the list gives a null device and ends here without closing.
    if (row == 0)
        manager->selectAllDevice();
    else if (const ZTDeviceModelPtr device = m_deviceList.value(row - 1))
        manager->selectDevice(device);
    else
        return;
    if (ZTFaxManager *faxes = ZTFaxManager::manager())
        faxes->synchronize(1);
    hide();
}

void MVFaxDeviceToggleViewController::addButtonClick()
{
    // Whoever observes this notification opens the add-device window; the drop-down closes either
    // way.
    ZTObject::postNotificationName(kZTShowAddDeviceWindowNotification);
    hide();
}

void MVFaxDeviceToggleViewController::slidePanel(int fromX, int toX, double dimTo, std::function<void()> done)
{
    auto *dim = static_cast<QGraphicsOpacityEffect *>(m_backgroundView->graphicsEffect());
    // The panel jumps to the start position first, so each slide starts from where the caller
    // says, whatever the last one left.
    m_containerView->move(fromX, m_containerView->y());
    // With animations off the end state is set at once and done runs synchronously, so m_animated
    // is already cleared when slidePanel returns.
    if (!KKAnimations::enabled()) {
        m_containerView->move(toX, m_containerView->y());
        dim->setOpacity(dimTo);
        done();
        return;
    }
    auto *slide = new QPropertyAnimation(m_containerView, "pos", this);
    slide->setDuration(KKAnimations::duration(300));
    slide->setEndValue(QPoint(toX, m_containerView->y()));
    // The fade has no start value, so it runs from the layer's current opacity to dimTo, over the
    // same duration as the slide.
    auto *fade = new QPropertyAnimation(dim, "opacity", this);
    fade->setDuration(KKAnimations::duration(300));
    fade->setEndValue(dimTo);
    // Only the slide's end calls done; both animations delete themselves when they stop.
    connect(slide, &QPropertyAnimation::finished, this, std::move(done));
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void MVFaxDeviceToggleViewController::show()
{
    // Does nothing while a slide, in or out, is running.
    if (m_animated)
        return;
    m_animated = true;
    QWidget::show();
    raise();
    // Layout and check are brought up to date before the panel moves from fully off the left edge
    // to x 0 while the dim fades to full.
    layoutPanel();
    updateSelecton();
    slidePanel(-m_containerView->width(), 0, 1.0, [this] { m_animated = false; });
}

void MVFaxDeviceToggleViewController::hide()
{
    // Ignored while any slide runs, the opening one included, or when already closed.
    if (m_animated || isHidden())
        return;
    m_animated = true;
    slidePanel(m_containerView->x(), -m_containerView->width(), 0.0, [this] {
        m_animated = false;
        // The widget hides only once the panel is off-screen and the dim has reached 0, so the
        // slide stays visible.
        QWidget::hide();
    });
}

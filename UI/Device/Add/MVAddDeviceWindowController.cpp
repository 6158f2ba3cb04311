/*
 * Runs the add-device window: a toolbar with buy, find/assign switch and refresh sits over two
 * pages, MVFindDeviceViewController and MVAssignDeviceViewController, which share one rectangle
 * with only one visible at a time. Discovery in ZTDeviceManager is switched on whenever the window
 * is shown or activated. stopDiscovery switches it off on close, on a hide made by the program and
 * on destruction. Closing empties the manager's found list and hides the window instead of
 * destroying it, so both pages keep their state. initSubviews must run before
 * updateLocalizableStrings and updateAppearance, which use the widgets it creates without
 * checking.
 */
#include "Device/Add/MVAddDeviceWindowController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVButton.h"
#include "Base/Button/MVToolbarButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTColorFunctions.h"
#include "Device/Add/MVAssignDeviceViewController.h"
#include "Device/Add/MVFindDeviceViewController.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Table/KKSimpleTableView.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHideEvent>
#include <QIcon>

namespace {

// Centred in the toolbar: at the default 600 px width it starts at x = (600 - 280) / 2 = 160.
constexpr int kSegmentedWidth = 280; // room for both labels in the UI font

} // namespace

MVAddDeviceWindowController::MVAddDeviceWindowController(QWidget *parent)
    : ZTWindowController(parent)
{
}

MVAddDeviceWindowController::~MVAddDeviceWindowController()
{
    // The window can be destroyed while it is still shown, so discovery is turned off here as
    // well.
    stopDiscovery();
}

void MVAddDeviceWindowController::stopDiscovery()
{
    // Without a manager there is nothing to switch off, and the null pointer is never used.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceEnabled(false);
}

void MVAddDeviceWindowController::initSubviews()
{
    ZTWindowController::initSubviews();
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);

    QWidget *content = view();
    content->setAutoFillBackground(true);
    // Both pages are children of the content view and get the same geometry; the assign page
    // starts hidden to match segment 0, selected below.
    m_findDeviceViewController = KKMake<MVFindDeviceViewController>(content);
    m_assignDeviceViewController = KKMake<MVAssignDeviceViewController>(content);
    m_assignDeviceViewController->hide();
    // The find page's link to the assign page goes through the same switch as the segmented
    // control.
    connect(m_findDeviceViewController->useAssignButton(), &QAbstractButton::clicked, this,
            [this] { useAssignButtonClick(); });

    m_toolbar = new QWidget(content);
    m_toolbar->setAutoFillBackground(true);
    m_separatorView = new QWidget(m_toolbar);
    m_separatorView->setAutoFillBackground(true);
    m_buyButton = new MVToolbarButton(m_toolbar);
    m_buyButton->setImage(QIcon(QStringLiteral(":/images/device_shopping_cart.svg")), QSize(20, 20));
    connect(m_buyButton, &QAbstractButton::clicked, this, [this] { buyButtonClick(); });
    m_segmentedControl = KKMake<ZTSegmentedControl>(m_toolbar);
    // Labels start empty and get their text in updateLocalizableStrings, so the control has its
    // two segments before any text exists.
    m_segmentedControl->setLabels({QString(), QString()}, ZTSegmentedControl::SelectOne, ZTColor::hexColor(0xCC0072));
    m_segmentedControl->setSelectedSegment(0);
    connect(m_segmentedControl, &ZTSegmentedControl::actionTriggered, this, [this] { segmentedControlClick(); });
    m_refreshButton = new MVToolbarButton(m_toolbar);
    m_refreshButton->setImage(QIcon(QStringLiteral(":/images/base_refresh.svg")), QSize(20, 20));
    connect(m_refreshButton, &QAbstractButton::clicked, this, [this] { refreshButtonClick(); });
}

void MVAddDeviceWindowController::updateLocalizableStrings()
{
    setWindowTitle(ZTLocalizedString(QStringLiteral("action_add_device")));
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("action_find")), 0);
    m_segmentedControl->setLabel(ZTLocalizedString(QStringLiteral("action_assign")), 1);
    m_buyButton->setToolTip(ZTLocalizedString(QStringLiteral("action_buy_device")));
    m_refreshButton->setToolTip(ZTLocalizedString(QStringLiteral("action_refresh")));
}

void MVAddDeviceWindowController::updateAppearance()
{
    // Sets the Window palette role, which the widgets paint because initSubviews set
    // autoFillBackground on them; hexColorWithLight gets both a light and a dark value.
    auto fill = [](QWidget *widget, quint64 light, quint64 dark) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, ZTColor::hexColorWithLight(light, dark));
        widget->setPalette(palette);
    };
    fill(view(), 0xF7F7F7, 0x111111);
    fill(m_toolbar, 0xF7F7F7, 0x111111);
    fill(m_separatorView, 0xE0E0E0, 0x1D1D1D);
    // The segmented style is rebuilt for the current appearance each time, then the same tint
    // 0xCC0072 is applied again.
    if (KKIsLightAppearance())
        m_segmentedControl->setUpLightModeStyleWithTintColor(ZTColor::hexColor(0xCC0072));
    else
        m_segmentedControl->setUpDarkModeStyleWithTintColor(ZTColor::hexColor(0xCC0072));
    m_segmentedControl->setTintColor(ZTColor::hexColor(0xCC0072));
}

void MVAddDeviceWindowController::layoutPages()
{
    ZTWindowController::layoutPages();
    // Returns early until initSubviews has created the widgets.
    if (!m_toolbar)
        return;
    const QRect area = view()->rect();
    m_toolbar->setGeometry(0, 0, area.width(), kToolbarHeight);
    m_separatorView->setGeometry(0, kToolbarHeight - 1, area.width(), 1);
    // Toolbar items are 24 px tall and vertically centred at (40 - 24) / 2 = 8 px; the buy button
    // sits 20 px from the left and the refresh button 20 px from the right, at x = 600 - 44 = 556
    // at the default width.
    m_buyButton->setGeometry(20, (kToolbarHeight - 24) / 2, 24, 24);
    m_segmentedControl->setGeometry((area.width() - kSegmentedWidth) / 2, (kToolbarHeight - 24) / 2, kSegmentedWidth,
                                    24);
    m_refreshButton->setGeometry(area.width() - 20 - 24, (kToolbarHeight - 24) / 2, 24, 24);
    // Both pages fill everything below the bar, 600 × 380 at the default size; std::max keeps the
    // height at zero, not negative, when the view is shorter than the bar.
    const QRect page(0, kToolbarHeight, area.width(), std::max(0, area.height() - kToolbarHeight));
    m_findDeviceViewController->setGeometry(page);
    m_assignDeviceViewController->setGeometry(page);
}

void MVAddDeviceWindowController::segmentedControlClick()
{
    // Segment 0 shows the find page and the refresh button, segment 1 the assign page; refresh
    // only matters for discovery.
    const int segment = m_segmentedControl->selectedSegment();
    m_findDeviceViewController->setVisible(segment == 0);
    m_refreshButton->setVisible(segment == 0);
    m_assignDeviceViewController->setVisible(segment == 1);
}

void MVAddDeviceWindowController::useAssignButtonClick()
{
    m_segmentedControl->setSelectedSegment(1);
    // Calls segmentedControlClick itself so the pages follow the new selection.
    segmentedControlClick();
}

void MVAddDeviceWindowController::refreshButtonClick()
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    if (!manager)
        return;
    // Starting over drops the records too: a flood must not keep the cap full.
    manager->refreshFoundDevices();
    // The table is reloaded at once so the emptied list shows straight away.
    m_findDeviceViewController->tableView()->reloadData();
}

void MVAddDeviceWindowController::buyButtonClick()
{
    QDesktopServices::openUrl(ZTHelper::buyWebpageURL());
}

void MVAddDeviceWindowController::windowDidBecomeMain()
{
    // Runs on every show and every activation, so discovery starts again after the window was
    // hidden and brought back.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->setFindDeviceEnabled(true);
}

bool MVAddDeviceWindowController::windowShouldClose()
{
    // Closing only hides: the window, its pages and their state stay for the
    // next request. Discovery stops with it.
    if (const ZTDeviceManagerPtr manager = ZTDeviceManager::manager())
        manager->foundDevicesList().clear();
    stopDiscovery();
    hidden();
    // false tells the base class not to close; hidden() has already taken the window off screen.
    return false;
}

void MVAddDeviceWindowController::changeEvent(QEvent *event)
{
    ZTWindowController::changeEvent(event);
    // Only gaining activation counts; losing it to another window leaves discovery running.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowDidBecomeMain();
}

void MVAddDeviceWindowController::showEvent(QShowEvent *event)
{
    ZTWindowController::showEvent(event);
    windowDidBecomeMain();
}

void MVAddDeviceWindowController::hideEvent(QHideEvent *event)
{
    ZTWindowController::hideEvent(event);
    // However the window goes (close button, a finished add, the shell), no
    // broadcasts go on for it; minimising is not going.
    if (!event->spontaneous())
        stopDiscovery();
}

void MVAddDeviceWindowController::mousePressEvent(QMouseEvent *event)
{
    // A click on the background ends any editing.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    // The press still reaches the base class after focus has been cleared.
    ZTWindowController::mousePressEvent(event);
}

/*
 * Builds and runs a three-box fax page: the segmented control picks a box through setVisual, which
 * also shows the refresh button only for the inbox and the clear button only for the recycle bin.
 * Notifications from the device manager, the rows and desktop notices arrive through
 * setUpObserveNotifications and are handled here or by the MVFaxPageActions instance, whose show,
 * hide and distribute hooks reach the viewer and distributeFax. The viewer's show and hide and its
 * left pane's resizes come back through eventFilter into layoutPage, so the boxes narrow beside
 * it. setUpUI must run first; layoutPage returns early until the viewer exists.
 */
#include "FaxPage/ZTFaxViewController.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Alert/ZTSelectorAlert.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Empty/ZTEmptyView.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTView.h"
#include "Base/ZTViewButton.h"
#include "Device/ZTDeviceSelector.h"
#include "FaxList/ZTDeletedView.h"
#include "FaxList/ZTInboxView.h"
#include "FaxList/ZTOlderFaxNotifications.h"
#include "FaxList/ZTOutboxView.h"
#include "FaxPage/MVFaxPageActions.h"
#include "FaxViewer/ZTFaxViewerViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Network/Admin/ZTDeviceUserSession.h"
#include "Network/Fax/ZTFaxDistributeSession.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QEvent>
#include <QIcon>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {

// Icon names in segment order, so index 0, 1 and 2 match Inbox, Outbox and Deleted;
// setUpSegmentImages builds one segment per entry.
const QStringList kFaxSegmentImages = {QStringLiteral("fax_inbox"), QStringLiteral("fax_outbox"),
                                    QStringLiteral("fax_deleted")};
constexpr quint64 kTint = ZTColor::kOlderTint;

// Loads the SVG named name from the Qt resource folder images.
QIcon icon(const QString &name)
{
    return QIcon(QStringLiteral(":/images/%1.svg").arg(name));
}

QIcon tintedIcon(const QString &name, const QColor &tint)
{
    return QIcon(QPixmap::fromImage(ZTImage::imageNamed(name, tint).image()));
}

} // namespace

ZTFaxViewController::ZTFaxViewController(QWidget *parent) : ZTViewController(parent) {}

// Any value other than the three boxes returns nullptr, which is why the multi-select observers
// test the result.
ZTFaxBoxView *ZTFaxViewController::boxAt(unsigned visual) const
{
    switch (visual) {
    case Inbox:
        return m_inboxView;
    case Outbox:
        return m_outboxView;
    case Deleted:
        return m_deletedView;
    default:
        return nullptr;
    }
}

void ZTFaxViewController::setUpUI()
{
    setAutoFillBackground(true);
    m_topBarView = KKMake<ZTView>(this);
    m_faxBoxBGView = KKMake<ZTView>(this);
    m_faxBoxBGView->setResponseMode(ZTView::ResponseDefault);

    m_noDeviceView = KKMake<ZTEmptyView>(this);
    m_noDeviceView->emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_task")));
    m_noDeviceView->hide();

    m_deviceSelector = KKMake<ZTDeviceSelector>(m_topBarView);
    m_deviceSelector->reloadData();

    m_faxViewSelector = KKMake<ZTSegmentedControl>(m_topBarView);
    // Images go in before the first selection; setUpSegmentImages keeps whatever segment is
    // already chosen, and here none is yet.
    setUpSegmentImages(true);
    m_faxViewSelector->setSelectedSegment(0);
    connect(m_faxViewSelector, &ZTSegmentedControl::actionTriggered, this, [this] { segmentedControlValueChanged(); });

    m_refreshButton = new QToolButton(m_topBarView);
    m_refreshButton->setAutoRaise(true);
    m_refreshButton->setIcon(icon(QStringLiteral("base_refresh")));
    m_refreshButton->setIconSize(QSize(18, 18));
    m_refreshButton->setFocusPolicy(Qt::NoFocus);
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    connect(m_refreshButton, &QToolButton::clicked, this, [this] { refreshButtonClicked(); });

    m_clearButton = new ZTButton(m_topBarView);
    // Only the hover and pressed colours are fixed here; the normal title and border colours
    // depend on the theme and are set in applyColors.
    m_clearButton->setTitleColor(Qt::white, ZTButtonStateHover);
    m_clearButton->setTitleColor(Qt::white, ZTButtonStatePressed);
    m_clearButton->setBorderColor(ZTColorWithHex(0xFB403E), ZTButtonStateHover);
    m_clearButton->setBorderColor(ZTColorWithHex(0xFB403E), ZTButtonStatePressed);
    m_clearButton->setBackgroundColor(Qt::transparent, ZTButtonStateNormal);
    m_clearButton->setBackgroundColor(ZTColorWithHex(0xFB403E), ZTButtonStateHover);
    m_clearButton->setBackgroundColor(ZTColorWithHex(0xFB403E), ZTButtonStatePressed);
    m_clearButton->setBorderWidth(1);
    m_clearButton->setCornerRadius(5);
    m_clearButton->setCursor(Qt::PointingHandCursor);
    connect(m_clearButton, &QAbstractButton::clicked, this, [this] { clearButtonClicked(); });
    m_clearButton->hide();

    // Later siblings stack above earlier ones, so the inbox ends on top, though setVisual leaves
    // only one box visible.
    m_deletedView = KKMake<ZTDeletedView>(m_faxBoxBGView);
    m_outboxView = KKMake<ZTOutboxView>(m_faxBoxBGView);
    m_inboxView = KKMake<ZTInboxView>(m_faxBoxBGView);
    for (ZTFaxBoxView *box : {static_cast<ZTFaxBoxView *>(m_deletedView), static_cast<ZTFaxBoxView *>(m_outboxView),
                              static_cast<ZTFaxBoxView *>(m_inboxView)})
        box->setHasContent(false);
    // setVisual uses all three boxes and both buttons, so it runs only after they exist.
    setVisual(Inbox);

    m_faxViewer = KKMake<ZTFaxViewerViewController>(this);
    m_faxViewer->hide();
    // The boxes narrow to the viewer's left pane while it shows (see layoutPage).
    m_faxViewer->installEventFilter(this);
    // The boxes' width follows this pane's width, so its resizes must relayout the page.
    m_faxViewer->leftView()->installEventFilter(this);
    const QPointer<ZTFaxViewerViewController> viewer(m_faxViewer);
    MVFaxPageActions::Viewer hooks;
    hooks.show = [viewer](const ZTFaxModelPtr &fax, int page) {
        if (viewer) {
            viewer->raise();
            viewer->showFax(fax, page);
        }
    };
    hooks.hide = [viewer] {
        if (viewer && viewer->isShown())
            viewer->hidden();
    };
    // distributeFax is reached through a QPointer to the page, so a request arriving after the
    // page is destroyed is dropped.
    const QPointer<ZTFaxViewController> self(this);
    hooks.distribute = [self](const ZTFaxModelPtr &fax) {
        if (self)
            self->distributeFax(fax);
    };
    m_actions = new MVFaxPageActions(
        this, std::move(hooks), {ZTFaxManager::ListInbox, ZTFaxManager::ListOutbox, ZTFaxManager::ListDeleted});
    // The first layout that does anything: layoutPage skips until the viewer exists.
    layoutPage();
}

void ZTFaxViewController::distributeFax(const ZTFaxModelPtr &fax)
{
    // A null fax or one with no server gets the same connection-failed alert and no selector.
    const ZTDeviceModelPtr device = fax ? fax->device() : nullptr;
    if (!device) {
        ZTAskAlert::presentToWindowWithTitle(window(), ZTLocalizedString(QStringLiteral("tips_connect_server_failed")));
        return;
    }
    // The alert opens empty and loading while the server lists its users;
    // OK keeps it open and loading while the server hands the fax on.
    const auto alert = std::make_shared<QPointer<ZTSelectorAlert>>();
    const QPointer<ZTFaxViewController> self(this);
    // On any failure the alert closes without animation, and the message is shown only if the page
    // still exists.
    const auto fail = [self, alert](const QString &message) {
        if (*alert)
            (*alert)->dismissWithAnimation(false);
        if (self)
            ZTAskAlert::presentToWindowWithTitle(self->window(), message);
    };
    *alert = ZTSelectorAlert::showAtWindow(
        window(), QStringLiteral("action_distribute"), false, {},
        [alert, fax, fail](bool ok, const QList<ZTSAAction> &selected, const QString &, int) {
            // The callback's result is whether the alert closes: cancelling closes it, while OK
            // returns false below so it stays open while the fax is handed on.
            if (!ok)
                return true;
            // The chosen actions' titles are the user names the server listed.
            QStringList users;
            for (const ZTSAAction &action : selected)
                users.append(action.title);
            if (*alert)
                (*alert)->setIsLoading(true);
            // Success closes the alert with animation; an error closes it through fail and shows
            // the server's message.
            ZTFaxDistributeSession::distributeFax(
                fax->taskID(), users, fax->deviceHexID(),
                [alert] {
                    if (*alert)
                        (*alert)->dismissWithAnimation(true);
                },
                [fail](int, const QString &message) { fail(message); });
            return false;
        });
    // If no alert opened, no users are requested.
    if (!*alert)
        return;
    (*alert)->setIsLoading(true);
    // The alert loads until the names arrive; it then stops loading and lists them, or fails with
    // the server's message.
    ZTDeviceUserSession::getUserNamesFromDevice(
        device,
        [alert](const QStringList &names) {
            if (!*alert)
                return;
            (*alert)->setIsLoading(false);
            (*alert)->setActionTitles(names);
        },
        [fail](int, const QString &message) { fail(message); });
}

void ZTFaxViewController::setUpObserveNotifications()
{
    // Changing the server selection reloads all three lists.
    ZTObject::observeNotification(this, kZTDeviceManagerSelectionStatusChangedNotification, [](const ZTNotification &) {
        if (ZTFaxManager *manager = ZTFaxManager::manager())
            manager->reloadFaxs(ZTFaxManager::ListInbox | ZTFaxManager::ListOutbox | ZTFaxManager::ListDeleted);
    });
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { deviceManagerDeviceListUpdated(); });
    ZTObject::observeNotification(this, QStringLiteral("kZTDisplayInboxNotification"),
                                  [this](const ZTNotification &) { displayInbox(); });
    ZTObject::observeNotification(this, QStringLiteral("kZTDisplayOutboxNotification"),
                                  [this](const ZTNotification &) { displayOutbox(); });
    // Registers one observer per box; visual is captured by value, so each observer turns on
    // multi-select for its own box.
    const auto enterSelecting = [this](const QString &name, unsigned visual) {
        ZTObject::observeNotification(this, name, [this, visual](const ZTNotification &) {
            if (ZTFaxBoxView *box = boxAt(visual))
                box->setSelecting(true);
        });
    };
    enterSelecting(kZTInboxMultipleSelectionNotification, Inbox);
    enterSelecting(kZTOutboxMultipleSelectionNotification, Outbox);
    enterSelecting(kZTDeletedMultipleSelectionNotification, Deleted);
    ZTObject::observeNotification(this, kZTRestoreFaxNotification,
                                  [this](const ZTNotification &n) { restoreFax(n.object.value<ZTFaxModelPtr>()); });
    ZTObject::observeNotification(this, kZTShowFaxNotificationAlert,
                                  [this](const ZTNotification &n) { showFaxNotification(n.object); });
    ZTObject::observeNotification(this, kZTClickedNotification,
                                  [this](const ZTNotification &n) { clickedFaxNotification(n.object.toMap()); });
    // The shared actions' observers are registered after the page's own.
    m_actions->observeViewRequests();
    m_actions->observeFaxActions();
}

void ZTFaxViewController::didBuild()
{
    ZTViewController::didBuild();
    // The lists load at start.
    if (ZTFaxManager *manager = ZTFaxManager::manager())
        manager->reloadFaxs(ZTFaxManager::ListInbox | ZTFaxManager::ListOutbox | ZTFaxManager::ListDeleted);
    // Applies the server or empty state once at start, before any list-update notification
    // arrives.
    deviceManagerDeviceListUpdated();
}

void ZTFaxViewController::setUpSegmentImages(bool light)
{
    // Light: the pictures in the switch's blue; the chosen one white on blue.
    // Dark: white on the switch's grey, where the drawn grey could not be seen.
    QList<QIcon> images;
    QList<QIcon> filled;
    for (const QString &name : kFaxSegmentImages) {
        images << tintedIcon(name, light ? ZTColorWithHex(kTint) : QColor(Qt::white));
        filled << tintedIcon(name, Qt::white);
    }
    // The selection is read before setImages and set again afterwards; a negative value, meaning
    // none is chosen, is left alone.
    const int selected = m_faxViewSelector->selectedSegment();
    m_faxViewSelector->setImages(images, filled, ZTSegmentedControl::SelectOne, ZTColorWithHex(kTint));
    if (selected >= 0)
        m_faxViewSelector->setSelectedSegment(selected);
    m_faxViewSelector->setTooltipsWithLocalizableKeys(
        {QStringLiteral("text_inbox"), QStringLiteral("text_outbox"), QStringLiteral("text_deletebox")});
}

void ZTFaxViewController::setUpLocalizableStrings()
{
    m_faxViewSelector->setTooltipsWithLocalizableKeys(
        {QStringLiteral("text_inbox"), QStringLiteral("text_outbox"), QStringLiteral("text_deletebox")});
    m_clearButton->setTitle(ZTLocalizedString(QStringLiteral("text_clear")), ZTButtonStateNormal);
    m_refreshButton->setToolTip(ZTLocalizedString(QStringLiteral("action_refresh")));
    m_noDeviceView->emptyLabel()->setText(ZTLocalizedString(QStringLiteral("text_no_device_connected")));
    layoutPage();
}

void ZTFaxViewController::applyColors(bool light)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, light ? ZTColorWithHex(0xECEDF0) : QColor(Qt::black));
    setPalette(palette);
    const QColor area = light ? QColor(Qt::white) : ZTColorWithHex(0x353535);
    m_topBarView->setBackgroundColor(area);
    m_faxBoxBGView->setBackgroundColor(area);
    m_noDeviceView->setBackgroundColor(area);
    // Re-tints the segment pictures for the theme while keeping the chosen segment.
    setUpSegmentImages(light);
    if (light)
        m_faxViewSelector->setUpLightModeStyleWithTintColor(ZTColorWithHex(kTint));
    else
        m_faxViewSelector->setUpDarkModeStyle();
    // Only the normal state changes with the theme; hover and pressed keep the colours set in
    // setUpUI.
    const QColor normal = light ? QColor(Qt::gray) : QColor(Qt::lightGray);
    m_clearButton->setTitleColor(normal, ZTButtonStateNormal);
    m_clearButton->setBorderColor(normal, ZTButtonStateNormal);
}

void ZTFaxViewController::setUpAppearanceLightMode()
{
    applyColors(true);
}

void ZTFaxViewController::setUpAppearanceDarkMode()
{
    applyColors(false);
}

void ZTFaxViewController::resizeEvent(QResizeEvent *event)
{
    ZTViewController::resizeEvent(event);
    layoutPage();
}

void ZTFaxViewController::layoutPage()
{
    // Called from resizeEvent and setUpLocalizableStrings, which may come before setUpUI has built
    // the views; the viewer is created after every view used here.
    if (!m_faxViewer)
        return;
    const int W = width();
    const int H = height();
    m_topBarView->setGeometry(0, 0, W, kTopBarHeight);
    // With a 50-point bar the centre is 25, so the 25-point controls start at y 13; for a width of
    // 1000 the 300-wide switch starts at x 350.
    const int centre = kTopBarHeight / 2;
    const QSize selector = m_deviceSelector->sizeHint();
    m_deviceSelector->setGeometry(15, centre - selector.height() / 2, selector.width(), selector.height());
    m_faxViewSelector->setGeometry((W - 300) / 2, centre - 12, 300, 25);
    // Both buttons end 20 points from the right edge and overlap, the clear button starting at W -
    // 90; setVisual never shows both.
    m_refreshButton->setGeometry(W - 20 - 25, centre - 12, 25, 25);
    m_clearButton->setGeometry(W - 20 - 70, centre - 12, 70, 25);
    // A one-point gap in the page's colour divides the bar from the boxes.
    const QRect area(0, kTopBarHeight + 1, W, std::max(0, H - kTopBarHeight - 1));
    m_faxBoxBGView->setGeometry(area);
    m_noDeviceView->setGeometry(area);
    // Beside the viewer the boxes take only its left pane, so their rows end
    // there whole rather than under the viewer's edge.
    QRect boxes = m_faxBoxBGView->rect();
    // While the viewer shows, the boxes take its left pane's width, clamped to the area: a
    // 400-wide pane in a 1000-wide area gives 400-wide boxes.
    if (!m_faxViewer->isHidden())
        boxes.setWidth(std::clamp(m_faxViewer->leftView()->width(), 0, boxes.width()));
    for (ZTFaxBoxView *box : {boxAt(Inbox), boxAt(Outbox), boxAt(Deleted)})
        box->setGeometry(boxes);
    // The viewer covers the whole page, top bar included, and is sized this way whether shown or
    // not.
    m_faxViewer->setGeometry(rect());
}

bool ZTFaxViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only viewer show and hide and left-pane resize trigger a layout; every event still goes on
    // to the base filter, so nothing is swallowed here.
    const bool viewer = m_faxViewer && watched == m_faxViewer
                        && (event->type() == QEvent::Show || event->type() == QEvent::Hide);
    const bool pane = m_faxViewer && watched == m_faxViewer->leftView() && event->type() == QEvent::Resize;
    if (viewer || pane)
        layoutPage();
    return ZTViewController::eventFilter(watched, event);
}

void ZTFaxViewController::setVisual(unsigned visual)
{
    // Shows exactly one box for 0, 1 or 2; any other value hides every box and both buttons.
    m_visual = visual;
    m_inboxView->setVisible(visual == Inbox);
    m_refreshButton->setVisible(visual == Inbox);
    m_outboxView->setVisible(visual == Outbox);
    m_deletedView->setVisible(visual == Deleted);
    m_clearButton->setVisible(visual == Deleted);
}

void ZTFaxViewController::segmentedControlValueChanged()
{
    // A negative segment means none is chosen and leaves the box as it is.
    const int segment = m_faxViewSelector->selectedSegment();
    if (segment >= 0)
        setVisual(unsigned(segment));
}

void ZTFaxViewController::refreshButtonClicked()
{
    // Only the inbox has a refresh action; the button is shown for no other box.
    m_inboxView->refresh();
}

void ZTFaxViewController::clearButtonClicked()
{
    ZTObject::postNotificationName(kZTClearDeletedFaxesNotification);
}

void ZTFaxViewController::deviceManagerDeviceListUpdated()
{
    // A missing device manager counts the same as an empty server list.
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const bool hasDevices = manager && !manager->devicesList().isEmpty();
    m_noDeviceView->setHasContent(hasDevices);
    m_noDeviceView->setVisible(!hasDevices);
    m_faxViewSelector->setVisible(hasDevices);
    m_faxBoxBGView->setVisible(hasDevices);
    // The buttons follow both the server state and the shown box, so neither appears in the empty
    // state.
    m_refreshButton->setVisible(hasDevices && m_visual == Inbox);
    m_clearButton->setVisible(hasDevices && m_visual == Deleted);
}

void ZTFaxViewController::displayInbox()
{
    // Selects the segment and the box separately: setting the segment here does not go through
    // segmentedControlValueChanged.
    m_faxViewSelector->setSelectedSegment(Inbox);
    setVisual(Inbox);
    if (const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager())
        manager->synchronize(0);
    window()->activateWindow();
}

void ZTFaxViewController::displayOutbox()
{
    m_faxViewSelector->setSelectedSegment(Outbox);
    setVisual(Outbox);
    window()->activateWindow();
}

void ZTFaxViewController::restoreFax(const ZTFaxModelPtr &fax)
{
    // Only faxes already marked deleted are restored; null faxes are ignored.
    if (fax && fax->isDeleted())
        ZTFaxStateChanges::restore(fax);
}

bool ZTFaxViewController::isMainWindow() const
{
    // The replacement set by setIsMainWindow wins; otherwise the page's window must be the active
    // one.
    if (m_isMainWindow)
        return m_isMainWindow();
    return window()->isActiveWindow();
}

void ZTFaxViewController::showFaxNotification(const QVariant &object)
{
    // Read once before the call and captured by reference; the predicate maps the inbox list to
    // Inbox and any other list to Outbox, and is true only when the window is main and that box is
    // shown.
    const bool main = isMainWindow();
    MVFaxPageActions::showFaxNotice(object, [&](quint64 listType) {
        const unsigned shown = listType == ZTFaxManager::ListInbox ? Inbox : Outbox;
        return main && m_visual == shown;
    });
}

void ZTFaxViewController::clickedFaxNotification(const QVariantMap &userInfo)
{
    // A notice with no usable target changes nothing.
    const auto target = MVFaxPageActions::noticeTarget(userInfo);
    if (!target)
        return;
    // Any target that is not in the inbox is looked up in the outbox.
    const unsigned list = target->inbox ? Inbox : Outbox;
    m_faxViewSelector->setSelectedSegment(list);
    setVisual(list);
    if (target->inbox)
        m_inboxView->scrollToFaxID(target->faxID);
    else
        m_outboxView->scrollToFaxID(target->faxID);
    // The window is raised only when it is not already the main one.
    if (!isMainWindow())
        MVFaxPageActions::bringToFront(window());
}

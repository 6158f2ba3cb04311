/*
 * Runs the fax page: an empty state with an add-device button when no device exists, otherwise a
 * toolbar over three lists (inbox, outbox, recycle bin) switched by a segmented control, a split
 * viewer that slides over the page and a device filter drop-down. initSubviews builds the widgets,
 * initCallbacks wires the viewer signals and notifications, and didBuild shows the inbox and picks
 * the empty or fax state. The display type doubles as the segment index; it, m_viewerShown and
 * m_listsBesideViewer are read by layoutViews and updateRightButtons. The lists report selection
 * and multi-select changes back through the delegate methods at the end, and per-fax actions and
 * desktop notices go to MVFaxPageActions.
 */
#include "FaxPage/MVFaxRootViewController.h"

#include "Base/Button/MVButton.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTImageView.h"
#include "FaxList/MVFaxDeviceToggleContol.h"
#include "FaxList/MVFaxDeviceToggleViewController.h"
#include "FaxList/MVFaxListBaseViewController.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "FaxList/MVFaxProgressIndicator.h"
#include "FaxList/MVFaxSynchronizeViewController.h"
#include "FaxPage/MVFaxPageActions.h"
#include "FaxPage/MVFaxPageLists.h"
#include "FaxViewer/MVSplitFaxViewerController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/KKTemplateView.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Database/ZTDAO.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Service/Manager/ZTDeviceManager.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>

namespace {

// Segment images in segment order; each has a `_fill` variant for the selected state, and
// updateAppearance re-tints the plain ones by the same index.
const QStringList kSegmentImages = {QStringLiteral("fax_inbox"), QStringLiteral("fax_outbox"),
                                    QStringLiteral("fax_deleted")};

QIcon segmentIcon(const QString &name)
{
    return QIcon(QStringLiteral(":/images/%1.svg").arg(name));
}

QColor hex(quint32 rgb)
{
    // QColor::fromRgb ignores the QRgb's alpha byte, so the 0xRRGGBB literals here give opaque
    // colours.
    return QColor::fromRgb(rgb);
}

} // namespace

MVFaxRootViewController::MVFaxRootViewController(QWidget *parent) : MVBaseViewController(parent) {}

QAbstractButton *MVFaxRootViewController::addDeviceButton() const
{
    return m_addDeviceButton;
}

QAbstractButton *MVFaxRootViewController::clearDeletedFaxButton() const
{
    return m_clearButton;
}

void MVFaxRootViewController::initSubviews()
{
    setAutoFillBackground(true);

    m_emptyContainer = new QWidget(this);
    m_emptyContainer->setAutoFillBackground(true);
    m_emptyImageView = new ZTImageView(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_task")),
                                       m_emptyContainer);
    auto *opacity = new QGraphicsOpacityEffect(m_emptyImageView);
    opacity->setOpacity(0.5);
    m_emptyImageView->setGraphicsEffect(opacity);
    m_addDeviceButton = new MVThemeButton(m_emptyContainer);
    // The button only posts a notification; whichever object observes it opens the add-device
    // window.
    connect(m_addDeviceButton, &QAbstractButton::clicked, this,
            [] { ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification")); });

    m_faxContainer = new QWidget(this);
    m_faxContainer->setAutoFillBackground(true);
    // The toolbar is built inside the fax container, so it goes away with the container in the
    // empty state.
    initToolbarAndConstraintsWithParentView(m_faxContainer, kToolbarHeight);

    m_segmentedControl = KKMake<ZTSegmentedControl>();
    m_segmentedControl->setParent(toolbar());
    QList<QIcon> images;
    QList<QIcon> filled;
    for (const QString &name : kSegmentImages) {
        images.append(segmentIcon(name));
        filled.append(segmentIcon(name + QStringLiteral("_fill")));
    }
    // Plain and filled icons pair up by index; the tint is the same one updateAppearance passes to
    // both appearance styles.
    m_segmentedControl->setImages(images, filled, ZTSegmentedControl::SelectOne, hex(0xCC0072));
    m_segmentedControl->setSelectedSegment(0);
    connect(m_segmentedControl, &ZTSegmentedControl::actionTriggered, this, [this] { segmentedControlClick(); });

    m_deviceToggleControl = KKMake<MVFaxDeviceToggleContol>();
    m_deviceToggleControl->setParent(toolbar());
    connect(m_deviceToggleControl, &MVFaxDeviceToggleContol::clicked, this, [this] { faxDeviceToggleContolClick(); });

    m_progressIndicator = new MVFaxProgressIndicator(toolbar());
    m_progressIndicator->setAction(this, [this](MVFaxProgressIndicator *) { progressIndicatorClick(); });

    m_clearButton = new MVButton(toolbar());
    m_clearButton->hide();
    connect(m_clearButton, &QAbstractButton::clicked, this,
            [this] { MVFaxPageLists::clearDeleted(listAt(Deleted)); });

    // The order matches kSegmentImages: inbox, outbox, recycle bin.
    m_lists = {MVFaxPageLists::makeInbox(), MVFaxPageLists::makeOutbox(), MVFaxPageLists::makeDeleted()};
    for (MVFaxListBaseViewController *list : m_lists) {
        list->setParent(m_faxContainer);
        list->setDelegate(this, this);
        // Each list's multi-select toolbar lives in the fax container and stays hidden until that
        // list asks for it.
        list->selectingToolbar()->setParent(m_faxContainer);
        list->selectingToolbar()->hide();
    }

    m_viewer = KKMake<MVSplitFaxViewerController>();
    m_viewer->setParent(this);
    // The qualified call bypasses the viewer's own hide, the one used to dismiss it when a fax is
    // deselected.
    m_viewer->QWidget::hide();
    // A mouse press outside the displayed list hides the viewer (shouldHideViewerForMouseDown).
    m_viewer->setShouldHide([this](QMouseEvent *event) { return shouldHideViewerForMouseDown(event); });

    // The filter's drop-down lies over the whole page, hidden until opened.
    m_deviceToggleViewController = KKMake<MVFaxDeviceToggleViewController>();
    m_deviceToggleViewController->setParent(this);
    m_deviceToggleViewController->QWidget::hide();

    // Made after the viewer because it is handed that viewer; its notifications are subscribed in
    // initCallbacks.
    m_actions = new MVFaxPageActions(this, m_viewer);
}

void MVFaxRootViewController::initConstraints()
{
    layoutViews();
}

void MVFaxRootViewController::layoutViews()
{
    const QRect page = rect();
    m_emptyContainer->setGeometry(page);
    // Dividing by the device pixel ratio gives logical pixels: a 200×160 image at ratio 2 is laid
    // out as 100×80.
    const QSize image = m_emptyImageView->image().size() / m_emptyImageView->image().devicePixelRatio();
    // The picture is centred 10 pixels above the page's middle, and the 180×30 button sits 25
    // pixels below the picture.
    const int imageY = page.height() / 2 - 10 - image.height() / 2;
    m_emptyImageView->setGeometry((page.width() - image.width()) / 2, imageY, image.width(), image.height());
    m_addDeviceButton->setGeometry((page.width() - 180) / 2, imageY + image.height() + 25, 180, 30);

    m_faxContainer->setGeometry(page);
    const int width = page.width();
    const int barCentre = kToolbarHeight / 2;
    // A 1000-pixel page with 150-pixel segments gives segments at x 425 and a filter from x 20
    // that is 385 wide; max(0, …) keeps that width non-negative on narrow pages.
    const int segmentsX = (width - kSegmentsWidth) / 2;
    m_segmentedControl->setGeometry(segmentsX, barCentre - 14, kSegmentsWidth, 28);
    // The filter takes the room left of the segments; its title grows with the server's name.
    m_deviceToggleControl->setGeometry(20, barCentre - 18, std::max(0, segmentsX - 40), 36);
    // Without a valid size hint, the indicator gets a kSide square.
    const QSize indicator = m_progressIndicator->sizeHint().isValid()
                                ? m_progressIndicator->sizeHint()
                                : QSize(MVFaxProgressIndicator::kSide, MVFaxProgressIndicator::kSide);
    m_progressIndicator->setGeometry(width - 20 - indicator.width(), barCentre - indicator.height() / 2,
                                     indicator.width(), indicator.height());
    const QSize clear = m_clearButton->sizeHint();
    // The clear button takes the indicator's right-hand spot; updateRightButtons never shows both,
    // since one needs the inbox and the other the recycle bin.
    m_clearButton->setGeometry(width - 20 - clear.width(), barCentre - clear.height() / 2, clear.width(),
                               clear.height());
    // While the viewer is out, the lists shrink to its left width, clamped into the page;
    // otherwise they span the page.
    const int listWidth = m_listsBesideViewer ? std::clamp(m_viewer->leftWidth(), 0, width) : width;
    // The height stays non-negative when the page is shorter than the toolbar.
    const QRect listArea(0, kToolbarHeight, listWidth, std::max(0, page.height() - kToolbarHeight));
    for (MVFaxListBaseViewController *list : m_lists) {
        list->setGeometry(listArea);
        // Multi-select toolbars cover the page toolbar's band at the top of the fax container.
        list->selectingToolbar()->setGeometry(0, 0, width, kToolbarHeight);
    }
    // The viewer and the filter drop-down are full-page overlays.
    m_viewer->setGeometry(page);
    m_deviceToggleViewController->setGeometry(page);
}

void MVFaxRootViewController::resizeEvent(QResizeEvent *event)
{
    // Resizes can arrive before initSubviews has run, so both steps are guarded; the container is
    // sized before the base handler and the rest is laid out after it.
    if (m_faxContainer)
        m_faxContainer->setGeometry(rect());
    MVBaseViewController::resizeEvent(event);
    if (m_faxContainer)
        layoutViews();
}

void MVFaxRootViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_viewer, &MVSplitFaxViewerController::didShow, this, [this] { viewerDidShow(); });
    connect(m_viewer, &MVSplitFaxViewerController::willHide, this, [this] { viewerWillHide(); });
    // The lists narrow on willShow, before the viewer slides in, and widen on didHide, after it
    // has gone.
    connect(m_viewer, &MVSplitFaxViewerController::willShow, this, [this] {
        m_listsBesideViewer = true;
        layoutViews();
    });
    connect(m_viewer, &MVSplitFaxViewerController::didHide, this, [this] {
        m_listsBesideViewer = false;
        layoutViews();
    });
    // Dragging the split only relays out while the lists sit beside the viewer.
    connect(m_viewer, &MVSplitFaxViewerController::leftWidthChanged, this, [this] {
        if (m_listsBesideViewer)
            layoutViews();
    });

    // A change in which servers are selected reloads all three lists through the shared fax
    // manager; without a manager nothing happens.
    ZTObject::observeNotification(this, kZTDeviceManagerSelectionStatusChangedNotification, [](const ZTNotification &) {
        if (ZTFaxManager *manager = ZTFaxManager::manager())
            manager->reloadFaxs(ZTFaxManager::ListInbox | ZTFaxManager::ListOutbox | ZTFaxManager::ListDeleted);
    });
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { deviceListDidUpdate(); });
    // Showing the inbox from elsewhere also starts a synchronisation.
    ZTObject::observeNotification(this, QStringLiteral("kZTDisplayInboxNotification"), [this](const ZTNotification &) {
        setDisplayType(Inbox);
        if (const ZTFaxManagerInterfacePtr manager = ZTDAO::DAO().faxManager())
            manager->synchronize(0);
    });
    ZTObject::observeNotification(this, QStringLiteral("kZTDisplayOutboxNotification"),
                                  [this](const ZTNotification &n) { displayOutboxNotification(n.object); });
    ZTObject::observeNotification(this, QStringLiteral("kZTShowFaxNotificationAlert"),
                                  [this](const ZTNotification &n) { showFaxNotification(n.object); });
    // A click on a desktop notice carries that notice's user info.
    ZTObject::observeNotification(this, kZTClickedNotification,
                                  [this](const ZTNotification &n) { clickedFaxNotification(n.object.toMap()); });
    // This page takes both the view requests and the fax actions.
    m_actions->observeViewRequests();
    m_actions->observeFaxActions();
}

void MVFaxRootViewController::didBuild()
{
    // Needs the segmented control and lists from initSubviews; deviceListDidUpdate then chooses
    // between the empty and fax containers.
    setDisplayType(Inbox);
    deviceListDidUpdate();
}

void MVFaxRootViewController::updateLocalizableStrings()
{
    m_segmentedControl->setTooltipsWithLocalizableKeys(
        {QStringLiteral("text_inbox"), QStringLiteral("text_outbox"), QStringLiteral("text_deletebox")});
    m_progressIndicator->updateTooltips();
    m_addDeviceButton->setText(ZTLocalizedString(QStringLiteral("action_add_device")));
    m_clearButton->setText(ZTLocalizedString(QStringLiteral("text_clear")));
    // New texts change the clear button's size hint, so the layout is redone to keep it
    // right-aligned.
    if (m_faxContainer)
        layoutViews();
}

void MVFaxRootViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const bool light = KKIsLightAppearance();
    const QColor background = light ? hex(0xF7F7F7) : hex(0x111111);
    // The page and both containers share one ground colour.
    for (QWidget *view : {static_cast<QWidget *>(this), m_faxContainer, m_emptyContainer}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Window, background);
        view->setPalette(palette);
    }
    if (QWidget *line = separatorView()) {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, light ? hex(0xE0E0E0) : hex(0x1D1D1D));
        line->setPalette(palette);
        line->setAutoFillBackground(true);
    }
    if (light)
        m_segmentedControl->setUpLightModeStyleWithTintColor(hex(0xCC0072));
    else
        m_segmentedControl->setUpDarkModeStyleWithTintColor(hex(0xCC0072));
    // The drawn grey of the box pictures reads on neither ground well
    // enough; tinted, they keep more than 4.5:1 on the page's ground.
    const QColor iconColour = light ? hex(0x5E5E63) : hex(0xD0D0D4);
    // Only the plain images are re-tinted; the filled ones are reloaded as drawn, at the same
    // index.
    for (int i = 0; i < kSegmentImages.size(); ++i) {
        const QString &name = kSegmentImages.at(i);
        m_segmentedControl->setImage(QIcon(QPixmap::fromImage(ZTImage::imageNamed(name, iconColour).image())),
                                     segmentIcon(name + QStringLiteral("_fill")), i);
    }
}

void MVFaxRootViewController::setDisplayType(unsigned type)
{
    m_displayType = type;
    // The control is only moved when the type comes from elsewhere (didBuild, notifications);
    // after a click it already matches.
    if (m_segmentedControl->selectedSegment() != int(type)) {
        m_segmentedControl->setSelectedSegment(int(type));
        updateSegmentedControl();
    }
    MVFaxListBaseViewController *list = listAt(type);
    // A type without a list keeps m_displayType but leaves the shown list as it was.
    if (!list)
        return;
    // Leaving a list in multi-select mode ends that mode first.
    if (toolbar()->isHidden() && m_displayedList)
        m_displayedList->multipleSelectingToolbarDoneButtonClick();
    m_displayedList = list;
    // Exactly one list stays visible.
    for (MVFaxListBaseViewController *each : m_lists)
        each->setVisible(each == list);
    updateRightButtons();
}

void MVFaxRootViewController::updateSegmentedControl()
{
    // The segmented control shows the filled image on its selected segment itself.
    m_segmentedControl->update();
}

void MVFaxRootViewController::updateRightButtons()
{
    // The indicator belongs to the inbox and stays hidden while the viewer is shown.
    m_progressIndicator->setVisible(m_displayType == Inbox && !m_viewerShown);
    m_clearButton->setVisible(m_displayType == Deleted);
}

void MVFaxRootViewController::segmentedControlClick()
{
    updateSegmentedControl();
    const int segment = m_segmentedControl->selectedSegment();
    // A negative segment means none is selected and is ignored.
    if (segment >= 0)
        setDisplayType(unsigned(segment));
}

void MVFaxRootViewController::faxDeviceToggleContolClick()
{
    // Clicks while the drop-down is open are ignored; with no manager or no device, the add-device
    // window is asked for instead of an empty filter.
    if (m_deviceToggleViewController->isOpen())
        return;
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    if (!manager || manager->devicesList().isEmpty()) {
        ZTObject::postNotificationName(kZTShowAddDeviceWindowNotification);
        return;
    }
    m_deviceToggleViewController->show();
}

void MVFaxRootViewController::deviceListDidUpdate()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // Shows exactly one of the empty and fax containers.
    const bool hasDevices = manager && !manager->devicesList().isEmpty();
    m_emptyContainer->setVisible(!hasDevices);
    m_faxContainer->setVisible(hasDevices);
}

void MVFaxRootViewController::progressIndicatorClick()
{
    // Idle starts a refresh and shows Connecting at once; while synchronising, a popover, made
    // once and reused, opens on the indicator; other states ignore the click.
    switch (m_progressIndicator->status()) {
    case MVFaxProgressIndicator::Idle:
        m_progressIndicator->setStatus(MVFaxProgressIndicator::Connecting);
        MVFaxPageLists::refreshInbox(listAt(Inbox));
        break;
    case MVFaxProgressIndicator::Synchronizing:
        if (!m_syncPopover)
            m_syncPopover = KKMake<MVFaxSynchronizeViewController>();
        m_syncPopover->popupInView(m_progressIndicator);
        break;
    default:
        break;
    }
}

void MVFaxRootViewController::displayOutboxNotification(const QVariant &object)
{
    setDisplayType(Outbox);
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // The outbox is always shown, but the server selection changes only when not all servers are
    // selected, there are at least two, and an ID is given; then the first server with that hex ID
    // is selected.
    if (!manager || manager->isSelectedAll())
        return;
    const QString hexID = object.toString();
    if (manager->devicesList().size() < 2 || hexID.isEmpty())
        return;
    for (const ZTDeviceModelPtr &device : manager->devicesList()) {
        if (device && device->hexID() == hexID) {
            manager->selectDevice(device);
            return;
        }
    }
}

bool MVFaxRootViewController::isMainWindow() const
{
    // A set m_isMainWindow callback decides; otherwise it is whether the page's window is active.
    if (m_isMainWindow)
        return m_isMainWindow();
    return window()->isActiveWindow();
}

void MVFaxRootViewController::showFaxNotification(const QVariant &object)
{
    const bool main = isMainWindow();
    // A notice is held back only for the list displayed in the active window; every list type
    // other than the inbox is treated as the outbox.
    MVFaxPageActions::showFaxNotice(object, [&](quint64 listType) {
        const unsigned shown = listType == ZTFaxManager::ListInbox ? Inbox : Outbox;
        return main && m_displayType == shown;
    });
}

void MVFaxRootViewController::clickedFaxNotification(const QVariantMap &userInfo)
{
    // User info without a usable target is ignored.
    const auto target = MVFaxPageActions::noticeTarget(userInfo);
    if (!target)
        return;
    const unsigned list = target->inbox ? Inbox : Outbox;
    setDisplayType(list);
    listAt(list)->scrollToFaxID(target->faxID);
    // The window is raised only when it is not already the active one.
    if (!isMainWindow())
        MVFaxPageActions::bringToFront(window());
}

bool MVFaxRootViewController::shouldHideViewerForMouseDown(QMouseEvent *event) const
{
    // With no displayed list or event the viewer always hides; a press inside the displayed list
    // keeps it open, so another row can be picked.
    if (!m_displayedList || !event)
        return true;
    // Mapping from global coordinates works whichever widget received the press.
    const QPoint point = m_displayedList->mapFromGlobal(event->globalPosition().toPoint());
    return !m_displayedList->rect().contains(point);
}

void MVFaxRootViewController::viewerDidShow()
{
    m_viewerShown = true;
    // viewerWillHide shows these again, the indicator through updateRightButtons so it returns
    // only on the inbox.
    m_segmentedControl->hide();
    m_progressIndicator->hide();
}

void MVFaxRootViewController::viewerWillHide()
{
    m_viewerShown = false;
    m_segmentedControl->show();
    updateRightButtons();
    // The list's selection is cleared to match the closed viewer.
    if (m_displayedList)
        m_displayedList->deselectFaxs();
}

void MVFaxRootViewController::faxListBaseViewControllerShowMultipleSelectingToolbar(MVFaxListBaseViewController *list)
{
    // setDisplayType takes the hidden page toolbar as the sign that multi-select is on; only the
    // asking list's toolbar is shown, raised above the others.
    toolbar()->hide();
    for (MVFaxListBaseViewController *each : m_lists)
        each->selectingToolbar()->setVisible(each == list);
    list->selectingToolbar()->raise();
}

void MVFaxRootViewController::faxListBaseViewControllerHideMultipleSelectingToolbar(MVFaxListBaseViewController *list)
{
    Q_UNUSED(list);
    toolbar()->show();
    for (MVFaxListBaseViewController *each : m_lists)
        each->selectingToolbar()->hide();
}

void MVFaxRootViewController::faxListBaseViewControllerDidSelectFax(MVFaxListBaseViewController *list,
                                                                    const ZTFaxModelPtr &fax)
{
    Q_UNUSED(list);
    // A newly selected fax always opens at page 0.
    m_viewer->showFax(fax, 0);
}

void MVFaxRootViewController::faxListBaseViewControllerDidDeselectFax(MVFaxListBaseViewController *list,
                                                                      const ZTFaxModelPtr &fax)
{
    Q_UNUSED(list);
    Q_UNUSED(fax);
    // Hides the viewer only if it is showing, whichever fax was deselected.
    if (!m_viewer->isHidden())
        m_viewer->hide();
}

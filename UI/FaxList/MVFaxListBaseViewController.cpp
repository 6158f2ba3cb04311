/*
 * Lists the fax manager's faxes of one list type in a lazily built table whose data source and
 * delegate callbacks run back into this controller's virtual row methods. After didBuild asks the
 * manager to reload, the list changes only through notifications. Per-type ones insert, remove or
 * redraw one row at the index the manager reports. List-wide ones, filtered by list type, drive
 * the footer's paging status. Paging starts at the scroll bottom or when the rows leave the
 * viewport unfilled, and the footer's Idle status lets only one page request run at a time. A
 * repeating timer compares the last scroll time with the interval to report the end of scrolling,
 * and selections go to the page's delegate.
 */
#include "FaxList/MVFaxListBaseViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKIndicatorOutline.h"
#include "Base/ZTColorFunctions.h"
#include "FaxList/MVFaxFooterView.h"
#include "FaxList/MVFaxListBaseTableViewCell.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "FaxList/ZTFaxRedownload.h"
#include "Base/Button/MVThemeButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "List/KKRowListView.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"

#include <QDateTime>
#include <QIcon>
#include <QMenu>
#include <QScrollBar>

namespace {
QImage checkmarkImage(const QString &name)
{
    // The empty mark's edge follows the outline rule of every check box.
    return KKIndicatorOutline::image(name, QSize(20, 20));
}
} // namespace

MVFaxListBaseViewController::MVFaxListBaseViewController(QWidget *parent) : MVBaseViewController(parent)
{
    // The constant is in seconds and the timer wants milliseconds: 0.3 s gives 300 ms. With ticks
    // as long as the threshold, the end of a scroll is reported between about 0.3 and 0.6 s after
    // the last offset change.
    m_timer.setInterval(int(kScrollEndInterval * 1000));
    connect(&m_timer, &QTimer::timeout, this, &MVFaxListBaseViewController::timeout);
}

MVFaxListBaseViewController::~MVFaxListBaseViewController()
{
    // Stopped first so no tick reaches scrollViewMaybeEndScroll while the controller is being torn
    // down.
    closeTimer();
    // The table goes while this list is whole: taking it down scrolls it to
    // the top and asks its data source once more.
    if (m_listenScrollView)
        disconnect(m_listenScrollView, nullptr, this, nullptr);
    delete m_tableView;
    // Cleared so nothing later in destruction reaches the deleted table through this member.
    m_tableView = nullptr;
}

// --- parts -----------------------------------------------------------------------

KKSimpleTableView *MVFaxListBaseViewController::tableView()
{
    // Built on the first call only, and only if the subclass answers useTableView; otherwise every
    // call returns null and every table-dependent method here does nothing.
    if (!m_tableView && useTableView()) {
        m_tableView = KKMake<KKSimpleTableView>(this);
        m_tableView->setSeparatorStyle(1);
        m_tableView->setSeparatorInset(QMarginsF(80, 0, 0, 0));
        KKSimpleTableViewDataSource source;
        // The data source calls the virtual numberOfRows and cellForRow, so the row count comes
        // from the manager's list and the row widgets come from subclasses.
        source.numberOfRowsInTableView = [this](KKSimpleTableView *) { return numberOfRows(); };
        source.cellForRow = [this](KKSimpleTableView *, int row) { return cellForRow(row); };
        m_tableView->setDataSource(this, source);
        KKSimpleTableViewDelegate delegate;
        delegate.heightOfRow = [this](KKSimpleTableView *, int row) { return heightOfRow(row); };
        delegate.didSelectRow = [this](KKSimpleTableView *, int row) { tableDidSelectRow(row); };
        delegate.didDeselectRow = [this](KKSimpleTableView *, int row) { tableDidDeselectRow(row); };
        m_tableView->setDelegate(this, delegate);
        m_tableView->setSelectedImage(checkmarkImage(QStringLiteral("base_checkmark_on")));
        m_tableView->setUnselectedImage(checkmarkImage(QStringLiteral("base_checkmark_off")));
        m_tableView->setAllowsSelection(true);
        m_tableView->setAllowsEmptySelection(true);
        // A new table starts in single selection; setMultipleSelecting switches this together with
        // the selection style.
        m_tableView->setAllowsMultipleSelection(false);
        m_tableView->setAlwaysEmphasizedSelectionBackground(true);
        m_tableView->setInteriorBackgroundStyle(1);
        m_tableView->registerClass<MVFaxFooterView>(MVTableViewCell::identifierOf<MVFaxFooterView>());
        // Runs once, after the table is fully configured, so a subclass can register its own cell
        // classes or change settings.
        tableViewDidLoad();
    }
    return m_tableView;
}

MVFaxFooterView *MVFaxListBaseViewController::footerView()
{
    if (!m_footerView)
        m_footerView = KKMake<MVFaxFooterView>();
    return m_footerView;
}

MVFaxMultipleSelectingToolbar *MVFaxListBaseViewController::selectingToolbar()
{
    if (!m_selectingToolbar) {
        // Made with the list type and hidden until the page shows it through the delegate calls.
        m_selectingToolbar = KKMake<MVFaxMultipleSelectingToolbar>(faxListType());
        m_selectingToolbar->hide();
        // The Done button goes through the virtual multipleSelectingToolbarDoneButtonClick, whose
        // default leaves multi-select mode.
        connect(m_selectingToolbar->doneButton(), &QAbstractButton::clicked, this,
                [this] { multipleSelectingToolbarDoneButtonClick(); });
        // The page adopts it; until then it goes with the list.
        m_selectingToolbar->setParent(this);
        m_selectingToolbar->hide();
    }
    return m_selectingToolbar;
}

void MVFaxListBaseViewController::setDelegate(QObject *context, MVFaxListBaseViewControllerDelegate *delegate)
{
    // With a context, delegate() turns null once that object is destroyed; a null context leaves
    // the delegate unguarded.
    m_delegateContext = context;
    m_delegateGuarded = context != nullptr;
    m_delegate = delegate;
}

MVFaxListBaseViewControllerDelegate *MVFaxListBaseViewController::delegate() const
{
    if (m_delegateGuarded && !m_delegateContext)
        return nullptr;
    return m_delegate;
}

void MVFaxListBaseViewController::initSubviews()
{
    // tableView() builds the table here on first use, and the footer is attached at its fixed
    // height.
    if (KKSimpleTableView *table = tableView()) {
        table->setFooterView(footerView());
        table->setFooterViewHeight(MVFaxFooterView::kHeight);
    }
}

void MVFaxListBaseViewController::initConstraints()
{
    layoutViews();
}

void MVFaxListBaseViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    layoutViews();
    // A larger view may now be taller than the loaded rows, so it is checked for filling again.
    scheduleFill();
}

void MVFaxListBaseViewController::showEvent(QShowEvent *event)
{
    MVBaseViewController::showEvent(event);
    scheduleFill();
}

void MVFaxListBaseViewController::scheduleFill()
{
    // Several resize and show events in one event-loop turn lead to one fill check.
    if (m_fillScheduled)
        return;
    m_fillScheduled = true;
    // The flag is cleared before the check, so a fill that pages can schedule the next one; with
    // this as context, the call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_fillScheduled = false;
        fillViewIfNeeded();
    });
}

void MVFaxListBaseViewController::layoutViews()
{
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

void MVFaxListBaseViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    observeListNotifications();
}

void MVFaxListBaseViewController::observeListNotifications()
{
    const quint64 type = faxListType();
    const MVFaxListNotificationNames names = MVFaxListNotificationNames::forListType(type);
    // Each list type has its own insert, remove and reload names; a type with no insert name
    // registers no observers at all.
    if (names.insert.isEmpty())
        return; // the base itself, or a type without a list, hears nothing
    ZTObject::observeNotification(this, names.insert,
                                  [this](const ZTNotification &n) { insertFax(n.object.value<ZTFaxModelPtr>()); });
    ZTObject::observeNotification(this, names.remove,
                                  [this](const ZTNotification &n) { removeFax(n.object.value<ZTFaxModelPtr>()); });
    ZTObject::observeNotification(this, names.reload,
                                  [this](const ZTNotification &n) { reloadFax(n.object.value<ZTFaxModelPtr>()); });
    // List-wide names carry the list type; another list's are not ours.
    const auto ours = [type](const ZTNotification &n) { return ZTFaxManager::listTypeObject(n.object, type); };
    // The four list-wide notifications are shared by every list and only act when their object
    // carries this list's type.
    ZTObject::observeNotification(this, kZTFaxsDidRemoveAllNotification, [this, ours](const ZTNotification &n) {
        if (ours(n))
            faxsDidRemoveAll();
    });
    ZTObject::observeNotification(this, kZTFaxsWillLoadMoreNotification, [this, ours](const ZTNotification &n) {
        if (ours(n))
            faxsWillLoadMore();
    });
    ZTObject::observeNotification(this, kZTFaxsDidLoadMoreNotification, [this, ours](const ZTNotification &n) {
        if (ours(n)) {
            // After a page arrives, the footer goes back to Idle, and the empty view is then
            // updated for the new row count.
            faxsDidLoadedMore();
            faxsDidLiveUpdate();
        }
    });
    ZTObject::observeNotification(this, kZTFaxsDidNoMoreNotification, [this, ours](const ZTNotification &n) {
        if (ours(n))
            noMoreFaxs();
    });
}

void MVFaxListBaseViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    // Before the table exists there is nothing to colour; tableView() runs before didBuild calls
    // this again.
    if (!m_tableView)
        return;
    const bool light = KKIsLightAppearance();
    m_tableView->setSelectionBackgroundColor(ZTColorWithHex(light ? 0xDEDEDE : 0x303030));
    m_tableView->setSolidBackgroundColor(ZTColorWithHex(light ? 0xFFFFFF : 0x111111));
    // The empty check mark is rendered again so its outline matches the new appearance.
    m_tableView->setUnselectedImage(checkmarkImage(QStringLiteral("base_checkmark_off")));
}

void MVFaxListBaseViewController::didBuild()
{
    MVBaseViewController::didBuild();
    updateAppearance();
    const quint64 type = faxListType();
    // Type 0 is the base itself, which has no list to load.
    if (type == 0)
        return;
    // The loading view stays until a notification leads to faxsDidLiveUpdate.
    showEmptyViewWithLoading();
    if (ZTFaxManager *manager = ZTFaxManager::manager())
        manager->reloadFaxs(type);
}

// --- rows ------------------------------------------------------------------------------

QList<ZTFaxModelPtr> MVFaxListBaseViewController::faxList() const
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager)
        return {};
    switch (faxListType()) {
    case ZTFaxManager::ListInbox:
        return manager->inboxFaxList();
    case ZTFaxManager::ListOutbox:
        // Sending faxes come first, so a row index counts through the sending list and then
        // continues into the finished one.
        return manager->outboxFaxSendingList() + manager->outboxFaxFinishedList();
    case ZTFaxManager::ListDeleted:
        return manager->deletedFaxList();
    case ZTFaxManager::ListFavorite:
        return manager->favoriteFaxList();
    default:
        return {};
    }
}

ZTFaxModelPtr MVFaxListBaseViewController::faxAtRow(int row) const
{
    const QList<ZTFaxModelPtr> list = faxList();
    // Negative or too-large rows give null, which didSelectFax handles as a deselection.
    return row >= 0 && row < list.size() ? list.at(row) : nullptr;
}

int MVFaxListBaseViewController::rowOfFax(const ZTFaxModelPtr &fax) const
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager || !fax)
        return -1;
    const std::optional<ZTIndexPath> path = manager->indexWithFax(fax, faxListType());
    return path ? int(path->row) : -1;
}

int MVFaxListBaseViewController::numberOfRows()
{
    // Checked first so the base, with type 0, never asks the manager.
    return faxListType() == 0 ? 0 : int(faxList().size());
}

QWidget *MVFaxListBaseViewController::cellForRow(int row)
{
    Q_UNUSED(row);
    // The base builds no row widgets; each subclass returns its own cells.
    return nullptr;
}

double MVFaxListBaseViewController::heightOfRow(int row)
{
    Q_UNUSED(row);
    return kDefaultRowHeight;
}

void MVFaxListBaseViewController::insertFax(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager || !fax || !m_tableView)
        return;
    // The manager inserts the fax into its own list and returns where; the table inserts at that
    // same index, so table rows stay in step with faxList().
    const std::optional<ZTIndexPath> path = manager->insertFax(fax, faxListType());
    // When the manager returns no index, the table is left as it is.
    if (!path)
        return; // not this list's, or here already
    // faxsDidLiveUpdate then hides the empty view if this was the first row.
    m_tableView->insertRow(int(path->row));
    faxsDidLiveUpdate();
}

void MVFaxListBaseViewController::removeFax(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager || !fax || !m_tableView)
        return;
    // Removal works like insertion: the manager's list changes first, and then the table row at
    // the index it reports goes.
    const std::optional<ZTIndexPath> path = manager->removeFax(fax, faxListType());
    if (!path)
        return;
    m_tableView->removeRow(int(path->row));
    faxsDidLiveUpdate();
}

void MVFaxListBaseViewController::reloadFax(const ZTFaxModelPtr &fax)
{
    const int row = rowOfFax(fax);
    // Only that row is redrawn; a fax missing from this list gives -1 and nothing is done.
    if (row >= 0 && m_tableView)
        m_tableView->reloadDataForRow(row);
}

void MVFaxListBaseViewController::faxsDidRemoveAll()
{
    // Every row is rebuilt from the manager's list, which has just been emptied.
    if (m_tableView)
        m_tableView->reloadData();
    faxsDidLiveUpdate();
}

void MVFaxListBaseViewController::faxsDidLoadedMore()
{
    footerView()->setStatus(MVFaxFooterView::Idle);
    // A "no more" may follow at once; look once the manager is done.
    scheduleFill();
}

void MVFaxListBaseViewController::noMoreFaxs()
{
    // With NoMoreData the footer is no longer Idle, so loadMoreFaxs and fillViewIfNeeded stop
    // paging.
    footerView()->setStatus(MVFaxFooterView::NoMoreData);
}

void MVFaxListBaseViewController::faxsDidLiveUpdate()
{
    // With no rows, the empty view switches to type 1 unless that type is already up; with rows,
    // it is hidden only if it is showing.
    if (numberOfRows() == 0) {
        if (emptyViewType() != 1)
            showEmptyViewWithType(1);
    } else if (!isHiddenEmptyView()) {
        hideEmptyView();
    }
}

void MVFaxListBaseViewController::loadMoreFaxs()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // Idle is the gate: Loading means a request is under way and NoMoreData means the list is
    // complete, so a second bottom reached during a load starts nothing.
    if (!manager || faxListType() == 0 || footerView()->status() != MVFaxFooterView::Idle)
        return;
    // Set before the request, so a call made while the request is running sees Loading and
    // returns.
    footerView()->setStatus(MVFaxFooterView::Loading);
    manager->loadMoreFaxToList(faxListType());
}

void MVFaxListBaseViewController::fillViewIfNeeded()
{
    if (!m_tableView || faxListType() == 0 || footerView()->status() != MVFaxFooterView::Idle)
        return;
    KKRowListView *list = m_tableView->tableView();
    // Only a list on screen, laid out and in step with the manager's list
    // knows whether its rows fill it; a list without rows fills nothing.
    if (!list->isVisible() || numberOfRows() == 0 || m_tableView->numberOfRows() != numberOfRows())
        return;
    const int viewport = list->viewport()->height();
    // Example: a 600 px viewport and three rows of 160 px (480 px) ask for a page;
    // faxsDidLoadedMore schedules this check again, and paging goes on until the content reaches
    // 600 px or no more faxes come.
    if (viewport <= 0 || list->contentHeight() >= viewport)
        return;
    loadMoreFaxs();
}

// --- scrolling ------------------------------------------------------------------------------

double MVFaxListBaseViewController::now() const
{
    // Both sources give seconds: the injected clock directly, the wall clock as milliseconds
    // divided by 1000.
    return m_clock ? m_clock() : double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void MVFaxListBaseViewController::initCallbacksWithScrollView(KKRowListView *scrollView)
{
    if (!scrollView)
        return;
    // Every connection from the previously watched view to this controller is dropped, so only one
    // view drives the scroll callbacks.
    if (m_listenScrollView)
        disconnect(m_listenScrollView, nullptr, this, nullptr);
    m_listenScrollView = scrollView;
    // The scroll-end timer runs only once there is a view to watch.
    m_timer.start();
    connect(scrollView, &KKRowListView::contentOffsetChanged, this, [this] { scrollViewDidLiveScroll(); });
}

void MVFaxListBaseViewController::scrollViewDidLiveScroll()
{
    KKRowListView *scrollView = m_listenScrollView;
    if (!scrollView)
        return;
    const double y = scrollView->verticalScrollBar()->value();
    // The top and bottom callbacks fire once per arrival at an edge; an offset strictly between
    // the edges clears both flags.
    if (y <= 0) {
        if (!m_topping) {
            m_topping = true;
            scrollViewDidScrollToTop(scrollView);
        }
    } else {
        // Example: 1000 px of content in a 600 px viewport gives h = 400; y = 400 fires the bottom
        // callback once, later offsets of 400 or more do not, and y = 200 clears both flags. When
        // the content is shorter than the viewport, h is 0 or less, so any positive offset counts
        // as the bottom.
        const double h = double(scrollView->contentHeight()) - scrollView->viewport()->height();
        if (y >= h) {
            if (!m_bottoming) {
                m_bottoming = true;
                scrollViewDidScrollToBottom(scrollView);
            }
        } else {
            m_topping = false;
            m_bottoming = false;
        }
    }
    // Each offset change, at an edge or not, restarts the scroll-end wait.
    m_lastScrollTimestamp = now();
}

void MVFaxListBaseViewController::timeout()
{
    // Zero means no scroll has happened since the last end was reported.
    if (m_lastScrollTimestamp == 0)
        return;
    if (now() - m_lastScrollTimestamp > kScrollEndInterval) {
        // Cleared before the callback so each burst of scrolling reports one end.
        m_lastScrollTimestamp = 0;
        scrollViewMaybeEndScroll(m_listenScrollView);
    }
}

void MVFaxListBaseViewController::closeTimer()
{
    m_timer.stop();
}

void MVFaxListBaseViewController::scrollViewDidScrollToTop(KKRowListView *scrollView)
{
    Q_UNUSED(scrollView);
}

void MVFaxListBaseViewController::scrollViewDidScrollToBottom(KKRowListView *scrollView)
{
    Q_UNUSED(scrollView);
    // The base's only reaction at the bottom is to page; loadMoreFaxs decides whether a request
    // goes out.
    loadMoreFaxs();
}

// --- selection --------------------------------------------------------------------------------

void MVFaxListBaseViewController::didSelectFax(const ZTFaxModelPtr &fax)
{
    // A null fax, such as a row past the end, clears the selection and reports a deselection with
    // null.
    if (!fax) {
        deselectFaxs();
        didDeselectFax(nullptr);
        return;
    }
    // A received fax whose file is not downloaded cannot be shown: it is redownloaded or the
    // reason is shown over this window, and the page is told of a deselection instead.
    if (fax->type() == ZTFaxModel::TypeInbox && fax->fileStatus() != ZTFaxModel::FileStatusDownloaded) {
        // Not here yet: fetch it again (or say why not) and show nothing.
        ZTFaxRedownload::redownloadOrExplain(fax, window());
        deselectFaxs();
        didDeselectFax(fax);
        return;
    }
    if (MVFaxListBaseViewControllerDelegate *owner = delegate())
        owner->faxListBaseViewControllerDidSelectFax(this, fax);
}

void MVFaxListBaseViewController::didDeselectFax(const ZTFaxModelPtr &fax)
{
    if (MVFaxListBaseViewControllerDelegate *owner = delegate())
        owner->faxListBaseViewControllerDidDeselectFax(this, fax);
}

void MVFaxListBaseViewController::deselectFaxs()
{
    if (m_tableView)
        m_tableView->deselectAll();
}

bool MVFaxListBaseViewController::isMultipleSelecting()
{
    // Both settings are needed; setMultipleSelecting always changes them together.
    return m_tableView && m_tableView->selectionStyle() == 2 && m_tableView->allowsMultipleSelection();
}

void MVFaxListBaseViewController::setMultipleSelecting(bool selecting)
{
    if (!m_tableView)
        return;
    if (selecting) {
        m_tableView->setAllowsMultipleSelection(true);
        m_tableView->setSelectionStyle(2);
        showMultipleSelectingToolbar();
    } else {
        m_tableView->setAllowsMultipleSelection(false);
        m_tableView->setSelectionStyle(0);
        hideMultipleSelectingToolbar();
        m_tableView->deselectAll();
    }
}

void MVFaxListBaseViewController::showMultipleSelectingToolbar()
{
    if (MVFaxListBaseViewControllerDelegate *owner = delegate())
        owner->faxListBaseViewControllerShowMultipleSelectingToolbar(this);
}

void MVFaxListBaseViewController::hideMultipleSelectingToolbar()
{
    if (MVFaxListBaseViewControllerDelegate *owner = delegate())
        owner->faxListBaseViewControllerHideMultipleSelectingToolbar(this);
}

QList<ZTFaxModelPtr> MVFaxListBaseViewController::selectedFaxs()
{
    QList<ZTFaxModelPtr> faxes;
    if (!m_tableView)
        return faxes;
    // The list is read once, so each selected index maps into the same snapshot; indexes beyond it
    // are skipped.
    const QList<ZTFaxModelPtr> snapshot = faxList();
    if (const std::optional<KKIndexSet> rows = m_tableView->selectedRows()) {
        for (int row : *rows) {
            if (row >= 0 && row < snapshot.size())
                faxes << snapshot.at(row);
        }
    }
    return faxes;
}

void MVFaxListBaseViewController::tableDidSelectRow(int row)
{
    // In multi-select mode a click only toggles a check, and while a row's menu is open the
    // highlight set by faxCellMenuWillOpen must not open the fax.
    if (isMultipleSelecting() || m_openedCellMenu)
        return;
    didSelectFax(faxAtRow(row));
}

void MVFaxListBaseViewController::tableDidDeselectRow(int row)
{
    if (isMultipleSelecting() || m_openedCellMenu)
        return;
    didDeselectFax(faxAtRow(row));
}

// --- the rows' questions ------------------------------------------------------------------------

bool MVFaxListBaseViewController::isMultipleSelectingFaxCell(MVFaxListBaseTableViewCell *cell)
{
    Q_UNUSED(cell);
    return isMultipleSelecting();
}

void MVFaxListBaseViewController::faxCellShouldMultipleSelection(MVFaxListBaseTableViewCell *cell,
                                                                 const ZTFaxModelPtr &fax)
{
    Q_UNUSED(cell);
    // Entering the mode from a row's menu also checks that row; a fax no longer in the list is not
    // checked.
    setMultipleSelecting(true);
    const int row = rowOfFax(fax);
    if (row >= 0 && m_tableView)
        m_tableView->selectRow(row);
}

void MVFaxListBaseViewController::faxCellMenuWillOpen(MVFaxListBaseTableViewCell *cell, QMenu *menu,
                                                      const ZTFaxModelPtr &fax)
{
    Q_UNUSED(cell);
    // Set before selectRow so tableDidSelectRow ignores this highlight.
    m_openedCellMenu = menu;
    // The row under the menu is highlighted, not shown.
    const int row = rowOfFax(fax);
    if (row >= 0 && m_tableView)
        m_tableView->selectRow(row);
}

void MVFaxListBaseViewController::faxCellMenuDidClose(MVFaxListBaseTableViewCell *cell, QMenu *menu,
                                                      const ZTFaxModelPtr &fax)
{
    Q_UNUSED(cell);
    Q_UNUSED(menu);
    Q_UNUSED(fax);
    // Cleared first so row clicks reach the page again. The highlight is removed unless the menu's
    // "multiple selection" item just entered the mode: that item runs before this close is
    // handled, and its checked row stays.
    m_openedCellMenu = nullptr;
    if (!isMultipleSelecting() && m_tableView)
        m_tableView->deselectAll();
}

/*
 * Runs the outbox list on a two-section outline view that outlineView() builds lazily. Section 0
 * shows the fax manager's sending list and section 1 its finished list, and both are read again
 * from the manager on every data-source call, so the manager's lists are the only row state.
 * Inserts and removals go through the manager first; it returns the index path the outline is then
 * told about, and each change ends in faxsDidLiveUpdate, which shows or hides the empty view. Cell
 * menus and multi-select share the outline's selection: m_openedMenu mutes the selection callbacks
 * while a menu is open, and the toolbar's delete and favourite buttons act on selectedFaxs().
 */
#include "FaxList/MVFaxOutboxViewController.h"

#include "Appearance/KKIndicatorOutline.h"

#include "Base/Button/MVToolbarButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include "Animation/KKAnimations.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/ZTColorFunctions.h"
#include "FaxList/MVFaxFooterView.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "FaxList/MVFaxOutboxCell.h"
#include "FaxList/MVFaxOutboxHeaderView.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Outline/KKPrivateOutlineView.h"
#include "Outline/KKSimpleOutlineView.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMenu>

namespace {
// Both marks are 20×20 images; updateAppearance rebuilds the unselected one so its outline matches
// the current appearance.
QImage faxOutboxCheckmarkImage(const QString &name)
{
    // The empty mark's edge follows the outline rule of every check box.
    return KKIndicatorOutline::image(name, QSize(20, 20));
}
// One reuse identifier per section, e.g. section 1 gives "MVFaxOutboxHeaderView.1", so each
// section's header keeps its own title key.
QString headerIdentifier(int section)
{
    return QStringLiteral("MVFaxOutboxHeaderView.%1").arg(section);
}
} // namespace

MVFaxOutboxViewController::MVFaxOutboxViewController(QWidget *parent) : MVFaxListBaseViewController(parent) {}

MVFaxOutboxViewController::~MVFaxOutboxViewController()
{
    // The outline goes while this list is whole (it asks its data source as it goes).
    if (listenScrollView())
        disconnect(listenScrollView(), nullptr, this, nullptr);
    // This runs after the scroll view's signals to this object are cut, so tearing the outline
    // down cannot reach paging callbacks. Nulling the pointer makes every m_outlineView guard in
    // this class treat the view as absent.
    delete m_outlineView;
    m_outlineView = nullptr;
}

// Built once and cached; every later call, including those from inside the data-source lambdas,
// returns the same view.
KKSimpleOutlineView *MVFaxOutboxViewController::outlineView()
{
    if (m_outlineView)
        return m_outlineView;
    m_outlineView = KKMake<KKSimpleOutlineView>(0, this);
    m_outlineView->setSeparatorStyle(2);
    m_outlineView->setSeparatorInset(QMarginsF(64, 0, 20, 0));
    m_outlineView->setSourceListStyle(false);
    m_outlineView->setSelectedImage(faxOutboxCheckmarkImage(QStringLiteral("base_checkmark_on")));
    m_outlineView->setUnselectedImage(faxOutboxCheckmarkImage(QStringLiteral("base_checkmark_off")));
    m_outlineView->setAllowsSelection(true);
    m_outlineView->setAllowsEmptySelection(true);
    // Single selection by default; setMultipleSelecting turns multiple selection on together with
    // selection style 2, and isMultipleSelecting tests both.
    m_outlineView->setAllowsMultipleSelection(false);
    m_outlineView->setAlwaysEmphasizedSelectionBackground(true);
    m_outlineView->setInteriorBackgroundStyle(1);
    m_outlineView->registerClass<MVFaxOutboxCell>(MVTableViewCell::identifierOf<MVFaxOutboxCell>());
    // Each header factory captures its own section, so section 0 is titled from tips_underway and
    // section 1 from tips_finished.
    for (int section = 0; section < 2; ++section) {
        m_outlineView->registerClass(headerIdentifier(section), [section] {
            auto *header = KKMake<MVFaxOutboxHeaderView>();
            header->setTitleKey(section == 0 ? QStringLiteral("tips_underway") : QStringLiteral("tips_finished"));
            return static_cast<QWidget *>(header);
        });
    }
    KKSimpleOutlineViewDataSource source;
    // Both sections always exist, even when empty; an empty outbox is shown through the empty view
    // instead.
    source.numberOfSections = [](KKSimpleOutlineView *) { return 2; };
    source.numberOfRowsInSection = [this](KKSimpleOutlineView *, int section) {
        // Counts come straight from the manager's current lists, so they already include any
        // change the manager applied before the outline is told of it.
        return int(sectionList(section).size());
    };
    source.cellForRowAtIndexPath = [this](KKSimpleOutlineView *view, const KKIndexPath &path) -> QWidget * {
        // A reused cell is pointed at the fax for this path and takes this controller as delegate,
        // so its menu and multi-select requests come back here. A null cell is passed on
        // unchanged.
        auto *cell = MVTableViewCell::cellWithOutlineView<MVFaxOutboxCell>(view);
        if (cell) {
            cell->setFax(faxWithIndexPath(path));
            cell->setDelegate(this, this);
        }
        return cell;
    };
    m_outlineView->setDataSource(this, source);
    KKSimpleOutlineViewDelegate delegate;
    // Row heights depend on the fax's remark; see heightOfRowAtIndexPath.
    delegate.heightForRowAtIndexPath = [this](KKSimpleOutlineView *, const KKIndexPath &path) {
        return heightOfRowAtIndexPath(path);
    };
    delegate.heightForHeaderInSection = [](KKSimpleOutlineView *, int) { return double(kHeaderHeight); };
    delegate.viewForHeaderInSection = [this](KKSimpleOutlineView *, int section) -> QWidget * {
        return headerViewForSection(section);
    };
    delegate.shouldShowOutlineCellForSection = [](KKSimpleOutlineView *, int) { return true; };
    // Both selection events go through didSelect and didDeselect, which filter out menu and
    // multi-select selections.
    delegate.didSelectRowAtIndexPath = [this](KKSimpleOutlineView *, const KKIndexPath &path) { didSelect(path); };
    delegate.didDeselectRowAtIndexPath = [this](KKSimpleOutlineView *, const KKIndexPath &path) { didDeselect(path); };
    m_outlineView->setDelegate(this, delegate);
    // The shared footer view sits under the last section at MVFaxFooterView's fixed height.
    m_outlineView->setFooterView(footerView());
    m_outlineView->setFooterViewHeight(MVFaxFooterView::kHeight);
    return m_outlineView;
}

MVFaxOutboxHeaderView *MVFaxOutboxViewController::headerViewForSection(int section)
{
    // Only sections 0 and 1 have registered headers. The cast also yields null if the dequeued
    // widget is not a header view.
    if (section < 0 || section > 1)
        return nullptr;
    return qobject_cast<MVFaxOutboxHeaderView *>(outlineView()->dequeueReusableCellWithIdentifier(headerIdentifier(section)));
}

void MVFaxOutboxViewController::initSubviews()
{
    MVFaxListBaseViewController::initSubviews();
    // Forces the lazy outline into existence, so the m_outlineView guards in the other methods
    // find a view.
    outlineView();
    MVFaxMultipleSelectingToolbar *toolbar = selectingToolbar();
    // The multi-select toolbar's buttons act on the current selection through the confirmation
    // path and the favourite path.
    connect(toolbar->deleteButton(), &QAbstractButton::clicked, this, [this] { askDeleteFaxs(); });
    connect(toolbar->favoriteButton(), &QAbstractButton::clicked, this, [this] { favoriteFaxs(); });
}

void MVFaxOutboxViewController::initCallbacks()
{
    MVFaxListBaseViewController::initCallbacks();
    // Each notification carries the fax as its object; a missing or wrong-typed object arrives as
    // a null fax, which both handlers ignore.
    ZTObject::observeNotification(this, kZTFaxSendResultChangedNotificaion, [this](const ZTNotification &n) {
        faxSendResultChanged(n.object.value<ZTFaxModelPtr>());
    });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        faxStatusDidChange(n.object.value<ZTFaxModelPtr>());
    });
    // Unlike a list that stops at its first page, the outbox pages at the bottom.
    initCallbacksWithScrollView(outlineView()->outlineView());
}

void MVFaxOutboxViewController::updateAppearance()
{
    MVFaxListBaseViewController::updateAppearance();
    if (!m_outlineView)
        return;
    const bool light = KKIsLightAppearance();
    m_outlineView->setSelectionBackgroundColor(ZTColorWithHex(light ? 0xDEDEDE : 0x303030));
    m_outlineView->setSolidBackgroundColor(ZTColorWithHex(light ? 0xFFFFFF : 0x111111));
    m_outlineView->setCellBackgroundColor(ZTColorWithHex(light ? 0xFFFFFF : 0x111111));
    m_outlineView->setHeaderBackgroundColor(ZTColorWithHex(light ? 0xF7F7F7 : 0x111111));
    // The unselected check mark is regenerated because its outline depends on the appearance.
    m_outlineView->setUnselectedImage(faxOutboxCheckmarkImage(QStringLiteral("base_checkmark_off")));
}

void MVFaxOutboxViewController::resizeEvent(QResizeEvent *event)
{
    MVFaxListBaseViewController::resizeEvent(event);
    // The outline always fills the controller's whole area.
    if (m_outlineView)
        m_outlineView->setGeometry(rect());
}

// --- rows ------------------------------------------------------------------------------

QList<ZTFaxModelPtr> MVFaxOutboxViewController::faxSendingList() const
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // With no manager both lists are empty, so the outline shows no rows.
    return manager ? manager->outboxFaxSendingList() : QList<ZTFaxModelPtr>();
}

QList<ZTFaxModelPtr> MVFaxOutboxViewController::faxFinishedList() const
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    return manager ? manager->outboxFaxFinishedList() : QList<ZTFaxModelPtr>();
}

QList<ZTFaxModelPtr> MVFaxOutboxViewController::sectionList(int section) const
{
    // A section other than 0 or 1 maps to an empty list, which makes faxWithIndexPath return null
    // for it.
    return section == 0 ? faxSendingList() : section == 1 ? faxFinishedList() : QList<ZTFaxModelPtr>();
}

std::optional<KKIndexPath> MVFaxOutboxViewController::indexPathWithFax(const ZTFaxModelPtr &fax) const
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager || !fax)
        return std::nullopt;
    // The manager looks up the position across its outbox lists. A null fax or a missing manager
    // gives no path, so every caller skips its outline update.
    return manager->indexWithFax(fax, ZTFaxManager::ListOutbox);
}

ZTFaxModelPtr MVFaxOutboxViewController::faxWithIndexPath(const KKIndexPath &path) const
{
    const QList<ZTFaxModelPtr> list = sectionList(int(path.section));
    // Out-of-range rows give null; e.g. row 5 of a three-fax section returns nullptr.
    return path.row >= 0 && path.row < list.size() ? list.at(path.row) : nullptr;
}

double MVFaxOutboxViewController::heightOfRowAtIndexPath(const KKIndexPath &path) const
{
    const ZTFaxModelPtr fax = faxWithIndexPath(path);
    // A fax with a remark gets 75 so the remark line fits; all others get 60, matching the cell's
    // band height.
    return fax && !fax->remarks().isEmpty() ? 75 : 60;
}

void MVFaxOutboxViewController::insertFax(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager || !fax || !m_outlineView)
        return;
    // The manager files the fax first and reports where it landed; the outline is told only
    // afterwards, so its row count already includes the new fax.
    const std::optional<ZTIndexPath> path = manager->insertFax(fax, ZTFaxManager::ListOutbox);
    if (!path)
        return;
    m_outlineView->insertRowAtIndexPath(*path);
    faxsDidLiveUpdate();
}

void MVFaxOutboxViewController::removeFax(const ZTFaxModelPtr &fax)
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager || !fax || !m_outlineView)
        return;
    // Same order as insertion: the manager drops the fax first, then the outline deletes the row
    // it reported, inside an update block.
    const std::optional<ZTIndexPath> path = manager->removeFax(fax, ZTFaxManager::ListOutbox);
    if (!path)
        return;
    m_outlineView->beginUpdates();
    m_outlineView->deleteRowAtIndexPath(*path);
    m_outlineView->endUpdates();
    faxsDidLiveUpdate();
}

void MVFaxOutboxViewController::reloadFax(const ZTFaxModelPtr &fax)
{
    // A fax not in the outbox lists gives no path and nothing is reloaded.
    if (const std::optional<KKIndexPath> path = indexPathWithFax(fax); path && m_outlineView)
        m_outlineView->reloadRowAtIndexPath(*path);
}

void MVFaxOutboxViewController::faxsDidRemoveAll()
{
    // A full reload, since every row went at once; the empty view is then refreshed.
    reloadOutline();
    faxsDidLiveUpdate();
}

void MVFaxOutboxViewController::reloadOutline()
{
    if (!m_outlineView)
        return;
    // A reload makes every section collapsed, and the outbox's headers have
    // no triangle to open them again.
    m_outlineView->reloadData();
    m_outlineView->expandAllSection();
}

void MVFaxOutboxViewController::faxsDidLiveUpdate()
{
    // The empty view (type 1) is shown only when both sections are empty and is not re-shown if it
    // is already that type; it is hidden only while visible.
    if (faxSendingList().isEmpty() && faxFinishedList().isEmpty()) {
        if (emptyViewType() != 1)
            showEmptyViewWithType(1);
    } else if (!isHiddenEmptyView()) {
        hideEmptyView();
    }
}

void MVFaxOutboxViewController::faxStatusDidChange(const ZTFaxModelPtr &fax)
{
    // Only heights are re-queried: a remark added or cleared switches the row between 60 and 75.
    if (const std::optional<KKIndexPath> path = indexPathWithFax(fax); path && m_outlineView)
        m_outlineView->noteHeightOfRowsWithIndexPathsChanged({*path});
}

void MVFaxOutboxViewController::faxSendResultChanged(const ZTFaxModelPtr &fax)
{
    // Faxes with a DBID of 0 and faxes that are not outbox faxes are ignored. Only a send that
    // ends as sent or failed posts kZTShowFaxNotificationAlert with the fax.
    if (!fax || fax->DBID() == 0 || fax->type() != ZTFaxModel::TypeOutbox)
        return;
    if (fax->status() == ZTFaxModel::StatusSent || fax->status() == ZTFaxModel::StatusFailed)
        ZTObject::postNotificationName(QStringLiteral("kZTShowFaxNotificationAlert"), QVariant::fromValue(fax));
}

void MVFaxOutboxViewController::scrollToFaxID(qint64 DBID)
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // A DBID of 0 is ignored. An id missing from the manager's map yields a null fax, so
    // indexPathWithFax gives no path and nothing scrolls.
    if (!manager || DBID == 0 || !m_outlineView)
        return;
    const ZTFaxModelPtr fax = manager->faxMap().value(DBID);
    if (const std::optional<KKIndexPath> path = indexPathWithFax(fax))
        m_outlineView->scrollToRowAtIndexPath(*path, KKRowListView::ScrollPosition::Top);
}

// --- selection -----------------------------------------------------------------------------

void MVFaxOutboxViewController::didSelect(const KKIndexPath &path)
{
    // While multi-selecting or while a cell's menu is open, selection changes belong to that mode,
    // so the single-fax callbacks are not fired.
    if (isMultipleSelecting() || m_openedMenu)
        return;
    didSelectFax(faxWithIndexPath(path));
}

void MVFaxOutboxViewController::didDeselect(const KKIndexPath &path)
{
    if (isMultipleSelecting() || m_openedMenu)
        return;
    didDeselectFax(faxWithIndexPath(path));
}

void MVFaxOutboxViewController::deselectFaxs()
{
    if (m_outlineView)
        m_outlineView->deselectAll();
}

bool MVFaxOutboxViewController::isMultipleSelecting()
{
    // Both conditions are tested because setMultipleSelecting always changes them together.
    return m_outlineView && m_outlineView->selectionStyle() == 2 && m_outlineView->allowsMultipleSelection();
}

void MVFaxOutboxViewController::setMultipleSelecting(bool selecting)
{
    if (!m_outlineView)
        return;
    if (selecting) {
        m_outlineView->setAllowsMultipleSelection(true);
        m_outlineView->setSelectionStyle(2);
        showMultipleSelectingToolbar();
    } else {
        m_outlineView->setAllowsMultipleSelection(false);
        m_outlineView->setSelectionStyle(0);
        hideMultipleSelectingToolbar();
        // Leaving the mode clears the selection, so no checked rows carry over into single
        // selection.
        m_outlineView->deselectAll();
    }
}

QList<ZTFaxModelPtr> MVFaxOutboxViewController::selectedFaxs()
{
    // Selected paths that no longer map to a fax are dropped, so the result can be shorter than
    // the selection.
    QList<ZTFaxModelPtr> faxes;
    if (!m_outlineView)
        return faxes;
    if (const std::optional<KKIndexPathList> paths = m_outlineView->indexPathsForSelectedRows()) {
        for (const KKIndexPath &path : *paths) {
            if (const ZTFaxModelPtr fax = faxWithIndexPath(path))
                faxes << fax;
        }
    }
    return faxes;
}

void MVFaxOutboxViewController::faxCellShouldMultipleSelection(MVFaxListBaseTableViewCell *cell,
                                                               const ZTFaxModelPtr &fax)
{
    Q_UNUSED(cell);
    // A cell's request enters multi-select and checks that cell's row as the first selection.
    setMultipleSelecting(true);
    if (const std::optional<KKIndexPath> path = indexPathWithFax(fax); path && m_outlineView)
        m_outlineView->selectRowAtIndexPath(*path);
}

void MVFaxOutboxViewController::faxCellMenuWillOpen(MVFaxListBaseTableViewCell *cell, QMenu *menu,
                                                    const ZTFaxModelPtr &fax)
{
    Q_UNUSED(cell);
    // Set before the row is selected below, so that selection is muted in didSelect. As a QPointer
    // it reads null if the menu is destroyed without a close callback.
    m_openedMenu = menu;
    // In multi-select mode the selection is the user's; the menu leaves it alone.
    if (isMultipleSelecting())
        return;
    // Outside multi-select, the fax under the menu is highlighted while the menu is open.
    if (const std::optional<KKIndexPath> path = indexPathWithFax(fax); path && m_outlineView)
        m_outlineView->selectRowAtIndexPath(*path);
}

void MVFaxOutboxViewController::faxCellMenuDidClose(MVFaxListBaseTableViewCell *cell, QMenu *menu,
                                                    const ZTFaxModelPtr &fax)
{
    Q_UNUSED(cell);
    Q_UNUSED(menu);
    Q_UNUSED(fax);
    // Outside multi-select, the row that was selected for the menu is cleared again.
    m_openedMenu = nullptr;
    if (!isMultipleSelecting() && m_outlineView)
        m_outlineView->deselectAll();
}

// --- deleting and favourites ----------------------------------------------------------------

void MVFaxOutboxViewController::askDeleteFaxs()
{
    // The alert answers later, so the guarded pointer ensures a controller destroyed in the
    // meantime is not touched.
    QPointer<MVFaxOutboxViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_delete_selected_fax"), [self](bool ok) {
        if (self && ok)
            self->deleteSelectedFaxs();
    });
}

int MVFaxOutboxViewController::deleteSelectedFaxs()
{
    const QList<ZTFaxModelPtr> faxes = selectedFaxs();
    // The selection is read before leaving multi-select, because setMultipleSelecting(false)
    // deselects every row.
    setMultipleSelecting(false);
    if (faxes.isEmpty())
        return 0;
    int skipped = 0;
    for (const ZTFaxModelPtr &fax : faxes) {
        // A fax on its way stays where it is; the user is told below.
        if (ZTFaxStateChanges::isBeingSent(*fax)) {
            ++skipped;
            continue;
        }
        ZTFaxStateChanges::deleteWithPermanently(fax, false);
    }
    // If both lists end up empty, the manager reloads the outbox list. Otherwise, if no cell is
    // visible (for example every visible row was deleted), the outline is reloaded.
    if (faxSendingList().isEmpty() && faxFinishedList().isEmpty()) {
        if (ZTFaxManager *manager = ZTFaxManager::manager())
            manager->reloadFaxs(ZTFaxManager::ListOutbox);
    } else if (m_outlineView && m_outlineView->visibleCells().isEmpty()) {
        reloadOutline();
    }
    // One alert covers every skipped fax, whatever their number.
    if (skipped > 0)
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_sending_fax_not_deleted"));
    return skipped;
}

void MVFaxOutboxViewController::favoriteFaxs()
{
    // As with deleting, the selection is taken before multi-select ends, and each selected fax is
    // then marked as a favourite.
    const QList<ZTFaxModelPtr> faxes = selectedFaxs();
    setMultipleSelecting(false);
    for (const ZTFaxModelPtr &fax : faxes)
        ZTFaxStateChanges::modifyFavoriteStatus(fax, true);
}

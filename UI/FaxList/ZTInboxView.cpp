/*
 * Runs the inbox list on top of the shared fax box view. It supplies the manager's inbox list and
 * notification names and builds the rows from it. It adds pull-to-refresh, the sync strip, the
 * new-faxes pill and the delete and favourite toolbar actions. The manager's will-sync, live-sync
 * and sync-completed notifications drive the state: m_isInSync blocks a second refresh while a
 * pass runs, and m_lastSyncCount holds the new-fax count from the start of the pass so that
 * completion can decide whether to post the fax alert. m_isVisibleLoadButton records whether the
 * pill is slid in; layoutOverlays and slideLoadButton place the pill by it.
 */
#include "FaxList/ZTInboxView.h"

#include "Animation/KKAnimations.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Scroll/ZTRefreshControl.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Button/KKImageTitleButton.h"
#include "FaxList/MVFaxDeleteProgressSheet.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTInboxCell.h"
#include "FaxList/ZTInboxLoadButton.h"
#include "FaxList/ZTInboxSyncView.h"
#include "FaxList/ZTOlderFaxNotifications.h"

#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
// The pill's auto-hide wait is shared by all inbox views. The identifier ties registerClass to
// dequeue.
int s_loadButtonHideDelayMs = 5000;
const QString kInboxViewCellIdentifier = QStringLiteral("ZTInboxCell");
} // namespace

ZTInboxView::ZTInboxView(QWidget *parent) : ZTFaxBoxView(parent) {}

quint64 ZTInboxView::faxListType() const
{
    return ZTFaxManager::ListInbox;
}

QString ZTInboxView::insertNotification() const
{
    return kZTInboxFaxInsertNotificaion;
}

QString ZTInboxView::removeNotification() const
{
    return kZTInboxFaxRemoveNotification;
}

QString ZTInboxView::reloadNotification() const
{
    return kZTInboxFaxReloadNotificaion;
}

QList<ZTFaxModelPtr> ZTInboxView::faxList() const
{
    ZTFaxManager *manager = faxManager();
    return manager ? manager->inboxFaxList() : QList<ZTFaxModelPtr>();
}

bool ZTInboxView::hasFaxs() const
{
    return !faxList().isEmpty();
}

void ZTInboxView::setLoadButtonHideDelayMs(int ms)
{
    s_loadButtonHideDelayMs = ms;
}

void ZTInboxView::initSubviews()
{
    ZTFaxBoxView::initSubviews();
    emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_data")));
    tableView()->registerClass<ZTInboxCell>(kInboxViewCellIdentifier);
    const QPointer<ZTInboxView> self(this);
    // The block holds a QPointer, so a pull that fires after the view is gone does nothing.
    m_refreshHeader = ZTRefreshControl::refreshControlWithBlock([self] {
        if (self)
            self->refresh();
    });
    tableView()->setRefreshHeader(m_refreshHeader);

    m_syncView = KKMake<ZTInboxSyncView>(this);
    m_syncView->hide();
    m_loadButton = new ZTInboxLoadButton(this);
    m_loadButton->hide();
    connect(m_loadButton, &QAbstractButton::clicked, this, [this] { loadButtonClicked(); });

    m_deleteButton = makeToolbarButton(QStringLiteral("fax_toolbar_delete"), QStringLiteral("action_delete"),
                                       [this] { askDeleteFaxs(); });
    m_favoriteButton = makeToolbarButton(QStringLiteral("fax_toolbar_favorite"), QStringLiteral("action_collect"),
                                         [this] { favoriteFaxs(); });
    setToolbarItems({m_deleteButton, m_favoriteButton});
    layoutOverlays();
}

void ZTInboxView::fillTableDelegate(ZTTableViewDelegate &delegate)
{
    ZTFaxBoxView::fillTableDelegate(delegate);
    delegate.didSelectRowAtIndexPath = nullptr; // the rows take their own clicks
    delegate.didScroll = [this](ZTScrollView *) { scrollViewDidScroll(); };
    delegate.didEndScrollEvent = [this](ZTScrollView *) { scrollViewDidEndScrollEvent(); };
}

void ZTInboxView::initCallbacks()
{
    ZTFaxBoxView::initCallbacks();
    // These three notifications drive the sync state, after the base class's own callbacks have
    // been set up.
    ZTObject::observeNotification(this, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [this](const ZTNotification &) { willSyncInboxFaxs(); });
    ZTObject::observeNotification(this, kZTFaxManagerLiveSyncInboxFaxsNotification,
                                  [this](const ZTNotification &) { liveSyncInboxFaxs(); });
    ZTObject::observeNotification(this, kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                  [this](const ZTNotification &) { didSyncInboxFaxs(); });
}

void ZTInboxView::setUpLocalizableStrings()
{
    ZTFaxBoxView::setUpLocalizableStrings();
    emptyLabel()->setText(ZTLocalizedString(QStringLiteral("text_no_new_fax")));
    retitle(m_deleteButton, QStringLiteral("action_delete"));
    retitle(m_favoriteButton, QStringLiteral("action_collect"));
}

// The section is ignored; the count is the whole inbox list, read again on each call.
int ZTInboxView::tableViewNumberOfRowsInSection(ZTTableView *, int)
{
    return int(faxList().size());
}

QWidget *ZTInboxView::tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path)
{
    // A dequeued widget that is not a ZTInboxCell is returned without a fax.
    auto *cell = qobject_cast<ZTInboxCell *>(table->dequeueReusableCellWithIdentifier(kInboxViewCellIdentifier));
    if (cell)
        cell->setFax(faxAtIndexPath(path));
    return cell;
}

double ZTInboxView::tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &)
{
    return ZTInboxCell::kHeight;
}

// --- refresh and synchronisation ---------------------------------------------------

void ZTInboxView::refresh()
{
    // A pull during a pass only closes the header and starts no second synchronisation.
    if (m_isInSync) {
        m_refreshHeader->endRefreshing();
        return;
    }
    ZTFaxManager *manager = faxManager();
    if (!manager) {
        m_refreshHeader->endRefreshing();
        return;
    }
    // An empty list is reloaded first. Otherwise the header stays open until willSyncInboxFaxs
    // closes it.
    if (faxList().isEmpty())
        reloadFaxs();
    manager->synchronize(0);
}

void ZTInboxView::reloadFaxs()
{
    // A zero count keeps the pill's title but makes showLoadButton hide it.
    m_loadButton->setNewFaxCount(0);
    m_lastSyncCount = 0;
    if (ZTFaxManager *manager = faxManager())
        manager->reloadInboxFaxs();
}

void ZTInboxView::willSyncInboxFaxs()
{
    m_syncView->updateStatus();
    m_isInSync = true;
    setHasContent(true);
    m_refreshHeader->endRefreshing();
    ZTFaxManager *manager = faxManager();
    // Saved so didSyncInboxFaxs can tell whether the pass found more faxes.
    m_lastSyncCount = manager ? manager->newInboxFaxCount() : 0;
    // A type 1 pass takes the pill away as it starts.
    if (manager && manager->syncType() == 1)
        hideLoadButton();
}

void ZTInboxView::liveSyncInboxFaxs()
{
    m_syncView->updateStatus();
}

void ZTInboxView::didSyncInboxFaxs()
{
    m_syncView->updateStatus();
    m_syncView->completed();
    layoutOverlays();
    ZTFaxManager *manager = faxManager();
    const qint64 count = manager ? manager->newInboxFaxCount() : 0;
    // The alert is posted only when new faxes exist and their count moved during the pass: 3 at
    // the start and 3 at the end posts nothing, while 3 then 5 posts.
    if (manager && count > 0 && count != m_lastSyncCount)
        ZTObject::postNotificationName(kZTShowFaxNotificationAlert, QVariant::fromValue(manager->lastSyncFax()));
    // Without a manager or for any type but 1, new faxes are reloaded and the pill shows with its
    // auto-hide timer. A type 1 pass over a non-empty list keeps the rows and shows the pill with
    // no timer. A type 1 pass over an empty list reloads and uses the timer. reloadFaxs zeroes the
    // pill's count, so it is set again afterwards.
    if (!manager || manager->syncType() != 1) {
        if (count > 0)
            reloadFaxs();
        showLoadButtonWithNewFaxCount(count);
    } else if (!faxList().isEmpty()) {
        // An automatic pass leaves the list alone: the button stays until used.
        m_loadButton->setNewFaxCount(count);
        showLoadButton();
    } else {
        reloadFaxs();
        showLoadButtonWithNewFaxCount(count);
    }
    // Cleared only after the reload and pill work, before the base class is told the load
    // finished.
    m_isInSync = false;
    faxDidLoaded();
}

// --- new-faxes button ----------------------------------------------------------------

void ZTInboxView::showLoadButtonWithNewFaxCount(qint64 count)
{
    // Each call starts its own timer. It hides the pill only if the pill is still slid in, then
    // zeroes its count.
    m_loadButton->setNewFaxCount(count);
    showLoadButton();
    const QPointer<ZTInboxView> self(this);
    QTimer::singleShot(s_loadButtonHideDelayMs, this, [self] {
        if (self && self->m_isVisibleLoadButton) {
            self->hideLoadButton();
            self->m_loadButton->setNewFaxCount(0);
        }
    });
}

void ZTInboxView::showLoadButton()
{
    // A zero count hides the pill at once, without sliding.
    if (m_loadButton->newFaxCount() == 0) {
        m_loadButton->hide();
        return;
    }
    m_loadButton->show();
    // Raised above the rows. A pill already slid in gets no second animation.
    m_loadButton->raise();
    if (m_isVisibleLoadButton)
        return;
    m_isVisibleLoadButton = true;
    slideLoadButton(true);
}

void ZTInboxView::hideLoadButton()
{
    // A pill already out is just hidden, with no animation.
    if (!m_isVisibleLoadButton) {
        m_loadButton->hide();
        return;
    }
    m_isVisibleLoadButton = false;
    slideLoadButton(false);
}

void ZTInboxView::slideLoadButton(bool in)
{
    // Outside puts the pill just past the right edge, inside flush with it, both 20 down. At width
    // 400 with a 120-wide pill it slides between x 400 and 280.
    const QSize size = m_loadButton->size(); // the button fits itself to its title
    const QRect outside(width(), 20, size.width(), ZTInboxLoadButton::kHeight);
    const QRect inside(width() - size.width(), 20, size.width(), ZTInboxLoadButton::kHeight);
    // Without animations the pill jumps to its end place and its visibility is set directly.
    if (!KKAnimations::enabled()) {
        m_loadButton->setGeometry(in ? inside : outside);
        m_loadButton->setVisible(in);
        return;
    }
    // The animation is parented to the button and deletes itself when stopped.
    auto *slide = new QPropertyAnimation(m_loadButton, "geometry", m_loadButton);
    slide->setDuration(KKAnimations::duration(300));
    slide->setStartValue(in ? outside : inside);
    slide->setEndValue(in ? inside : outside);
    const QPointer<ZTInboxView> self(this);
    // After a slide out the pill is hidden only if no slide in has started since.
    connect(slide, &QPropertyAnimation::finished, this, [self, in] {
        if (self && !in && !self->m_isVisibleLoadButton)
            self->m_loadButton->hide();
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZTInboxView::loadButtonClicked()
{
    // Scrolls to the top and hides the pill; faxes are reloaded only if the manager reports at
    // least one new fax.
    tableView()->scrollToTop();
    hideLoadButton();
    ZTFaxManager *manager = faxManager();
    if (manager && manager->newInboxFaxCount() >= 1)
        reloadFaxs();
}

// --- scrolling --------------------------------------------------------------------------

void ZTInboxView::scrollViewDidScroll()
{
    ZTFaxManager *manager = faxManager();
    if (!manager || manager->newInboxFaxCount() <= 0)
        return;
    // A pull beyond the top while new faxes wait brings them in.
    if (tableView()->contentOffset().y() < -5.0) {
        tableView()->scrollUp(0);
        reloadFaxs();
        hideLoadButton();
    }
}

void ZTInboxView::scrollViewDidEndScrollEvent()
{
    ZTFaxManager *manager = faxManager();
    if (!manager)
        return;
    QList<ZTFaxModelPtr> visible;
    const QList<QWidget *> cells = tableView()->visibleCells();
    // Downloads are requested in the same reverse order, bottom row first. Cells without a fax are
    // skipped. The manager's visible list is replaced every time, even with an empty list.
    for (auto it = cells.crbegin(); it != cells.crend(); ++it) {
        auto *cell = qobject_cast<ZTInboxCell *>(*it);
        if (!cell || !cell->fax())
            continue;
        visible << cell->fax();
        manager->downloadFileWithFax(cell->fax());
    }
    manager->setInboxFaxVisibleList(visible);
}

void ZTInboxView::scrollToFaxID(qint64 faxID)
{
    ZTFaxManager *manager = faxManager();
    if (!manager)
        return;
    // Waiting new faxes are reloaded first so the lookup sees them; an ID of 0 or less only
    // reloads.
    if (manager->newInboxFaxCount() > 0)
        reloadFaxs();
    if (faxID <= 0)
        return;
    const ZTFaxModelPtr fax = manager->faxWithDBID(faxID);
    // Scrolls only if the fax is found and has an index in the inbox list.
    if (const std::optional<ZTIndexPath> path = fax ? manager->indexWithFax(fax, ZTFaxManager::ListInbox) : std::nullopt)
        tableView()->scrollToRowAtIndexPath(KKIndexPathForRow(path->row, path->section), true);
}

// --- multi-select actions ---------------------------------------------------------------

void ZTInboxView::askDeleteFaxs()
{
    const QPointer<ZTInboxView> self(this);
    // The question appears kAskDelayMs later. Both steps check the QPointer, since the view may go
    // in between.
    QTimer::singleShot(kAskDelayMs, this, [self] {
        if (!self)
            return;
        ZTAskAlert::presentToWindow(self->window(), QStringLiteral("tips_delete_selected_fax"), [self](bool ok) {
            if (self && ok)
                self->deleteSelectedFaxs();
        });
    });
}

void ZTInboxView::deleteSelectedFaxs()
{
    // Selection flags are cleared as faxes are gathered, and selecting ends even when nothing will
    // be deleted.
    QList<ZTFaxModelPtr> faxes;
    for (const ZTFaxModelPtr &fax : faxList()) {
        if (fax && fax->selected()) {
            fax->setSelected(false);
            faxes << fax;
        }
    }
    cancelSelecting();
    ZTFaxManager *manager = faxManager();
    // An open progress sheet means a deletion is still running, so this one returns with the
    // selection already cleared.
    if (faxes.isEmpty() || !manager || m_progressSheet)
        return;
    // The sheet's cancel looks up the current manager when pressed rather than capturing this one.
    m_progressSheet = new MVFaxDeleteProgressSheet(window(), faxes.size(), [] {
        if (ZTFaxManager *current = ZTFaxManager::manager())
            current->cancelDeleteInboxFaxes();
    });
    const QPointer<ZTInboxView> self(this);
    const bool started = manager->deleteInboxFaxes(
        faxes,
        [self](qint64 done, qint64 total) {
            if (self && self->m_progressSheet)
                self->m_progressSheet->setProgress(done, total);
        },
        [self](const QList<ZTFaxModelPtr> &, const QList<ZTFaxModelPtr> &failed) {
            // On completion the sheet ends, faxes that failed are offered for local deletion, and
            // the list state is refreshed.
            if (!self)
                return;
            if (self->m_progressSheet)
                self->m_progressSheet->end();
            if (!failed.isEmpty())
                self->askOfflineDeleteFaxes(failed);
            self->deleteSelectedFaxesCompleted();
        });
    // If the manager does not start, the sheet closes at once.
    if (!started && m_progressSheet)
        m_progressSheet->end();
}

QString ZTInboxView::deviceNamesOf(const QList<ZTFaxModelPtr> &faxes)
{
    QStringList names;
    for (const ZTFaxModelPtr &fax : faxes) {
        const ZTDeviceModelPtr device = fax ? fax->device() : nullptr;
        const QString name = device ? device->getDeviceName() : QString();
        // A null fax or device adds an empty name, deduplicated like any other: A, B, A gives
        // "A,B".
        if (!names.contains(name))
            names << name;
    }
    return names.join(QLatin1Char(','));
}

void ZTInboxView::askOfflineDeleteFaxes(const QList<ZTFaxModelPtr> &faxes)
{
    const QString title =
        ZTLocalizedStringWithArguments(QStringLiteral("ask_offline_delete_these_faxes"), {deviceNamesOf(faxes)});
    const QPointer<ZTInboxView> self(this);
    // On confirming, each failed fax is deleted locally with permanently set to its own deleted
    // flag. The list state is refreshed only if the view still exists.
    ZTAskAlert::presentSheet(window(), {}, title, {}, {}, true, true, [self, faxes](bool ok) {
        if (!ok)
            return;
        for (const ZTFaxModelPtr &fax : faxes)
            ZTFaxStateChanges::deleteWithPermanently(fax, fax->isDeleted());
        if (self)
            self->deleteSelectedFaxesCompleted();
    });
}

void ZTInboxView::askOfflineDeleteFax(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return;
    // The single-fax variant refreshes nothing afterwards.
    ZTAskAlert::presentToWindow(window(), QStringLiteral("IDS_DELETE_FAX_WHEN_OFFLINE_WARNING"), [fax](bool ok) {
        if (ok)
            ZTFaxStateChanges::deleteWithPermanently(fax, fax->isDeleted());
    });
}

void ZTInboxView::deleteSelectedFaxesCompleted()
{
    // While faxes remain, the table reloads only if it shows no cells; an emptied list is reloaded
    // and scrolled to the top.
    if (hasFaxs()) {
        if (tableView()->visibleCells().isEmpty())
            tableView()->reloadData();
        return;
    }
    reloadFaxs();
    tableView()->scrollToTop();
}

void ZTInboxView::favoriteFaxs()
{
    // Every selected fax is set favourite; none is unset.
    for (const ZTFaxModelPtr &fax : faxList()) {
        if (fax && fax->selected())
            ZTFaxStateChanges::modifyFavoriteStatus(fax, true);
    }
    cancelSelecting();
}

// --- layout -------------------------------------------------------------------------------

void ZTInboxView::resizeEvent(QResizeEvent *event)
{
    ZTFaxBoxView::resizeEvent(event);
    layoutOverlays();
}

void ZTInboxView::layoutOverlays()
{
    // Resizes that come before initSubviews do nothing.
    if (!m_syncView)
        return;
    m_syncView->setGeometry(0, 0, width(), ZTInboxSyncView::kHeight);
    m_syncView->raise();
    const QSize size = m_loadButton->size();
    // The pill keeps its place across resizes: flush right when slid in, just off screen
    // otherwise.
    const int x = m_isVisibleLoadButton ? width() - size.width() : width();
    m_loadButton->setGeometry(x, 20, size.width(), ZTInboxLoadButton::kHeight);
    m_loadButton->raise();
}

MVFaxDeleteProgressSheet *ZTInboxView::progressSheet() const
{
    return m_progressSheet;
}

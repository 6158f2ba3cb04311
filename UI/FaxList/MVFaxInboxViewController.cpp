/*
 * Drives the inbox list of MVFaxInboxCell rows from the fax manager's inbox list and reacts to the
 * manager's will-sync and sync-completed notifications. The sync handlers decide whether to reload
 * now, slide in the new-faxes button, post received-fax notices and show the sync result toast. A
 * generation counter lets a later show or hide of the button cancel a pending auto-hide timer. On
 * scroll stops it queues visible faxes for download, bottom row first. Deletion goes through one
 * progress sheet at a time, and faxes that fail on their server get a second question offering
 * local deletion.
 */
#include "FaxList/MVFaxInboxViewController.h"

#include "Base/Button/MVToolbarButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include "Animation/KKAnimations.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/ZTColorFunctions.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxDeleteProgressSheet.h"
#include "FaxList/MVFaxFooterView.h"
#include "FaxList/MVFaxInboxCell.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "FaxList/MVFaxSynchronousResultView.h"
#include "FaxList/ZTInboxLoadButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"

#include <QAbstractButton>
#include <QPropertyAnimation>
#include <QTimer>

MVFaxInboxViewController::MVFaxInboxViewController(QWidget *parent) : MVFaxListBaseViewController(parent) {}

MVFaxInboxViewController::~MVFaxInboxViewController()
{
    // A sheet still open goes with the list; its deletion was not cancelled
    // by anyone, so it runs on and only its answers are dropped.
    if (m_progressSheet)
        m_progressSheet->end();
}

void MVFaxInboxViewController::tableViewDidLoad()
{
    // Registering the cell class under its identifier is what lets cellWithTableView in cellForRow
    // hand back MVFaxInboxCell instances.
    tableView()->registerClass<MVFaxInboxCell>(MVTableViewCell::identifierOf<MVFaxInboxCell>());
}

void MVFaxInboxViewController::initSubviews()
{
    MVFaxListBaseViewController::initSubviews();
    tableView()->setSeparatorInset(QMarginsF(80, 0, 20, 0));
    m_loadNewFaxButton = new ZTInboxLoadButton(this);
    // The button stays hidden until showLoadNewFaxButton gives it a nonzero count.
    m_loadNewFaxButton->hide();
    connect(m_loadNewFaxButton, &QAbstractButton::clicked, this, [this] { loadNewFaxButtonClick(); });
    m_syncResultView = KKMake<MVFaxSynchronousResultView>(this);
    MVFaxMultipleSelectingToolbar *toolbar = selectingToolbar();
    connect(toolbar->deleteButton(), &QAbstractButton::clicked, this, [this] { askDeleteFaxs(); });
    connect(toolbar->favoriteButton(), &QAbstractButton::clicked, this, [this] { favoriteFaxs(); });
}

void MVFaxInboxViewController::initCallbacks()
{
    MVFaxListBaseViewController::initCallbacks();
    ZTObject::observeNotification(this, kZTFaxManagerWillSyncInboxFaxsNotification,
                                  [this](const ZTNotification &) { willSyncInboxFaxs(); });
    ZTObject::observeNotification(this, kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                  [this](const ZTNotification &) { syncInboxFaxsCompleted(); });
    initCallbacksWithScrollView(tableView()->tableView());
}

void MVFaxInboxViewController::updateAppearance()
{
    MVFaxListBaseViewController::updateAppearance();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(KKIsLightAppearance() ? 0xF3F3F3 : 0x191919));
    setPalette(palette);
}

void MVFaxInboxViewController::resizeEvent(QResizeEvent *event)
{
    MVFaxListBaseViewController::resizeEvent(event);
    // The button and the toast are overlays placed by hand, not by a layout, so each resize must
    // place them again.
    layoutOverlays();
}

void MVFaxInboxViewController::layoutOverlays()
{
    if (!m_loadNewFaxButton)
        return;
    const QSize button = m_loadNewFaxButton->sizeHint();
    // A hidden button is parked just past the right edge so the next slide-in starts off screen.
    // For example, with width 800 and a 120-wide button, x is 680 when visible and 800 when
    // hidden.
    const int x = m_loadNewFaxButton->isVisible() ? width() - button.width() : width();
    m_loadNewFaxButton->setGeometry(x, 20, button.width(), button.height());
    m_loadNewFaxButton->raise();
    const QSize toast = m_syncResultView->sizeHint();
    // The toast is centred horizontally, 25 pixels from the top.
    m_syncResultView->setGeometry((width() - toast.width()) / 2, 25, toast.width(), toast.height());
    m_syncResultView->raise();
}

// --- rows ----------------------------------------------------------------------------

int MVFaxInboxViewController::numberOfRows()
{
    // This count bounds the rows that cellForRow and scrollToRow may ask for.
    return int(faxList().size());
}

QWidget *MVFaxInboxViewController::cellForRow(int row)
{
    auto *cell = MVTableViewCell::cellWithTableView<MVFaxInboxCell>(tableView());
    // When no cell can be obtained, a null widget is returned unchanged.
    if (cell) {
        cell->setFax(faxAtRow(row));
        cell->setDelegate(this, this);
    }
    return cell;
}

double MVFaxInboxViewController::heightOfRow(int row)
{
    Q_UNUSED(row);
    // This is a fixed height for every row; it matches MVFaxInboxCell::kRowHeight.
    return kRowHeight;
}

// --- reloading -------------------------------------------------------------------------

void MVFaxInboxViewController::refresh()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // A refresh while a sync runs is dropped. An empty list first loads what the manager already
    // holds, then the sync starts.
    if (m_synchronizing || !manager)
        return;
    if (faxList().isEmpty())
        reloadFaxs();
    manager->synchronize(0);
}

void MVFaxInboxViewController::reloadFaxs()
{
    if (isMultipleSelecting())
        return; // new faxes wait until the user has finished selecting
    if (m_loadNewFaxButton) {
        // Bumping the generation makes any pending auto-hide timer from showLoadNewFaxButton do
        // nothing. The button is reset and hidden at once, without sliding.
        ++m_buttonGeneration;
        m_loadNewFaxButton->setNewFaxCount(0);
        m_loadNewFaxButton->hide();
    }
    // After a reload nothing is left unloaded, so the next sync's snapshot starts from zero.
    m_notLoadedFaxCount = 0;
    if (ZTFaxManager *manager = ZTFaxManager::manager())
        manager->reloadInboxFaxs();
}

void MVFaxInboxViewController::scrollViewDidScrollToTop(KKRowListView *scrollView)
{
    Q_UNUSED(scrollView);
    ZTFaxManager *manager = ZTFaxManager::manager();
    // Reaching the top reloads only when the manager reports new faxes not yet shown.
    if (manager && manager->newInboxFaxCount() > 0)
        reloadFaxs();
}

void MVFaxInboxViewController::scrollViewMaybeEndScroll(KKRowListView *scrollView)
{
    Q_UNUSED(scrollView);
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager)
        return;
    // Bottom row first: each goes to the front of the download queue, so the
    // topmost visible fax is fetched first.
    QList<QWidget *> cells = tableView()->visibleCells();
    // Sorts by global y, largest first. For example, cells at y 100, 260 and 420 are requested in
    // the order 420, 260, 100.
    std::sort(cells.begin(), cells.end(), [](QWidget *a, QWidget *b) {
        return a->mapToGlobal(QPoint()).y() > b->mapToGlobal(QPoint()).y();
    });
    QList<ZTFaxModelPtr> visible;
    for (QWidget *widget : cells) {
        auto *cell = qobject_cast<MVFaxInboxCell *>(widget);
        if (!cell || !cell->fax())
            continue;
        visible << cell->fax();
        manager->downloadFileWithFax(cell->fax());
    }
    // The list handed over keeps the same bottom-to-top order.
    manager->setInboxFaxVisibleList(visible);
}

void MVFaxInboxViewController::scrollToFaxID(qint64 DBID)
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager)
        return;
    // Pending new faxes are loaded first so the row looked up below refers to the reloaded list.
    if (manager->newInboxFaxCount() > 0)
        reloadFaxs();
    // An ID of 0 only reloads; it does not scroll.
    if (DBID == 0)
        return;
    const ZTFaxModelPtr fax = manager->faxMap().value(DBID);
    const std::optional<ZTIndexPath> path = fax ? manager->indexWithFax(fax, ZTFaxManager::ListInbox) : std::nullopt;
    // An unknown fax, or one without an index, scrolls to row 0. An empty table does not scroll.
    if (numberOfRows() > 0)
        tableView()->scrollToRow(path ? int(path->row) : 0, KKRowListView::ScrollPosition::Top, KKAnimations::enabled());
}

// --- synchronisation ---------------------------------------------------------------------

void MVFaxInboxViewController::willSyncInboxFaxs()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager)
        return;
    m_synchronizing = true;
    // This snapshot is compared with the count at completion, so notices are posted only when the
    // count changed during the sync.
    m_notLoadedFaxCount = manager->newInboxFaxCount();
    // A sync of type 1 is treated as automatic (see below); such a sync hides the button when it
    // starts.
    if (manager->syncType() == 1)
        hideLoadNewFaxButton();
}

void MVFaxInboxViewController::syncInboxFaxsCompleted()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (!manager)
        return;
    const qint64 n = manager->newInboxFaxCount();
    // n is the manager's whole new-fax count, not the difference. For example, 3 at the start and
    // 5 at the end posts the multiple-fax notice with 5.
    if (n > 0 && n != m_notLoadedFaxCount) {
        const ZTFaxModelPtr single = n == 1 ? manager->lastSyncFax() : nullptr;
        if (n == 1)
            ZTObject::postNotificationName(QStringLiteral("kZTReceivedSingleFaxNotification"), QVariant::fromValue(single));
        else
            ZTObject::postNotificationName(QStringLiteral("kZTReceivedMultipleFaxsNotification"), QVariant::fromValue(n));
        // The fax page turns this into the desktop notice (one fax, or none for several).
        ZTObject::postNotificationName(QStringLiteral("kZTShowFaxNotificationAlert"),
                                       single ? QVariant::fromValue(single) : QVariant());
    }
    // Three cases. A manual sync reloads if anything is new and shows the button with the 5 s
    // auto-hide. An automatic sync with rows already listed does not reload and shows the button
    // with no auto-hide (0). An automatic sync into an empty list reloads and auto-hides.
    const bool automatic = manager->syncType() == 1;
    if (!automatic) {
        if (n > 0)
            reloadFaxs();
        showLoadNewFaxButton(n, kButtonHideDelayMs);
    } else if (!faxList().isEmpty()) {
        showLoadNewFaxButton(n, 0);
    } else {
        reloadFaxs();
        showLoadNewFaxButton(n, kButtonHideDelayMs);
    }
    // The flag is cleared before faxsDidLiveUpdate, so refresh is accepted again from this point.
    m_synchronizing = false;
    faxsDidLiveUpdate();
    if (!automatic) {
        const ZTDeviceManagerInterfacePtr devices = ZTDAO::DAO().deviceManager();
        const QList<ZTDeviceModelPtr> list = devices ? devices->devicesList() : QList<ZTDeviceModelPtr>();
        const auto failed = std::count_if(list.cbegin(), list.cend(),
                                          [](const ZTDeviceModelPtr &d) { return d && d->syncFailureCount() != 0; });
        // The result counts as successful unless every device failed. Three devices with one
        // failure is success, with three failures it is not. With no devices, 0 equals 0 and the
        // toast shows failure.
        m_syncResultView->showWithSuccessful(failed != list.size());
        // The toast's size hint can change with its message, so the overlays are placed again.
        layoutOverlays();
    }
}

// --- new-faxes button ----------------------------------------------------------------------

void MVFaxInboxViewController::moveButton(int x, std::function<void()> done)
{
    // Only x changes; y and size stay as they are.
    QRect to = m_loadNewFaxButton->geometry();
    to.moveLeft(x);
    // With animations off, the button jumps and done runs before this returns.
    if (!KKAnimations::enabled()) {
        m_loadNewFaxButton->setGeometry(to);
        if (done)
            done();
        return;
    }
    // The animation is parented to the button and deleted when it stops.
    auto *animation = new QPropertyAnimation(m_loadNewFaxButton, "geometry", m_loadNewFaxButton);
    animation->setDuration(KKAnimations::duration(300));
    animation->setEndValue(to);
    if (done)
        connect(animation, &QPropertyAnimation::finished, this, std::move(done));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MVFaxInboxViewController::showLoadNewFaxButton(qint64 count, int hideAfterMs)
{
    // A zero count means hide, so the button never shows 0.
    if (count == 0) {
        hideLoadNewFaxButton();
        return;
    }
    // The timer below compares its captured generation with the current one.
    const quint64 generation = ++m_buttonGeneration;
    m_loadNewFaxButton->setNewFaxCount(count);
    m_loadNewFaxButton->show();
    const QSize size = m_loadNewFaxButton->sizeHint();
    // The button starts just past the right edge and slides in to sit flush right.
    m_loadNewFaxButton->setGeometry(width(), 20, size.width(), size.height());
    m_loadNewFaxButton->raise();
    moveButton(width() - size.width(), {});
    // hideAfterMs of 0 leaves the button until a later hide or reload.
    if (hideAfterMs > 0) {
        QPointer<MVFaxInboxViewController> self(this);
        QTimer::singleShot(hideAfterMs, this, [self, generation] {
            // A later show or hide owns the button now.
            if (!self || generation != self->m_buttonGeneration)
                return;
            // The button slides out first and is hidden only when the slide ends; self may be gone
            // by then.
            self->moveButton(self->width(), [self] {
                if (self)
                    self->m_loadNewFaxButton->hide();
            });
        });
    }
}

void MVFaxInboxViewController::hideLoadNewFaxButton()
{
    // Hiding an already hidden button does not bump the generation.
    if (!m_loadNewFaxButton || m_loadNewFaxButton->isHidden())
        return;
    // Bumping the generation cancels any pending auto-hide from showLoadNewFaxButton.
    ++m_buttonGeneration;
    QPointer<MVFaxInboxViewController> self(this);
    moveButton(width(), [self] {
        if (!self)
            return;
        self->m_loadNewFaxButton->hide();
        // The count is cleared only after the slide-out, so the text does not change while the
        // button moves.
        self->m_loadNewFaxButton->setNewFaxCount(0);
    });
}

void MVFaxInboxViewController::loadNewFaxButtonClick()
{
    // The jump to the top is never animated.
    if (numberOfRows() > 0)
        tableView()->scrollToRow(0, KKRowListView::ScrollPosition::Top, false);
    hideLoadNewFaxButton();
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (manager && manager->newInboxFaxCount() >= 1)
        reloadFaxs();
}

// --- deleting and favourites -----------------------------------------------------------------

void MVFaxInboxViewController::askDeleteFaxs()
{
    QPointer<MVFaxInboxViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_delete_selected_fax"), [self](bool ok) {
        // The QPointer guards against the controller being deleted while the question is open.
        if (self && ok)
            self->deleteSelectedFaxs();
    });
}

void MVFaxInboxViewController::deleteSelectedFaxs()
{
    const QList<ZTFaxModelPtr> faxes = selectedFaxs();
    // Selection mode ends even when nothing gets deleted below.
    setMultipleSelecting(false);
    ZTFaxManager *manager = ZTFaxManager::manager();
    // Only one deletion runs at a time; an open sheet blocks a new one.
    if (faxes.isEmpty() || !manager || m_progressSheet)
        return;
    QPointer<MVFaxInboxViewController> self(this);
    m_progressSheet = new MVFaxDeleteProgressSheet(window(), faxes.size(), [] {
        // The cancel callback looks up the manager afresh instead of capturing this one.
        if (ZTFaxManager *current = ZTFaxManager::manager())
            current->cancelDeleteInboxFaxes();
    });
    const bool started = manager->deleteInboxFaxes(
        faxes,
        [self](qint64 done, qint64 total) {
            if (self && self->m_progressSheet)
                self->m_progressSheet->setProgress(done, total);
        },
        [self](const QList<ZTFaxModelPtr> &deleted, const QList<ZTFaxModelPtr> &failed) {
            if (!self)
                return;
            // Faxes of a server that could not be reached fail all at once:
            // the sheet still ends on the whole count. Ending it here is not
            // a Cancel: nothing is cancelled.
            if (self->m_progressSheet) {
                // For example, 4 deleted and 2 failed ends the sheet at 6 of 6.
                const qint64 total = deleted.size() + failed.size();
                self->m_progressSheet->setProgress(total, total);
                self->m_progressSheet->end();
            }
            if (!failed.isEmpty())
                self->askOfflineDelete(failed);
            self->deleteSelectedFaxesCompleted();
        });
    // If the manager refuses to start, the sheet is closed at once.
    if (!started && m_progressSheet)
        m_progressSheet->end();
}

void MVFaxInboxViewController::askOfflineDelete(const QList<ZTFaxModelPtr> &failed)
{
    QStringList names;
    // Device names are listed once each; faxes with no device add an empty name once. For example,
    // two faxes on A and one on B give "A,B".
    for (const ZTFaxModelPtr &fax : failed) {
        const ZTDeviceModelPtr device = fax ? fax->device() : nullptr;
        const QString name = device ? device->getDeviceName() : QString();
        if (!names.contains(name))
            names << name;
    }
    const QString title = ZTLocalizedStringWithArguments(QStringLiteral("ask_offline_delete_these_faxes"),
                                                         {names.join(QLatin1Char(','))});
    QPointer<MVFaxInboxViewController> self(this);
    ZTAskAlert::presentSheet(window(), {}, title, {}, {}, true, true, [self, failed](bool ok) {
        if (!ok)
            return;
        // On yes, each failed fax is removed through ZTFaxStateChanges using its own isDeleted
        // flag, and completion then runs a second time.
        for (const ZTFaxModelPtr &fax : failed)
            ZTFaxStateChanges::deleteWithPermanently(fax, fax->isDeleted());
        if (self)
            self->deleteSelectedFaxesCompleted();
    });
}

void MVFaxInboxViewController::deleteSelectedFaxesCompleted()
{
    // With rows left, the table reloads only when no cell is visible.
    if (!faxList().isEmpty()) {
        if (tableView()->visibleCells().isEmpty())
            tableView()->reloadData();
        return;
    }
    // An empty list reloads, and scrolls to the top if rows came back.
    reloadFaxs();
    if (numberOfRows() > 0)
        tableView()->scrollToRow(0, KKRowListView::ScrollPosition::Top, KKAnimations::enabled());
}

void MVFaxInboxViewController::favoriteFaxs()
{
    const QList<ZTFaxModelPtr> faxes = selectedFaxs();
    // Selected faxes are only ever marked as favourites here, never unmarked.
    for (const ZTFaxModelPtr &fax : faxes)
        ZTFaxStateChanges::modifyFavoriteStatus(fax, true);
    setMultipleSelecting(false);
}

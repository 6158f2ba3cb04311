/*
 * Shows the fax manager's deleted list as a recycle-bin table of ZTDeletedCell rows, giving the
 * base class its list type, notice names and row data. A click goes through the base's
 * toggleSelectionOrOpen, so it ticks a fax while selecting and opens it otherwise. The delete and
 * restore toolbar buttons act on every ticked fax of the whole list, end multi-select and let
 * scrollToTopOrReload settle the table. The clear-bin notice asks first, then deletes every listed
 * fax for good and asks the manager to read the bin again.
 */
#include "FaxList/ZTDeletedView.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTImageView.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/ZTLabel.h"
#include "Button/KKImageTitleButton.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTDeletedCell.h"
#include "FaxList/ZTOlderFaxNotifications.h"
#include "FaxList/ZTViewFaxModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>
#include <QTimer>

namespace {
// Used both to register the row class and to dequeue it, so the two always agree.
const QString kDeletedViewCellIdentifier = QStringLiteral("ZTDeletedCell");
}

ZTDeletedView::ZTDeletedView(QWidget *parent) : ZTFaxBoxView(parent) {}

quint64 ZTDeletedView::faxListType() const
{
    return ZTFaxManager::ListDeleted;
}

QString ZTDeletedView::insertNotification() const
{
    return kZTDeletedFaxInsertNotificaion;
}

QString ZTDeletedView::removeNotification() const
{
    return kZTDeletedFaxRemoveNotification;
}

QString ZTDeletedView::reloadNotification() const
{
    return kZTDeletedFaxReloadNotificaion;
}

QList<ZTFaxModelPtr> ZTDeletedView::faxList() const
{
    ZTFaxManager *manager = faxManager();
    // Without a manager the box is empty: zero rows, and hasFaxs is false.
    return manager ? manager->deletedFaxList() : QList<ZTFaxModelPtr>();
}

void ZTDeletedView::initSubviews()
{
    ZTFaxBoxView::initSubviews();
    emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_data")));
    tableView()->registerClass<ZTDeletedCell>(kDeletedViewCellIdentifier);
    // The same title keys are given again in setUpLocalizableStrings, so the buttons follow a
    // change of language.
    m_deleteButton = makeToolbarButton(QStringLiteral("fax_toolbar_delete"), QStringLiteral("action_delete_permanent"),
                                       [this] { askDeleteFaxs(); });
    m_restoreButton = makeToolbarButton(QStringLiteral("fax_toolbar_restore"), QStringLiteral("action_restore"),
                                        [this] { restoreFaxs(); });
    setToolbarItems({m_deleteButton, m_restoreButton});
}

void ZTDeletedView::initCallbacks()
{
    ZTFaxBoxView::initCallbacks();
    // The row's height depends on the fax (60, or 80 with remarks), so a state change has the base
    // re-measure that row.
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        faxStatusDidChange(n.object.value<ZTFaxModelPtr>());
    });
    // Unlike askDeleteFaxs, the question comes up at once, with no delay.
    ZTObject::observeNotification(this, kZTClearDeletedFaxesNotification,
                                  [this](const ZTNotification &) { askClearDeletedFaxes(); });
}

void ZTDeletedView::setUpLocalizableStrings()
{
    ZTFaxBoxView::setUpLocalizableStrings();
    emptyLabel()->setText(ZTLocalizedString(QStringLiteral("text_recycle_bin_empty")));
    retitle(m_deleteButton, QStringLiteral("action_delete_permanent"));
    retitle(m_restoreButton, QStringLiteral("action_restore"));
}

int ZTDeletedView::tableViewNumberOfRowsInSection(ZTTableView *, int)
{
    return int(faxList().size());
}

QWidget *ZTDeletedView::tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path)
{
    // A cell of another class from the queue becomes null here, and that null is what the table
    // gets.
    auto *cell = qobject_cast<ZTDeletedCell *>(table->dequeueReusableCellWithIdentifier(kDeletedViewCellIdentifier));
    if (cell)
        cell->setFax(faxAtIndexPath(path));
    return cell;
}

double ZTDeletedView::tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &path)
{
    const ZTFaxModelPtr fax = faxAtIndexPath(path);
    // Picks between the cell's 60 and 80 point heights from the fax; a row outside the list passes
    // a null fax.
    return ZTFaxRecordCell::heightFor(fax.get(), ZTDeletedCell::kHeight, ZTDeletedCell::kHeightWithRemarks);
}

void ZTDeletedView::didSelectRowAtIndexPath(const KKIndexPath &path)
{
    toggleSelectionOrOpen(path);
}

void ZTDeletedView::askDeleteFaxs()
{
    // The guard makes the delayed call and the alert's answer do nothing if the view is gone by
    // then.
    const QPointer<ZTDeletedView> self(this);
    // The kAskDelayMs (100 ms) wait lets the toolbar button's click finish before the modal
    // question opens.
    QTimer::singleShot(kAskDelayMs, this, [self] {
        if (!self)
            return;
        ZTAskAlert::presentToWindow(self->window(), QStringLiteral("tips_delete_selected_fax"), [self](bool ok) {
            if (self && ok)
                self->deleteSelectedFaxs();
        });
    });
}

void ZTDeletedView::deleteSelectedFaxs()
{
    // Runs over the list returned when the loop starts, and over all of it, not only rows on
    // screen; each ticked fax is unticked before it is deleted for good.
    for (const ZTFaxModelPtr &fax : faxList()) {
        if (!fax || !fax->selected())
            continue;
        fax->setSelected(false);
        ZTFaxStateChanges::deleteWithPermanently(fax, true);
    }
    // Multi-select ends only after every ticked fax has been handled.
    cancelSelecting();
    scrollToTopOrReload();
}

void ZTDeletedView::restoreFaxs()
{
    for (const ZTFaxModelPtr &fax : faxList()) {
        if (!fax || !fax->selected())
            continue;
        fax->setSelected(false);
        // Same walk as deleteSelectedFaxs, but each ticked fax is restored instead of deleted.
        ZTFaxStateChanges::restore(fax);
    }
    cancelSelecting();
    scrollToTopOrReload();
}

void ZTDeletedView::askClearDeletedFaxes()
{
    const QPointer<ZTDeletedView> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("ask_delete_these_faxes"), [self](bool ok) {
        if (self && ok)
            self->clearDeletedFaxes();
    });
}

void ZTDeletedView::clearDeletedFaxes()
{
    // Multi-select ends first, so no tick is left on faxes about to go.
    cancelSelecting();
    // The faxes concerned are those listed now; the bin is then read anew,
    // so faxes not paged in yet show instead of an empty list.
    for (const ZTFaxModelPtr &fax : faxList())
        ZTFaxStateChanges::deleteWithPermanently(fax, true);
    // The table and empty state are brought up to date before the manager is asked to read the bin
    // again.
    tableView()->reloadData();
    faxDidLoaded();
    if (ZTFaxManager *manager = faxManager())
        manager->reloadFaxs(ZTFaxManager::ListDeleted);
}

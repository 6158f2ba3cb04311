/*
 * Feeds the older outbox table from two lists read from ZTFaxManager on every call: section 0
 * holds the faxes being sent, section 1 the finished ones, and a row maps into the list its
 * section names. Nothing is cached, so row counts, cells and heights follow the manager at that
 * moment, and all come out empty when there is no manager. The two section headers are hidden
 * cells made on first use and recoloured each time the table asks for them, which is why an
 * appearance change reloads the table. The toolbar deletes the selected faxes (after a delayed
 * question) or adds them to favourites, and both end selection mode. Send results of saved outbox
 * faxes that reach sent or failed become desktop notice requests.
 */
#include "FaxList/ZTOutboxView.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Cell/ZTTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Button/KKImageTitleButton.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTOlderFaxNotifications.h"
#include "FaxList/ZTOutboxCell.h"
#include "FaxList/ZTViewFaxModel.h"

#include "Appearance/KKAppearanceManager.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>
#include <QTimer>

namespace {
// The same identifier registers the cell class and is used to dequeue and tag cells, so the three
// uses must match.
const QString kOutboxViewCellIdentifier = QStringLiteral("ZTOutboxCell");
}

ZTOutboxView::ZTOutboxView(QWidget *parent) : ZTFaxBoxView(parent) {}

quint64 ZTOutboxView::faxListType() const
{
    return ZTFaxManager::ListOutbox;
}

QString ZTOutboxView::insertNotification() const
{
    return kZTOutboxFaxInsertNotificaion;
}

QString ZTOutboxView::removeNotification() const
{
    return kZTOutboxFaxRemoveNotification;
}

QString ZTOutboxView::reloadNotification() const
{
    return kZTOutboxFaxReloadNotificaion;
}

QList<ZTFaxModelPtr> ZTOutboxView::faxSendingList() const
{
    ZTFaxManager *manager = faxManager();
    return manager ? manager->outboxFaxSendingList() : QList<ZTFaxModelPtr>();
}

QList<ZTFaxModelPtr> ZTOutboxView::faxFinishedList() const
{
    ZTFaxManager *manager = faxManager();
    return manager ? manager->outboxFaxFinishedList() : QList<ZTFaxModelPtr>();
}

qsizetype ZTOutboxView::faxsCount() const
{
    // The sum of both sections; hasFaxs relies on it to choose between the table and the empty
    // view.
    return faxSendingList().size() + faxFinishedList().size();
}

ZTFaxModelPtr ZTOutboxView::faxFromIndexPath(const KKIndexPath &path) const
{
    // Any section other than 0 or 1 gets an empty list, so a path there always yields no fax.
    const QList<ZTFaxModelPtr> list = path.section == 0 ? faxSendingList()
                                      : path.section == 1 ? faxFinishedList()
                                                          : QList<ZTFaxModelPtr>();
    // Negative or too-large rows yield nullptr instead of failing; row 3 of a three-fax list gives
    // null.
    return path.row >= 0 && path.row < list.size() ? list.at(path.row) : nullptr;
}

void ZTOutboxView::initSubviews()
{
    ZTFaxBoxView::initSubviews();
    emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_task")));
    tableView()->registerClass<ZTOutboxCell>(kOutboxViewCellIdentifier);
    // Each toolbar button only starts its action; both act on the faxes whose selected flag is
    // set.
    m_deleteButton = makeToolbarButton(QStringLiteral("fax_toolbar_delete"), QStringLiteral("action_delete"),
                                       [this] { askDeleteFaxs(); });
    m_favoriteButton = makeToolbarButton(QStringLiteral("fax_toolbar_favorite"), QStringLiteral("action_collect"),
                                         [this] { favoriteFaxs(); });
    setToolbarItems({m_deleteButton, m_favoriteButton});
}

void ZTOutboxView::fillTableDelegate(ZTTableViewDelegate &delegate)
{
    ZTFaxBoxView::fillTableDelegate(delegate);
    delegate.viewForHeaderInSection = [this](ZTTableView *, int section) { return headerForSection(section); };
    // Both headers share the fixed kHeaderHeight of 30.
    delegate.heightForHeaderInSection = [](ZTTableView *, int) { return double(kHeaderHeight); };
}

void ZTOutboxView::initCallbacks()
{
    ZTFaxBoxView::initCallbacks();
    // faxStatusDidChange is the base box's handler; only the send-result handler is this class's
    // own.
    ZTObject::observeNotification(this, kZTFaxSendResultChangedNotificaion, [this](const ZTNotification &n) {
        faxSendResultChanged(n.object.value<ZTFaxModelPtr>());
    });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        faxStatusDidChange(n.object.value<ZTFaxModelPtr>());
    });
}

void ZTOutboxView::setUpLocalizableStrings()
{
    ZTFaxBoxView::setUpLocalizableStrings();
    emptyLabel()->setText(ZTLocalizedString(QStringLiteral("text_outbox_empty")));
    // Going through the getters makes the header cells here if the table has not asked for them
    // yet.
    sendingHeaderCell()->textLabel()->setText(ZTLocalizedString(QStringLiteral("tips_underway")));
    finishedHeaderCell()->textLabel()->setText(ZTLocalizedString(QStringLiteral("tips_finished")));
}

void ZTOutboxView::setUpAppearanceLightMode()
{
    ZTFaxBoxView::setUpAppearanceLightMode();
    // The headers take their colours when they are asked for.
    if (m_sendingHeaderCell)
        tableView()->reloadData();
}

void ZTOutboxView::setUpAppearanceDarkMode()
{
    ZTFaxBoxView::setUpAppearanceDarkMode();
    // Reloading only once the headers exist, since before then there is nothing to recolour.
    if (m_sendingHeaderCell)
        tableView()->reloadData();
}

ZTTableViewCell *ZTOutboxView::sendingHeaderCell()
{
    if (!m_sendingHeaderCell) {
        // Made on the first request only; parented to the view so Qt deletes it with the view, and
        // hidden while it stands outside the table.
        m_sendingHeaderCell = ZTTableViewCell::cellWithStyle(0, QStringLiteral("_sendingHeaderCell"));
        m_sendingHeaderCell->setParent(this);
        m_sendingHeaderCell->hide();
    }
    return m_sendingHeaderCell;
}

ZTTableViewCell *ZTOutboxView::finishedHeaderCell()
{
    if (!m_finishedHeaderCell) {
        m_finishedHeaderCell = ZTTableViewCell::cellWithStyle(0, QStringLiteral("_finishedHeaderCell"));
        m_finishedHeaderCell->setParent(this);
        m_finishedHeaderCell->hide();
    }
    return m_finishedHeaderCell;
}

void ZTOutboxView::colourHeader(ZTTableViewCell *header)
{
    // The colours follow the appearance at the moment of the call, so a header is right only after
    // it is asked for again.
    const bool light = KKIsLightAppearance();
    header->textLabel()->setTextColor(light ? ZTColorWithHex(0x555555) : QColor(Qt::white));
    header->setBackgroundColor(light ? ZTColorWithHex(0xECEDF0) : ZTColorWithHex(0x353535));
    header->setSeparatorColor(light ? QColor::fromRgbF(0.9, 0.9, 0.9) : QColor::fromRgbF(0.5, 0.5, 0.5));
}

QWidget *ZTOutboxView::headerForSection(int section)
{
    // Section 0 takes the sending header and every other section the finished one.
    ZTTableViewCell *header = section == 0 ? sendingHeaderCell() : finishedHeaderCell();
    colourHeader(header);
    return header;
}

int ZTOutboxView::tableViewNumberOfRowsInSection(ZTTableView *, int section)
{
    return int(section == 0 ? faxSendingList().size() : section == 1 ? faxFinishedList().size() : 0);
}

QWidget *ZTOutboxView::tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path)
{
    // A reused cell is taken when one is free; a new one is tagged with the identifier so the
    // table can dequeue it later.
    auto *cell = qobject_cast<ZTOutboxCell *>(table->dequeueReusableCellWithIdentifier(kOutboxViewCellIdentifier));
    if (!cell) {
        cell = KKMake<ZTOutboxCell>();
        cell->setIdentifier(kOutboxViewCellIdentifier);
    }
    cell->setFax(faxFromIndexPath(path));
    return cell;
}

double ZTOutboxView::tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &path)
{
    const ZTFaxModelPtr fax = faxFromIndexPath(path);
    // heightFor chooses between 55 and 75 from the fax; a path with no fax passes null.
    return ZTFaxRecordCell::heightFor(fax.get(), ZTOutboxCell::kHeight, ZTOutboxCell::kHeightWithRemarks);
}

void ZTOutboxView::didSelectRowAtIndexPath(const KKIndexPath &path)
{
    toggleSelectionOrOpen(path);
}

void ZTOutboxView::faxSendResultChanged(const ZTFaxModelPtr &fax)
{
    // Null faxes, faxes not yet stored (DBID 0 or less) and faxes of other boxes are ignored.
    if (!fax || fax->DBID() <= 0 || fax->type() != ZTFaxModel::TypeOutbox)
        return;
    // Only the two end states raise a notice; other send-result changes post nothing.
    if (fax->status() == ZTFaxModel::StatusSent || fax->status() == ZTFaxModel::StatusFailed)
        ZTObject::postNotificationName(kZTShowFaxNotificationAlert, QVariant::fromValue(fax));
}

void ZTOutboxView::scrollToFaxID(qint64 faxID)
{
    ZTFaxManager *manager = faxManager();
    // Ids of 0 or less never name a stored fax.
    if (!manager || faxID <= 0)
        return;
    const ZTFaxModelPtr fax = manager->faxWithDBID(faxID);
    // The table scrolls only when the fax is found and the manager has a place for it in the
    // outbox list; that place is turned into the table's own index path.
    if (const std::optional<ZTIndexPath> path = fax ? manager->indexWithFax(fax, faxListType()) : std::nullopt)
        tableView()->scrollToRowAtIndexPath(KKIndexPathForRow(path->row, path->section), true);
}

void ZTOutboxView::askDeleteFaxs()
{
    const QPointer<ZTOutboxView> self(this);
    // The question comes after kAskDelayMs; self is checked again when the alert answers, because
    // the view may be gone by then.
    QTimer::singleShot(kAskDelayMs, this, [self] {
        if (!self)
            return;
        ZTAskAlert::presentToWindow(self->window(), QStringLiteral("tips_delete_selected_fax"), [self](bool ok) {
            if (self && ok)
                self->deleteSelectedFaxs();
        });
    });
}

void ZTOutboxView::deleteSelectedFaxs()
{
    // The two lists are joined once before the loop starts, so faxes leaving the lists during
    // deletion do not disturb it.
    for (const ZTFaxModelPtr &fax : faxSendingList() + faxFinishedList()) {
        if (!fax || !fax->selected())
            continue;
        // The selection mark is cleared before the fax is sent away.
        fax->setSelected(false);
        // To the recycle bin; a fax being sent stays (the core refuses it).
        ZTFaxStateChanges::deleteWithPermanently(fax, false);
    }
    // Selection mode ends and the table is scrolled or reloaded once, after all the selected faxes
    // have been handled.
    cancelSelecting();
    scrollToTopOrReload();
}

void ZTOutboxView::favoriteFaxs()
{
    for (const ZTFaxModelPtr &fax : faxSendingList() + faxFinishedList()) {
        // This only adds favourites; faxes already among them are set again, and none is removed.
        if (fax && fax->selected())
            ZTFaxStateChanges::modifyFavoriteStatus(fax, true);
    }
    cancelSelecting();
}

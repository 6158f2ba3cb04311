/*
 * Shows the fax manager's favourite list in a table of ZTFavoriteCell rows, giving the base class
 * the list type, notice names and row data. State notices go to the base, which re-measures the
 * changed fax's row. A click always opens the fax: this box has no multi-select handling and no
 * toolbar buttons.
 */
#include "FaxList/ZTFavoriteView.h"

#include "Base/Table/ZTTableView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/ZTFavoriteCell.h"
#include "FaxList/ZTViewFaxModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTFaxManager.h"

namespace {
// Used both to register the row class and to dequeue it, so the two always agree.
const QString kFavoriteViewCellIdentifier = QStringLiteral("ZTFavoriteCell");
}

ZTFavoriteView::ZTFavoriteView(QWidget *parent) : ZTFaxBoxView(parent) {}

quint64 ZTFavoriteView::faxListType() const
{
    return ZTFaxManager::ListFavorite;
}

QString ZTFavoriteView::insertNotification() const
{
    return kZTFavoriteFaxInsertNotificaion;
}

QString ZTFavoriteView::removeNotification() const
{
    return kZTFavoriteFaxRemoveNotification;
}

QString ZTFavoriteView::reloadNotification() const
{
    return kZTFavoriteFaxReloadNotificaion;
}

QList<ZTFaxModelPtr> ZTFavoriteView::faxList() const
{
    ZTFaxManager *manager = faxManager();
    // Without a manager the box is empty: zero rows, and hasFaxs is false.
    return manager ? manager->favoriteFaxList() : QList<ZTFaxModelPtr>();
}

void ZTFavoriteView::initSubviews()
{
    ZTFaxBoxView::initSubviews();
    emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("base_content_is_empty_data")));
    tableView()->registerClass<ZTFavoriteCell>(kFavoriteViewCellIdentifier);
}

void ZTFavoriteView::initCallbacks()
{
    ZTFaxBoxView::initCallbacks();
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        // The row's height depends on the fax (60, or 80 with remarks), so a state change has the
        // base re-measure that row.
        faxStatusDidChange(n.object.value<ZTFaxModelPtr>());
    });
}

void ZTFavoriteView::setUpLocalizableStrings()
{
    ZTFaxBoxView::setUpLocalizableStrings();
    emptyLabel()->setText(ZTLocalizedString(QStringLiteral("text_content_is_empty")));
}

int ZTFavoriteView::tableViewNumberOfRowsInSection(ZTTableView *, int)
{
    return int(faxList().size());
}

QWidget *ZTFavoriteView::tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path)
{
    // A cell of another class from the queue becomes null here, and that null is what the table
    // gets.
    auto *cell = qobject_cast<ZTFavoriteCell *>(table->dequeueReusableCellWithIdentifier(kFavoriteViewCellIdentifier));
    if (cell)
        cell->setFax(faxAtIndexPath(path));
    return cell;
}

double ZTFavoriteView::tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &path)
{
    const ZTFaxModelPtr fax = faxAtIndexPath(path);
    // Picks between the cell's 60 and 80 point heights from the fax; a row outside the list passes
    // a null fax.
    return ZTFaxRecordCell::heightFor(fax.get(), ZTFavoriteCell::kHeight, ZTFavoriteCell::kHeightWithRemarks);
}

void ZTFavoriteView::didSelectRowAtIndexPath(const KKIndexPath &path)
{
    // A row outside the list gives a null fax, and the click then does nothing.
    if (const ZTFaxModelPtr fax = faxAtIndexPath(path))
        ZTViewFaxModel::viewFax(fax, faxListType(), 0);
}

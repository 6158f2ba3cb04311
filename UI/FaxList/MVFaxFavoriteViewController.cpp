/*
 * Gives the favourites list its row class and re-measures a row when its fax's status changes.
 */
#include "FaxList/MVFaxFavoriteViewController.h"

#include "Base/Button/MVToolbarButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include "FaxList/MVFaxFavoriteCell.h"
#include "FaxList/MVFaxListNotifications.h"
#include "Table/KKSimpleTableView.h"

MVFaxFavoriteViewController::MVFaxFavoriteViewController(QWidget *parent) : MVFaxMixedListViewController(parent) {}

void MVFaxFavoriteViewController::tableViewDidLoad()
{
    tableView()->registerClass<MVFaxFavoriteCell>(MVTableViewCell::identifierOf<MVFaxFavoriteCell>());
}

QWidget *MVFaxFavoriteViewController::dequeueCell()
{
    return MVTableViewCell::cellWithTableView<MVFaxFavoriteCell>(tableView());
}

void MVFaxFavoriteViewController::initCallbacks()
{
    MVFaxMixedListViewController::initCallbacks();
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        faxStatusDidChange(n.object.value<ZTFaxModelPtr>());
    });
}

void MVFaxFavoriteViewController::faxStatusDidChange(const ZTFaxModelPtr &fax)
{
    // A fax not shown here gives a row below 0 and nothing happens; a listed fax's row is
    // re-measured, so a changed remark can resize it.
    const int row = rowOfFax(fax);
    if (row >= 0)
        tableView()->noteHeightOfRowChanged(row);
}

/*
 * Serves the favourites and recycle-bin rows from the base's fax list. Heights come from
 * MVFaxMixedListCell::rowHeight, and the subclass supplies cells through dequeueCell.
 * removeSelectedFaxesCompleted runs after a batch removal and chooses between a reload from the
 * fax manager and a local redraw.
 */
#include "FaxList/MVFaxMixedListViewController.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "FaxList/MVFaxMixedListCell.h"
#include "Animation/KKAnimations.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"

MVFaxMixedListViewController::MVFaxMixedListViewController(QWidget *parent) : MVFaxListBaseViewController(parent) {}

void MVFaxMixedListViewController::initSubviews()
{
    MVFaxListBaseViewController::initSubviews();
    // A 70-point left inset starts separators just before the row's text column at 68, not under
    // the icon.
    tableView()->setSeparatorInset(QMarginsF(70, 0, 20, 0));
}

void MVFaxMixedListViewController::initCallbacks()
{
    MVFaxListBaseViewController::initCallbacks();
    initCallbacksWithScrollView(tableView()->tableView());
}

void MVFaxMixedListViewController::updateAppearance()
{
    MVFaxListBaseViewController::updateAppearance();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(KKIsLightAppearance() ? 0xF3F3F3 : 0x191919));
    setPalette(palette);
}

int MVFaxMixedListViewController::numberOfRows()
{
    return int(faxList().size());
}

QWidget *MVFaxMixedListViewController::cellForRow(int row)
{
    QWidget *widget = dequeueCell();
    // A widget of any other class is returned as it is, with no fax set.
    if (auto *cell = qobject_cast<MVFaxMixedListCell *>(widget)) {
        cell->setFax(faxAtRow(row));
        cell->setDelegate(this, this);
    }
    return widget;
}

double MVFaxMixedListViewController::heightOfRow(int row)
{
    const ZTFaxModelPtr fax = faxAtRow(row);
    // A null fax from faxAtRow gets the plain 60-point height.
    return MVFaxMixedListCell::rowHeight(fax.get());
}

void MVFaxMixedListViewController::removeSelectedFaxesCompleted()
{
    KKSimpleTableView *table = tableView();
    if (!faxList().isEmpty()) {
        // While rows remain, only a table showing no cells at all is reloaded; otherwise the table
        // is left alone.
        if (table->visibleCells().isEmpty())
            table->reloadData();
        return;
    }
    // An empty list asks the manager, if there is one, to reload this list type. The table then
    // scrolls to the top, animated only when animations are enabled.
    if (ZTFaxManager *manager = ZTFaxManager::manager())
        manager->reloadFaxs(faxListType());
    table->scrollToRow(0, KKRowListView::ScrollPosition::Top, KKAnimations::enabled());
}

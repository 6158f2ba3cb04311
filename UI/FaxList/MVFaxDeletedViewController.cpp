/*
 * Drives the recycle bin's actions. The multi-select toolbar's delete and restore buttons run
 * askDeleteFaxs and restoreFaxs. Delete and empty-the-bin first ask through an alert, and each
 * alert's answer is guarded by a QPointer, because the controller may be gone by the time the user
 * replies. Each bulk action leaves multi-select mode, applies the state change to every fax, and
 * then lets the base class drop the rows.
 */
#include "FaxList/MVFaxDeletedViewController.h"

#include "Base/Button/MVToolbarButton.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include "Base/Alert/ZTAskAlert.h"
#include "FaxList/MVFaxDeletedCell.h"
#include "FaxList/MVFaxMultipleSelectingToolbar.h"
#include "Network/Fax/ZTFaxStateChanges.h"
#include "Table/KKSimpleTableView.h"

#include <QAbstractButton>
#include <QPointer>

MVFaxDeletedViewController::MVFaxDeletedViewController(QWidget *parent) : MVFaxMixedListViewController(parent) {}

void MVFaxDeletedViewController::tableViewDidLoad()
{
    tableView()->registerClass<MVFaxDeletedCell>(MVTableViewCell::identifierOf<MVFaxDeletedCell>());
}

QWidget *MVFaxDeletedViewController::dequeueCell()
{
    return MVTableViewCell::cellWithTableView<MVFaxDeletedCell>(tableView());
}

void MVFaxDeletedViewController::initSubviews()
{
    MVFaxMixedListViewController::initSubviews();
    MVFaxMultipleSelectingToolbar *toolbar = selectingToolbar();
    // Wiring is added after the base class builds the toolbar, so selectingToolbar() must already
    // exist here.
    connect(toolbar->deleteButton(), &QAbstractButton::clicked, this, [this] { askDeleteFaxs(); });
    connect(toolbar->restoreButton(), &QAbstractButton::clicked, this, [this] { restoreFaxs(); });
}

void MVFaxDeletedViewController::askDeleteFaxs()
{
    QPointer<MVFaxDeletedViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_delete_selected_fax"), [self](bool ok) {
        if (self && ok)
            self->deleteSelectedFaxs();
    });
}

void MVFaxDeletedViewController::deleteSelectedFaxs()
{
    // The selection is copied before leaving multi-select mode, so the faxes acted on do not
    // depend on what leaving the mode does to it.
    const QList<ZTFaxModelPtr> faxes = selectedFaxs();
    setMultipleSelecting(false);
    // With nothing selected, the mode is still left, but no fax changes.
    if (faxes.isEmpty())
        return;
    for (const ZTFaxModelPtr &fax : faxes)
        ZTFaxStateChanges::deleteWithPermanently(fax, true);
    removeSelectedFaxesCompleted();
}

void MVFaxDeletedViewController::restoreFaxs()
{
    const QList<ZTFaxModelPtr> faxes = selectedFaxs();
    setMultipleSelecting(false);
    if (faxes.isEmpty())
        return;
    for (const ZTFaxModelPtr &fax : faxes)
        ZTFaxStateChanges::restore(fax);
    removeSelectedFaxesCompleted();
}

void MVFaxDeletedViewController::clearDeletedFaxes()
{
    QPointer<MVFaxDeletedViewController> self(this);
    ZTAskAlert::presentToWindow(window(), QStringLiteral("ask_delete_these_faxes"), [self](bool ok) {
        if (!self || !ok)
            return;
        if (self->isMultipleSelecting())
            self->setMultipleSelecting(false);
        // The faxes concerned are those listed now; the bin is then read
        // anew, so faxes not paged in yet appear instead of a blank list.
        const QList<ZTFaxModelPtr> snapshot = self->faxList();
        for (const ZTFaxModelPtr &fax : snapshot)
            ZTFaxStateChanges::deleteWithPermanently(fax, true);
        // When there is no fax manager, the bin is not reloaded, but the table is still redrawn
        // below.
        if (ZTFaxManager *manager = ZTFaxManager::manager())
            manager->reloadFaxs(ZTFaxManager::ListDeleted);
        self->tableView()->reloadData();
        self->faxsDidLiveUpdate();
    });
}

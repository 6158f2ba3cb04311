/*
 * Shows one row of the deleted-fax list on top of the shared fax record cell. It adds a type
 * picture and a direction view. On reload it fills direction, remarks, type, time and page count,
 * then lays them out. Contact updates and removals refresh only the direction text. The context
 * menu posts notifications for permanent deletion, restore and multiple selection of the row's
 * fax.
 */
#include "FaxList/ZTDeletedCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxMixedListCell.h"
#include "FaxList/ZTFaxCellSupport.h"
#include "FaxList/ZTFaxDirectionView.h"
#include "FaxList/ZTOlderFaxNotifications.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QMenu>

using namespace ZTFaxCellSupport;

ZTDeletedCell::ZTDeletedCell(QWidget *parent) : ZTFaxRecordCell(parent) {}

void ZTDeletedCell::initSubviews()
{
    ZTFaxRecordCell::initSubviews();
    m_typeImageView = makeImageView(contentView());
    makeDirectionView();
}

void ZTDeletedCell::initCallbacks()
{
    ZTFaxRecordCell::initCallbacks();
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { setupDirection(); });
}

void ZTDeletedCell::reloadData()
{
    ZTFaxRecordCell::reloadData();
    // A null `m_typeImageView` means `initSubviews` has not run, so there is nothing to fill.
    if (!m_fax || !m_typeImageView)
        return;
    setupDirection();
    setupStatus();
    setupTime();
    setupPageCount();
    layoutContentSubViewsFrame();
}

void ZTDeletedCell::setupStatus()
{
    if (!m_fax)
        return;
    m_remarkLabel->setText(m_fax->remarks());
    ZTPlainToolTip::set(m_remarkLabel, m_fax->remarks());
    m_typeImageName = MVFaxMixedListCell::typeIconName(*m_fax);
    setImage(m_typeImageView, m_typeImageName);
}

QMenu *ZTDeletedCell::menu()
{
    // No menu is offered for an empty row or during selection.
    if (!m_fax || isSelecting())
        return nullptr;
    // The actions capture this fax, so they still act on it if the cell is reloaded with another
    // record.
    const ZTFaxModelPtr fax = m_fax;
    auto *menu = new QMenu(this);
    menu->setTitle(QString());
    addItem(menu, QStringLiteral("action_delete_permanent"), this, [fax] { post(kZTAskDeleteFaxNotification, fax); });
    addItem(menu, QStringLiteral("action_restore"), this, [fax] { post(kZTRestoreFaxNotification, fax); });
    addItem(menu, QStringLiteral("action_multiple_selection"), this, [fax] {
        // The fax is marked selected before the post, so listeners already see it selected.
        fax->setSelected(true);
        post(kZTDeletedMultipleSelectionNotification, fax);
    });
    return menu;
}

void ZTDeletedCell::layoutContentSubViewsFrame()
{
    ZTFaxRecordCell::layoutContentSubViewsFrame();
    if (!m_typeImageView)
        return;
    // Text starts at 53, after the 38-point icon at 7 plus an 8-point gap. For example, at W 400
    // the labels are 297 wide and the pages are placed at 376.
    const int W = contentView()->width();
    m_typeImageView->setGeometry(7, 11, 38, 38);
    m_directionLabel->setGeometry(53, 11, std::max(0, W - 103), 18);
    m_timeLabel->setGeometry(53, 34, std::max(0, W - 103), 16);
    m_remarkLabel->setGeometry(53, 55, std::max(0, W - 103), 17);
    layoutPage(W - 24, 11);
}

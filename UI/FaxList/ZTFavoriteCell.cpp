/*
 * Fills one row of the favourites box from its fax: reloadData runs the direction, state, time,
 * page-count and priority steps and then lays the subviews out. Contact update and removal notices
 * redraw the direction line; a state notice for this row's own fax redraws only the pictures and
 * remarks. The context menu's actions each capture the fax and either post a request about it or
 * change its favourite state.
 */
#include "FaxList/ZTFavoriteCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxMixedListCell.h"
#include "FaxList/ZTFaxCellSupport.h"
#include "FaxList/ZTFaxDirectionView.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QMenu>

using namespace ZTFaxCellSupport;

ZTFavoriteCell::ZTFavoriteCell(QWidget *parent) : ZTFaxRecordCell(parent) {}

void ZTFavoriteCell::initSubviews()
{
    ZTFaxRecordCell::initSubviews();
    QWidget *content = contentView();
    // reloadData and the layout return early while m_typeImageView is still null, so nothing is
    // filled before these views exist.
    m_typeImageView = makeImageView(content);
    m_statusImageView = makeImageView(content);
    makeDirectionView();
    makePriorityView();
}

void ZTFavoriteCell::initCallbacks()
{
    ZTFaxRecordCell::initCallbacks();
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { setupDirection(); });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        // Compares the shared pointers, so only the very fax object this row shows triggers a
        // redraw.
        if (m_fax && n.object.value<ZTFaxModelPtr>() == m_fax)
            setupStatus();
    });
}

void ZTFavoriteCell::reloadData()
{
    ZTFaxRecordCell::reloadData();
    // With no fax, or before initSubviews, the row is left as it is.
    if (!m_fax || !m_typeImageView)
        return;
    setupDirection();
    setupStatus();
    setupTime();
    setupPageCount();
    setupPriority();
    layoutContentSubViewsFrame();
}

void ZTFavoriteCell::setupStatus()
{
    if (!m_fax)
        return;
    // Remarks are set here rather than in a separate step, so a state notice also refreshes them
    // and their tooltip.
    m_remarkLabel->setText(m_fax->remarks());
    ZTPlainToolTip::set(m_remarkLabel, m_fax->remarks());
    m_typeImageName = MVFaxMixedListCell::typeIconName(*m_fax);
    setImage(m_typeImageView, m_typeImageName);
    // A received fax has no send state to show.
    m_statusImageName = MVFaxMixedListCell::statusMarkName(*m_fax);
    setImage(m_statusImageView, m_statusImageName);
    // Raised so the small state mark, which shares the type picture's corner at (7, 11), stays
    // drawn on top of it.
    m_statusImageView->raise();
}

QMenu *ZTFavoriteCell::menu()
{
    if (!m_fax)
        return nullptr;
    // The actions hold this copy, so each still reaches the fax the menu was opened for even if
    // the row is later given another fax.
    const ZTFaxModelPtr fax = m_fax;
    auto *menu = new QMenu(this);
    menu->setTitle(QString());
    addItem(menu, QStringLiteral("action_reply"), this, [fax] { post(kZTReplyFaxNotification, fax); });
    addItem(menu, QStringLiteral("action_forwarding"), this, [fax] { post(kZTForwardFaxNotification, fax); });
    addItem(menu, QStringLiteral("text_remove_favourites"), this,
            [fax] { ZTFaxStateChanges::modifyFavoriteStatus(fax, false); });
    // Distribute is offered only for faxes that allow it.
    if (fax->allowDistribute())
        addItem(menu, QStringLiteral("action_distribute"), this, [fax] { post(kZTFaxDistributeNotification, fax); });
    // The remarks item reads as add when the fax has none and as edit otherwise.
    addItem(menu, fax->remarks().isEmpty() ? QStringLiteral("action_add_remarks") : QStringLiteral("action_edit_remarks"),
            this, [fax] { post(kZTFaxEditRemarksNotification, fax); });
    addItem(menu, QStringLiteral("action_delete"), this, [fax] { post(kZTAskDeleteFaxNotification, fax); });
    return menu;
}

void ZTFavoriteCell::layoutContentSubViewsFrame()
{
    ZTFaxRecordCell::layoutContentSubViewsFrame();
    if (!m_typeImageView)
        return;
    // Example: with a content width of 400, the three text lines start at x 53 and are 297 wide;
    // std::max keeps them at zero width in a very narrow row.
    const int W = contentView()->width();
    m_typeImageView->setGeometry(7, 11, 38, 38);
    m_statusImageView->setGeometry(7, 11, 19, 19);
    m_directionLabel->setGeometry(53, 11, std::max(0, W - 103), 18);
    m_timeLabel->setGeometry(53, 34, std::max(0, W - 103), 16);
    m_remarkLabel->setGeometry(53, 55, std::max(0, W - 103), 17);
    // The priority picture, 16 wide, is placed with a 4 point gap left of the x that layoutPage
    // returns.
    const int count = layoutPage(W - 24, 11);
    m_priorityImageView->setGeometry(count - 4 - 16, 11, 16, 16);
}

/*
 * Builds and fills one row of the older outbox list for the fax held by the base cell. reloadData
 * fills page count, priority, time, recipients and the status line in turn, and the setters whose
 * text sets a width end with a relayout. The row refreshes its recipient text on any contact
 * update or removal, and its icon, favourite mark, remarks and status line when a status change
 * names its own fax. The context menu mostly posts notifications carrying the fax for a page to
 * act on; only the favourite toggle calls ZTFaxStateChanges itself. reloadData and the layout do
 * nothing until initSubviews has made the labels.
 */
#include "FaxList/ZTOutboxCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTPlainToolTip.h"
#include "FaxList/MVFaxListNotifications.h"
#include "FaxList/MVFaxOutboxCell.h"
#include "FaxList/ZTFaxCellSupport.h"
#include "FaxList/ZTOlderFaxNotifications.h"

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QMenu>

using namespace ZTFaxCellSupport;

ZTOutboxCell::ZTOutboxCell(QWidget *parent) : ZTFaxRecordCell(parent) {}

void ZTOutboxCell::initSubviews()
{
    ZTFaxRecordCell::initSubviews();
    QWidget *content = contentView();
    m_statusImageView = makeImageView(content);
    m_favoriteImageView = makeImageView(content, QStringLiteral("fax_status_favorite"));
    // The favourite mark starts hidden and is shown by setUpStatus only for a favourite fax.
    m_favoriteImageView->hide();
    m_contactsLabel = makeLabel(content, 14);
    m_detailsLabel = makeLabel(content, 12);
    makePriorityView();
}

void ZTOutboxCell::initCallbacks()
{
    ZTFaxRecordCell::initCallbacks();
    // Any contact change may rename a recipient, so the label is rebuilt whichever contact
    // changed.
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { setupContactsLabel(); });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &n) {
        // Status notifications come for every fax; comparing the shared pointers keeps only
        // changes to this row's own model object.
        if (m_fax && n.object.value<ZTFaxModelPtr>() == m_fax)
            setUpStatus();
    });
}

void ZTOutboxCell::appearanceChanged()
{
    const QColor text = isDark() ? QColor(Qt::white) : QColor(0x22, 0x22, 0x22);
    m_contactsLabel->setTextColor(text);
    m_detailsLabel->setTextColor(isDark() ? QColor(0xAA, 0xAA, 0xAA) : QColor(0x77, 0x77, 0x77));
}

void ZTOutboxCell::reloadData()
{
    ZTFaxRecordCell::reloadData();
    // The labels exist only after initSubviews, and an empty row has no fax to show, so either
    // case leaves the row as it is.
    if (!m_fax || !m_contactsLabel)
        return;
    setupPageCount();
    setupPriority();
    setUpDateTimeLabel();
    setupContactsLabel();
    setUpStatus();
}

void ZTOutboxCell::setupContactsLabel()
{
    if (!m_fax)
        return;
    m_contactsLabel->setText(m_fax->getTargetContactsTitle());
    // The tooltip carries the full recipient text because the label's width is capped in the
    // layout and long lists are cut.
    ZTPlainToolTip::set(m_contactsLabel, m_contactsLabel->text());
}

void ZTOutboxCell::setUpDateTimeLabel()
{
    setupTime();
    // The time label's width follows its text, so the row is laid out again after the time
    // changes.
    layoutContentSubViewsFrame();
}

void ZTOutboxCell::setUpStatus()
{
    if (!m_fax)
        return;
    m_favoriteImageView->setVisible(m_fax->isFavorite());
    m_remarkLabel->setText(m_fax->remarks());
    ZTPlainToolTip::set(m_remarkLabel, m_fax->remarks());
    // The name is kept so statusImageName() can report which icon is showing.
    m_statusImageName = m_fax->getStatusImageName();
    setImage(m_statusImageView, m_statusImageName);
    m_detailsLabel->setText(m_fax->getStatusDetailText());
    // The status line's width comes from its text, so the layout is redone here.
    layoutContentSubViewsFrame();
}

QMenu *ZTOutboxCell::menu()
{
    // No menu while several rows are being selected, so a right-click cannot act on one fax in the
    // middle of a multiple selection.
    if (!m_fax || isSelecting())
        return nullptr;
    // Each action captures this pointer copy, so it acts on the fax the menu was opened for even
    // if the row is later reused for another fax.
    const ZTFaxModelPtr fax = m_fax;
    auto *menu = new QMenu(this);
    menu->setTitle(QString());
    // Pausing is offered according to fax->allowPauseSend(); retry, distribute and delete below
    // are gated by their own allow checks the same way.
    addItem(menu, QStringLiteral("action_stop_sending"), this, [fax] { post(kZTPauseSendFaxNotification, fax); },
            fax->allowPauseSend());
    addItem(menu, QStringLiteral("action_forwarding"), this, [fax] { post(kZTForwardFaxNotification, fax); });
    addItem(menu, QStringLiteral("action_retry"), this, [fax] { post(kZTRetryFaxNotification, fax); },
            fax->allowRetrySend());
    addItem(menu, QStringLiteral("text_listen"), this, [fax] {
        // Listening does nothing when the fax has no device.
        if (const ZTDeviceModelPtr device = fax->device())
            ZTObject::postNotificationName(kZTMonitorDeviceNotification, QVariant::fromValue(device));
    });
    addItem(menu, fax->isFavorite() ? QStringLiteral("text_remove_favourites") : QStringLiteral("text_add_favourites"),
            this, [fax] { ZTFaxStateChanges::modifyFavoriteStatus(fax, !fax->isFavorite()); });
    addItem(menu, QStringLiteral("action_distribute"), this, [fax] { post(kZTFaxDistributeNotification, fax); },
            fax->allowDistribute());
    addItem(menu, fax->remarks().isEmpty() ? QStringLiteral("action_add_remarks") : QStringLiteral("action_edit_remarks"),
            this, [fax] { post(kZTFaxEditRemarksNotification, fax); });
    addItem(menu, QStringLiteral("action_delete"), this, [fax] { post(kZTAskDeleteFaxNotification, fax); },
            fax->allowDelete());
    addItem(menu, QStringLiteral("action_transmission_report"), this,
            [fax] { post(kZTFaxTransmissionReportNotification, fax); });
    addItem(menu, QStringLiteral("action_multiple_selection"), this, [fax] {
        // The fax is marked selected before posting, so the box that enters selection mode finds
        // it already ticked.
        fax->setSelected(true);
        post(kZTOutboxMultipleSelectionNotification, fax);
    });
    return menu;
}

void ZTOutboxCell::layoutContentSubViewsFrame()
{
    ZTFaxRecordCell::layoutContentSubViewsFrame();
    if (!m_contactsLabel)
        return;
    const int W = contentView()->width();
    m_statusImageView->setGeometry(25, 15, 27, 27);
    m_favoriteImageView->setGeometry(5, 21, 15, 15);
    // The priority picture ends 4 points before the x that layoutPage returns; a return of 300
    // puts it at x 280 to 296.
    const int count = layoutPage(W - 36, 10);
    m_priorityImageView->setGeometry(count - 4 - 16, 10, 16, 16);
    // The recipient stops short of the priority and page pictures.
    m_contactsLabel->setGeometry(65, 8, std::max(0, W - 65 - 70), 20);
    // The time is as wide as its text plus 2, capped at 200, and ends 20 points from the right;
    // with W 600 and a width of 80 it starts at x 500.
    const int time = std::min(200, m_timeLabel->fontMetrics().horizontalAdvance(m_timeLabel->text()) + 2);
    m_timeLabel->setGeometry(W - time - 20, 30, time, 18);
    const int details = m_detailsLabel->fontMetrics().horizontalAdvance(m_detailsLabel->text()) + 2;
    // The status line keeps its text width but stops 10 points before the time; with W 600 and
    // time 80 it may reach 600 - 80 - 20 - 10 - 65 = 425, and never goes below 0.
    m_detailsLabel->setGeometry(65, 30, std::max(0, std::min(details, W - time - 20 - 10 - 65)), 18);
    // Remarks run from x 65 to 36 points short of the right edge, on the third line that only the
    // 75-point row height leaves room for.
    m_remarkLabel->setGeometry(65, 50, std::max(0, W - 101), 20);
}

/*
 * Base of the older outbox, favourite and recycle-bin rows. It holds the fax and builds the time,
 * remarks, page picture and page-count views once in initSubviews. The priority and direction
 * views exist only when a subclass calls makePriorityView or makeDirectionView. The protected
 * setup helpers each return early without a fax, or without their optional view. setFax stores the
 * fax and calls the virtual reloadData. The light and dark hooks record m_dark, recolor the labels
 * and then call appearanceChanged, and setupDirection reads m_dark later for its own colors.
 */
#include "FaxList/ZTFaxRecordCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "FaxList/MVFaxMixedListCell.h"
#include "FaxList/MVFaxOutboxCell.h"
#include "FaxList/ZTFaxCellSupport.h"
#include "FaxList/ZTFaxDirectionView.h"

#include "Model/Device/ZTDeviceModel.h"

#include <QContextMenuEvent>
#include <QMenu>

using namespace ZTFaxCellSupport;

ZTFaxRecordCell::ZTFaxRecordCell(QWidget *parent) : ZTTableViewCell(parent) {}

void ZTFaxRecordCell::initSubviews()
{
    // The base builds its default subviews first, and those are removed before this row's own
    // labels are added to the content view.
    ZTTableViewCell::initSubviews();
    removeDefaultSubviews();
    setIsAutoAppearanceMode(true);
    QWidget *content = contentView();
    m_timeLabel = makeLabel(content, 12);
    m_remarkLabel = makeLabel(content, 13);
    m_remarkLabel->setTextColor(ZTColor::remarkColor());
    m_pageBGImageView = makeImageView(content);
    m_pageLabel = makeLabel(content, 10);
    m_pageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Optional: setupPriority does nothing while this view has not been made.
void ZTFaxRecordCell::makePriorityView()
{
    m_priorityImageView = makeImageView(contentView());
}

void ZTFaxRecordCell::makeDirectionView()
{
    // Optional like the priority view, and setupDirection returns while it is null. The arrow sits
    // one pixel higher than the view's default offset of -4.
    m_directionLabel = new ZTFaxDirectionView(contentView());
    m_directionLabel->setFontPixelSize(15);
    m_directionLabel->setArrowOffset(-3);
}

int ZTFaxRecordCell::heightFor(const ZTFaxModel *fax, int plain, int withRemarks)
{
    // A null fax counts as having no remarks, so heightFor(nullptr, 60, 80) gives 60.
    return fax && !fax->remarks().isEmpty() ? withRemarks : plain;
}

void ZTFaxRecordCell::setFax(const ZTFaxModelPtr &fax)
{
    m_fax = fax;
    reloadData();
}

void ZTFaxRecordCell::reloadData()
{
    // Outside multi-select mode the selected mark is left untouched.
    if (isSelecting())
        setSelected(m_fax && m_fax->selected());
}

void ZTFaxRecordCell::setSelecting(bool selecting)
{
    ZTTableViewCell::setSelecting(selecting);
    // Leaving multi-select clears the fax's own flag, so the next selection starts empty. In both
    // directions the cell's mark then follows the fax.
    if (!selecting && m_fax)
        m_fax->setSelected(false);
    setSelected(m_fax && m_fax->selected());
}

void ZTFaxRecordCell::setupPageCount()
{
    if (!m_fax)
        return;
    m_pageLabel->setText(QString::number(m_fax->totalPage()));
    m_pageImageName = MVFaxMixedListCell::pageIconName(*m_fax);
    setImage(m_pageBGImageView, m_pageImageName);
}

void ZTFaxRecordCell::setupPriority()
{
    if (!m_fax || !m_priorityImageView)
        return;
    m_priorityImageName = MVFaxOutboxCell::priorityIconName(m_fax->priority());
    setImage(m_priorityImageView, m_priorityImageName);
}

void ZTFaxRecordCell::setupTime()
{
    if (m_fax)
        m_timeLabel->setText(m_fax->getDateTimeString());
}

void ZTFaxRecordCell::setupDirection()
{
    if (!m_fax || !m_directionLabel)
        return;
    // Every type other than TypeInbox is treated as a sent fax.
    const bool inbox = m_fax->type() == ZTFaxModel::TypeInbox;
    // Our own side: the receiving name of a received fax, the sender of a sent one.
    QString own = inbox ? m_fax->receiver() : m_fax->sender();
    // With no name on our side, the device's name is shown instead, or nothing when there is no
    // device.
    if (own.isEmpty())
        own = m_fax->device() ? m_fax->device()->getDeviceName() : QString();
    const QString arrow = inbox ? QStringLiteral("fax_receive_from") : QStringLiteral("fax_send_to");
    m_directionLabel->setTextColor(m_dark ? QColor::fromRgbF(0.9, 0.9, 0.9) : QColor::fromRgbF(0.1, 0.1, 0.1));
    m_directionLabel->setParts(own, image(arrow, m_dark ? QColor(0xBB, 0xBB, 0xBB) : QColor(Qt::gray)),
                               m_fax->getTargetContactsTitle());
}

int ZTFaxRecordCell::layoutPage(int x, int y)
{
    m_pageBGImageView->setGeometry(x, y, 16, 16);
    // The count is at least 14 pixels wide, or its text width plus 2. With x = 100 and p = 14, the
    // label spans 84 to 98, two pixels clear of the picture, and 84 is returned.
    const int p = std::max(14, m_pageLabel->fontMetrics().horizontalAdvance(m_pageLabel->text()) + 2);
    // The count stands just left of the page picture (two digits do not fit on it).
    m_pageLabel->setGeometry(x - 2 - p, y + 2, p, 12);
    return m_pageLabel->x();
}

void ZTFaxRecordCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    m_dark = false;
    // Before initSubviews has run there are no labels to recolor. m_dark is still recorded, so
    // later direction colors come out right.
    if (!m_timeLabel)
        return;
    m_remarkLabel->setTextColor(ZTColor::remarkColor());
    m_timeLabel->setTextColor(QColor(0x99, 0x99, 0x99));
    m_pageLabel->setTextColor(QColor(0x88, 0x88, 0x88));
    appearanceChanged();
}

void ZTFaxRecordCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    m_dark = true;
    if (!m_timeLabel)
        return;
    m_remarkLabel->setTextColor(ZTColor::remarkColor());
    m_timeLabel->setTextColor(QColor(0x88, 0x88, 0x88));
    m_pageLabel->setTextColor(QColor(0xAA, 0xAA, 0xAA));
    appearanceChanged();
}

void ZTFaxRecordCell::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *shown = menu();
    // With no menu the event is not accepted and goes on to the parent.
    if (!shown)
        return;
    event->accept();
    // Each click builds a new menu, and this attribute deletes it once it closes. popup does not
    // block.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(event->globalPos());
}

/*
 * Shows one row of a contact's detail list: either a fax number with its label, or the contact's
 * remarks. setPhone and setContacts each clear the other pointer, so a null m_phone is what makes
 * a row the remarks row, and updateTitleLabel chooses the title from that. When the pointer enters
 * a row, that row shows its send-fax button and posts a notification naming itself; every other
 * cell hides its own button when it receives it, and leaving the row hides the button again.
 * Clicking the button posts the row's number for a new fax.
 */
#include "Contacts/MVContactsDetailCell.h"

#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

MVContactsDetailCell::MVContactsDetailCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsDetailCell::initSubviews()
{
    m_titleLabel = KKControls::label(this);
    m_titleLabel->setFont(MVContactsLook::font(14));
    m_titleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_detailLabel = KKControls::label(this);
    m_detailLabel->setFont(MVContactsLook::font(14));
    m_sendFaxButton = KKControls::button(this);
    m_sendFaxButton->setIcon(QIcon(QStringLiteral(":/images/contacts_send_fax.svg")));
    m_sendFaxButton->setIconSize(QSize(22, 22));
    m_sendFaxButton->setFixedSize(24, 24);
    m_sendFaxButton->setCursor(Qt::PointingHandCursor);
    m_sendFaxButton->hide();
}

void MVContactsDetailCell::initCallbacks()
{
    MVTableViewCell::initCallbacks();
    connect(m_sendFaxButton, &QPushButton::clicked, this, [this] { sendFaxButtonClick(); });
    // A guarded pointer lets the observer do nothing once the cell is destroyed, and the sender
    // check keeps the cell that posted from hiding its own button.
    QPointer<MVContactsDetailCell> self(this);
    // At most one send-fax button shows in the whole program.
    ZTObject::observeNotification(this, kMVContactsDetailCellShowSendFaxButtonNotification,
                                  [self](const ZTNotification &note) {
                                      if (self && note.object.value<QObject *>() != self.data())
                                          self->setSendFaxButtonHidden(true);
                                  });
}

void MVContactsDetailCell::updateLocalizableStrings()
{
    updateTitleLabel();
}

void MVContactsDetailCell::updateAppearance()
{
    MVContactsLook::setTextColor(m_titleLabel, 0.7);
    MVContactsLook::setTextColor(m_detailLabel);
}

void MVContactsDetailCell::setPhone(const ZTContactsPhoneModelPtr &phone)
{
    m_phone = phone;
    // Clearing the contact keeps the two roles apart; setPhone with a null phone also leaves
    // m_phone null, so the row then reads as the remarks row.
    m_contacts = nullptr;
    KKControls::setText(m_detailLabel, phone ? phone->number() : QString());
    updateTitleLabel();
}

void MVContactsDetailCell::setContacts(const ZTContactsModelPtr &contacts)
{
    m_contacts = contacts;
    m_phone = nullptr;
    KKControls::setText(m_detailLabel, contacts ? contacts->remarks() : QString());
    updateTitleLabel();
}

void MVContactsDetailCell::updateTitleLabel()
{
    if (isRemarksRow()) {
        m_titleLabel->setText(ZTLocalizedString(QStringLiteral("text_remarks")));
        m_sendFaxButton->hide();
        return;
    }
    // Reached only when m_phone is set, so getTag is never called on null; the button's visibility
    // is left to the hover handlers.
    m_titleLabel->setText(m_phone->getTag());
}

void MVContactsDetailCell::setSendFaxButtonHidden(bool hidden)
{
    m_sendFaxButton->setVisible(!hidden && !isRemarksRow());
}

void MVContactsDetailCell::sendFaxButtonClick()
{
    if (m_phone)
        ZTObject::postNotificationName(kMVSendFaxToPhoneNotification, QVariant::fromValue(m_phone));
}

void MVContactsDetailCell::enterEvent(QEnterEvent *event)
{
    MVTableViewCell::enterEvent(event);
    setSendFaxButtonHidden(false);
    ZTObject::postNotificationName(kMVContactsDetailCellShowSendFaxButtonNotification,
                                   QVariant::fromValue(static_cast<QObject *>(this)));
}

void MVContactsDetailCell::leaveEvent(QEvent *event)
{
    MVTableViewCell::leaveEvent(event);
    setSendFaxButtonHidden(true);
}

void MVContactsDetailCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    const int labelHeight = m_detailLabel->sizeHint().height();
    // Both labels are centred vertically on the detail label's natural height. For width 500, the
    // title spans x 20 to 140, the detail starts at 150 with width 290, and the 24-pixel button
    // sits at x 456, 20 from the right edge.
    const int y = (height() - labelHeight) / 2;
    m_titleLabel->setGeometry(20, y, 120, labelHeight);
    m_detailLabel->setGeometry(150, y, std::max(0, width() - 60 - 150), labelHeight);
    m_sendFaxButton->move(width() - 20 - m_sendFaxButton->width(), (height() - m_sendFaxButton->height()) / 2);
}

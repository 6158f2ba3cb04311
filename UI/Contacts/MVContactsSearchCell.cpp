/*
 * Draws one search result row and turns a left press into a didSelectPhone call with the row's
 * number. setPhone reads the owner contact from the number to fill the picture and the name, so a
 * number without an owner shows an empty name.
 */
#include "Contacts/MVContactsSearchCell.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"
#include "Model/Contacts/ZTContactsModel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

MVContactsSearchCell::MVContactsSearchCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsSearchCell::initSubviews()
{
    m_profilePhotoButton = new ZTProfilePicBtn(this);
    // The picture lets mouse events through, so presses land in this cell's own mousePressEvent.
    m_profilePhotoButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameLabel = KKControls::label(this);
    m_nameLabel->setFont(MVContactsLook::font(14));
    m_numberLabel = KKControls::label(this);
    m_numberLabel->setFont(MVContactsLook::font(13));
    setCursor(Qt::PointingHandCursor);
}

void MVContactsSearchCell::updateAppearance()
{
    MVContactsLook::setTextColor(m_nameLabel);
    MVContactsLook::setTextColor(m_numberLabel, 0.8);
}

void MVContactsSearchCell::setPhone(const ZTContactsPhoneModelPtr &phone)
{
    m_phone = phone;
    const ZTContactsModelPtr owner = phone ? phone->parentContact() : nullptr;
    MVContactsLook::showPhoto(m_profilePhotoButton, owner, true);
    KKControls::setText(m_nameLabel, owner ? owner->displayName() : QString());
    KKControls::setText(m_numberLabel, phone ? phone->number() : QString());
}

void MVContactsSearchCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    // A 34-pixel picture at x 20, centred vertically; the labels start at 64 and stop 20 from the
    // right. The name's top meets the picture's top and the number's bottom meets its bottom: in a
    // 50-high row, top is 8 and the number ends at 42.
    const int side = 34;
    const int top = (height() - side) / 2;
    m_profilePhotoButton->setGeometry(20, top, side, side);
    const int left = 20 + side + 10;
    const int labelWidth = std::max(0, width() - left - 20);
    const int nameHeight = m_nameLabel->sizeHint().height();
    const int numberHeight = m_numberLabel->sizeHint().height();
    m_nameLabel->setGeometry(left, top, labelWidth, nameHeight);
    m_numberLabel->setGeometry(left, top + side - numberHeight, labelWidth, numberHeight);
}

void MVContactsSearchCell::mousePressEvent(QMouseEvent *event)
{
    // Taken here so the row is never selected.
    event->accept();
    // Every button is accepted, so none selects the row, but only the left button hands the number
    // on.
    if (event->button() == Qt::LeftButton && didSelectPhone)
        didSelectPhone(this, m_phone);
}

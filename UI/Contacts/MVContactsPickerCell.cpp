/*
 * A contact row of the picker: a 30-pixel profile picture that ignores the mouse, and the display
 * name beside it. setContacts shows the photo or initials and the name; resizeEvent centres both
 * vertically.
 */
#include "Contacts/MVContactsPickerCell.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"

#include <QLabel>

MVContactsPickerCell::MVContactsPickerCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsPickerCell::initSubviews()
{
    m_profilePhotoButton = new ZTProfilePicBtn(this);
    // The row, not the picture, takes the click.
    m_profilePhotoButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameLabel = KKControls::label(this);
    m_nameLabel->setFont(MVContactsLook::font(14));
}

void MVContactsPickerCell::updateAppearance()
{
    MVContactsLook::setTextColor(m_nameLabel);
}

void MVContactsPickerCell::setContacts(const ZTContactsModelPtr &contacts)
{
    m_contacts = contacts;
    // true asks for the initials when the contact has no usable custom photo.
    MVContactsLook::showPhoto(m_profilePhotoButton, contacts, true);
    KKControls::setText(m_nameLabel, contacts ? contacts->displayName() : QString());
}

void MVContactsPickerCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    m_profilePhotoButton->setGeometry(20, (height() - 30) / 2, 30, 30);
    const int labelHeight = m_nameLabel->sizeHint().height();
    // The name starts 10 px after the 30 px picture at x 20 and stops 20 px before the right edge;
    // a narrow row gives it a width of 0.
    const int left = 20 + 30 + 10;
    m_nameLabel->setGeometry(left, (height() - labelHeight) / 2, std::max(0, width() - left - 20), labelHeight);
}

/*
 * Builds a row of the contacts list from a contact: a 30-pixel picture button and a name label,
 * placed by hand on each resize. A right click pops up the menu from makeMenu, whose one action,
 * Delete, asks first and then calls remove on the contact, with an alert if that fails.
 */
#include "Contacts/MVContactsListCell.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>

MVContactsListCell::MVContactsListCell(QWidget *parent)
    : MVTableViewCell(parent)
{
}

void MVContactsListCell::initSubviews()
{
    m_profilePhotoButton = new ZTProfilePicBtn(this);
    // The picture lets mouse events through, so clicks and right clicks reach the cell.
    m_profilePhotoButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_nameLabel = KKControls::label(this);
    m_nameLabel->setFont(MVContactsLook::font(15));
}

void MVContactsListCell::updateAppearance()
{
    MVContactsLook::setTextColor(m_nameLabel);
}

void MVContactsListCell::setContacts(const ZTContactsModelPtr &contacts)
{
    m_contacts = contacts;
    MVContactsLook::showPhoto(m_profilePhotoButton, contacts, true);
    KKControls::setText(m_nameLabel, contacts ? contacts->displayName() : QString());
}

void MVContactsListCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    m_profilePhotoButton->setGeometry(20, (height() - 30) / 2, 30, 30);
    // The label starts at 60 (a 20 margin, the 30-pixel picture, a 10 gap) and keeps 10 on the
    // right; its width clamps at zero.
    const int left = 20 + 30 + 10;
    const int labelHeight = m_nameLabel->sizeHint().height();
    m_nameLabel->setGeometry(left, (height() - labelHeight) / 2, std::max(0, width() - left - 10), labelHeight);
}

QMenu *MVContactsListCell::makeMenu()
{
    auto *menu = new QMenu(this);
    KKControls::addItem(menu, ZTLocalizedString(QStringLiteral("action_delete")), this, [this] { askDelete(); });
    return menu;
}

void MVContactsListCell::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeMenu();
    // Frees the menu once it closes, since popup returns at once and nothing else keeps it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void MVContactsListCell::askDelete()
{
    // Captured by value, so the contact asked about is the one removed even if the cell shows
    // another one meanwhile; a destroyed cell cancels the delete.
    const ZTContactsModelPtr contact = m_contacts;
    if (!contact)
        return;
    QPointer<MVContactsListCell> self(this);
    QWidget *window = this->window();
    ZTAskAlert::presentToWindow(window, QStringLiteral("tips_delete_this_contact"), [self, contact](bool ok) {
        if (!ok || !self)
            return;
        if (!contact->remove())
            ZTAskAlert::presentToWindow(self->window(), QStringLiteral("tips_contacts_delete_failed"));
    });
}

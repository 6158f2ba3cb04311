/*
 * Builds the right pane that shows one contact: a top strip with picture, company and first name,
 * a table of fax-number rows followed by one remarks row, and a bottom strip with an Edit button.
 * The table gets its rows through callbacks that read m_contacts, so setContacts fills the labels
 * and then reloads the table. Layout is done by hand in resizeEvent from the three height
 * constants. Edit is passed to the delegate together with the shown contact.
 */
#include "Contacts/MVContactsDetailViewController.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Button/MVCancelButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsDetailCell.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Table/KKSimpleTableView.h"

#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

MVContactsDetailViewController::MVContactsDetailViewController(QWidget *parent)
    : MVBaseViewController(parent)
{
}

void MVContactsDetailViewController::initSubviews()
{
    m_topContainerView = new QWidget(this);
    m_profilePhotoButton = new ZTProfilePicBtn(m_topContainerView);
    // The picture only displays; it takes no mouse events of its own.
    m_profilePhotoButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_companyLabel = KKControls::label(m_topContainerView);
    m_companyLabel->setFont(MVContactsLook::font(15));
    m_nameLabel = KKControls::label(m_topContainerView);
    m_nameLabel->setFont(MVContactsLook::font(15));

    m_bottomContainerView = new QWidget(this);
    m_editButton = new MVCancelButton(m_bottomContainerView);
    m_editButton->setFont(MVContactsLook::font(14));
    m_editButton->setPadding(QMarginsF(15, 5, 15, 5));

    m_tableView = KKMake<KKSimpleTableView>(this);
    m_tableView->setSeparatorStyle(1);
    m_tableView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    m_tableView->setAllowsSelection(false);
    m_tableView->setRowHeight(kRowHeight);
    m_tableView->registerClass<MVContactsDetailCell>(MVTableViewCell::identifierOf<MVContactsDetailCell>());
    // Both callbacks capture a guarded pointer and give zero rows or no cell once the controller
    // is gone or has no contact.
    QPointer<MVContactsDetailViewController> self(this);
    KKSimpleTableViewDataSource dataSource;
    dataSource.numberOfRowsInTableView = [self](KKSimpleTableView *) {
        // One row per stored number plus the remarks row, so a contact with two numbers gives
        // three rows.
        return self && self->m_contacts ? int(self->m_contacts->phoneList().size()) + 1 : 0;
    };
    dataSource.cellForRow = [self](KKSimpleTableView *table, int row) -> QWidget * {
        if (!self || !self->m_contacts)
            return nullptr;
        auto *cell = MVTableViewCell::cellWithTableView<MVContactsDetailCell>(table);
        const QList<ZTContactsPhoneModelPtr> &phones = self->m_contacts->phoneList();
        // Rows past the number list get the whole contact and become the remarks row. With two
        // numbers, that is row 2.
        if (row >= 0 && row < phones.size())
            cell->setPhone(phones.at(row));
        else
            cell->setContacts(self->m_contacts);
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    KKSimpleTableViewDelegate delegate;
    // Row heights match the fixed kRowHeight already given to the table.
    delegate.heightOfRow = [](KKSimpleTableView *, int) { return double(kRowHeight); };
    m_tableView->setDelegate(this, delegate);
}

void MVContactsDetailViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_editButton, &QAbstractButton::clicked, this, [this] { editButtonClick(); });
}

void MVContactsDetailViewController::updateLocalizableStrings()
{
    m_editButton->setText(ZTLocalizedString(QStringLiteral("action_edit")));
    // The Edit button's width follows its text, so a visible controller lays itself out again; a
    // null event tells resizeEvent to skip the base class.
    if (isVisible())
        resizeEvent(nullptr);
}

void MVContactsDetailViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const QColor ground = ZTColor::hexColorWithLight(0xFFFFFF, 0x111111);
    MVContactsLook::setBackgroundColor(this, ground);
    m_editButton->setImageBackgroundColor(ground);
    MVContactsLook::setTextColor(m_companyLabel);
    MVContactsLook::setTextColor(m_nameLabel, KKSystemColors::secondaryLabelColor());
    m_tableView->setSolidBackgroundColor(ground);
    m_tableView->setSeparatorColor(ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D));
}

void MVContactsDetailViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        MVBaseViewController::resizeEvent(event);
    m_topContainerView->setGeometry(0, 0, width(), kTopHeight);
    // The 65-pixel picture is centred in the 108-pixel top strip: y = (108 - 65) / 2 = 21.
    m_profilePhotoButton->setGeometry(75, (kTopHeight - 65) / 2, 65, 65);
    const int centre = kTopHeight / 2;
    const int labelWidth = std::max(0, width() - 150 - 20);
    const int companyHeight = m_companyLabel->sizeHint().height();
    // The company sits just above the strip's centre line at 54 and the name just below it, 2
    // pixels on each side; both run from x 150 to 20 pixels short of the right edge.
    m_companyLabel->setGeometry(150, centre - 2 - companyHeight, labelWidth, companyHeight);
    m_nameLabel->setGeometry(150, centre + 2, labelWidth, m_nameLabel->sizeHint().height());
    m_bottomContainerView->setGeometry(0, height() - kBottomHeight, width(), kBottomHeight);
    const QSize edit = m_editButton->sizeHint();
    m_editButton->setGeometry(width() - 20 - edit.width(), (kBottomHeight - edit.height()) / 2, edit.width(),
                              edit.height());
    // The table fills the space the two strips leave: at height 500 it is 500 - 108 - 60 = 332
    // pixels, and it is never negative.
    m_tableView->setGeometry(0, kTopHeight, width(), std::max(0, height() - kTopHeight - kBottomHeight));
}

void MVContactsDetailViewController::setContacts(const ZTContactsModelPtr &contacts)
{
    m_contacts = contacts;
    // The detail shows the contact's own picture or the default one, no initials.
    MVContactsLook::showPhoto(m_profilePhotoButton, contacts, false);
    KKControls::setText(m_companyLabel, contacts ? contacts->companyName() : QString());
    KKControls::setText(m_nameLabel, contacts ? contacts->firstName() : QString());
    m_tableView->reloadData();
}

void MVContactsDetailViewController::editButtonClick()
{
    // Nothing happens without a delegate or a contact to edit.
    if (m_delegate && m_contacts)
        m_delegate->contactsDetailViewControllerEditContacts(this, m_contacts);
}

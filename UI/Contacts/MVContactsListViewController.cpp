/*
 * Runs the contacts list pane: a toolbar with an add button, an outline whose sections and rows
 * come from m_sections, and a label shown when there are no sections. Selecting a contact not
 * chosen before passes it to the delegate. The add menu either asks the delegate for a new contact
 * or opens the import chooser. Notifications keep the list in step: an addition inserts one row or
 * section, an update removes and reinserts, a removal reloads the outline, and a reload rebuilds
 * everything from the DAO. Callbacks that reach the controller hold it through a QPointer.
 */
#include "Contacts/MVContactsListViewController.h"

#include "Contacts/ZTContactsAddMenu.h"

#include "Base/Button/MVToolbarButton.h"
#include "Base/ZTColorFunctions.h"
#include "Contacts/MVContactsFileImport.h"
#include "Contacts/MVContactsListCell.h"
#include "Contacts/MVContactsListHeader.h"
#include "Contacts/MVContactsLook.h"
#include "Convenience/KKControls.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Outline/KKSimpleOutlineView.h"

#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>

namespace {

ZTContactsModelPtr contactOf(const ZTNotification &note)
{
    // The notification's object carries the contact; a value of another type gives a null pointer.
    return note.object.value<ZTContactsModelPtr>();
}

} // namespace

MVContactsListViewController::MVContactsListViewController(QWidget *parent)
    : MVBaseViewController(parent), m_importChooser(this)
{
}

void MVContactsListViewController::initSubviews()
{
    initToolbarAndConstraintsWithParentView(this, kToolbarHeight);
    m_outlineView = KKMake<KKSimpleOutlineView>(0, this);
    m_outlineView->setSeparatorStyle(0);
    m_outlineView->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    m_outlineView->setAllowsSelection(true);
    // With empty selection off, once a row is chosen one stays selected.
    m_outlineView->setAllowsEmptySelection(false);
    m_outlineView->setAllowsMultipleSelection(false);
    m_outlineView->setInteriorBackgroundStyle(1);
    m_outlineView->setSelectionBackgroundInset(QMarginsF(10, 5, 10, 5));
    m_outlineView->setAlwaysEmphasizedSelectionBackground(true);
    m_outlineView->setSelectionBackgroundCornerRadius(5);
    m_outlineView->registerClass<MVContactsListCell>(MVTableViewCell::identifierOf<MVContactsListCell>());
    m_outlineView->registerClass<MVContactsListHeader>(MVTableViewCell::identifierOf<MVContactsListHeader>());

    QPointer<MVContactsListViewController> self(this);
    KKSimpleOutlineViewDataSource dataSource;
    dataSource.numberOfSections = [self](KKSimpleOutlineView *) { return self ? self->m_sections.count() : 0; };
    dataSource.numberOfRowsInSection = [self](KKSimpleOutlineView *, int section) {
        if (!self || section < 0 || section >= self->m_sections.count())
            return 0;
        // Each section's row count is the size of its contact list; a section out of range reports
        // none.
        return int(self->m_sections.sections().at(section).contactsList.size());
    };
    dataSource.cellForRowAtIndexPath = [self](KKSimpleOutlineView *outline, const KKIndexPath &path) -> QWidget * {
        if (!self)
            return nullptr;
        auto *cell = MVTableViewCell::cellWithOutlineView<MVContactsListCell>(outline);
        // For a path with no contact the cell gets null and shows an empty name.
        cell->setContacts(self->contactsWithIndexPath(path));
        return cell;
    };
    m_outlineView->setDataSource(this, dataSource);

    KKSimpleOutlineViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](KKSimpleOutlineView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.heightForHeaderInSection = [](KKSimpleOutlineView *, int) { return double(kHeaderHeight); };
    delegate.viewForHeaderInSection = [self](KKSimpleOutlineView *outline, int section) -> QWidget * {
        if (!self || section < 0 || section >= self->m_sections.count())
            return nullptr;
        auto *header = MVTableViewCell::cellWithOutlineView<MVContactsListHeader>(outline);
        header->setSectionModel(self->m_sections.sections().at(section));
        return header;
    };
    // No disclosure cells: sections are kept open by expandAllSection after each change.
    delegate.shouldShowOutlineCellForSection = [](KKSimpleOutlineView *, int) { return false; };
    delegate.didSelectRowAtIndexPath = [self](KKSimpleOutlineView *, const KKIndexPath &path) {
        if (!self || !self->m_delegate)
            return;
        const ZTContactsModelPtr contact = self->contactsWithIndexPath(path);
        // The outline reports the selection again when rows move under it
        // (an import, a save): only a newly chosen contact reaches the
        // window, so an open editor is not replaced behind the user's back.
        if (!contact || contact == self->m_selectedContacts)
            return;
        // Remembering the contact is what makes the repeat check work; createContacts and the
        // removal notice clear it.
        self->m_selectedContacts = contact;
        self->m_delegate->contactsListViewControllerDidSelectContacts(self, contact);
    };
    m_outlineView->setDelegate(this, delegate);

    // The button lives in the toolbar; resizeEvent places it 5 pixels from the toolbar's right
    // edge.
    m_addButton = new MVToolbarButton(toolbar());
    m_addButton->setImage(QIcon(QStringLiteral(":/images/contacts_add.svg")), QSize(22, 22));

    m_emptyLabel = new QLabel(this);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setFont(MVContactsLook::font(13));
    m_emptyLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MVContactsListViewController::initCallbacks()
{
    MVBaseViewController::initCallbacks();
    connect(m_addButton, &QAbstractButton::clicked, this, [this] { addContactsButtonClick(); });
    QPointer<MVContactsListViewController> self(this);
    // An addition inserts the contact where the sections place it, animated.
    ZTObject::observeNotification(this, kZTAddedContactsNotification, [self](const ZTNotification &note) {
        if (self)
            self->insertContacts(contactOf(note), true);
    });
    // An edited contact moves to the top of its (maybe new) section.
    ZTObject::observeNotification(this, kZTUpdatedContactsNotification, [self](const ZTNotification &note) {
        if (!self || !contactOf(note))
            return;
        // The remove comes before the insert, so insertContact places the contact by its current
        // fields.
        self->removeContacts(contactOf(note));
        self->insertContacts(contactOf(note), false);
    });
    // An import: one rebuild for all its contacts.
    ZTObject::observeNotification(this, kZTReloadedContactsNotification, [self](const ZTNotification &) {
        if (self)
            self->reloadData();
    });
    ZTObject::observeNotification(this, kZTRemovedContactsNotification, [self](const ZTNotification &note) {
        if (!self)
            return;
        // Cleared before the rows change, so the repeat check never compares against a removed
        // contact.
        if (self->m_selectedContacts == contactOf(note))
            self->m_selectedContacts = nullptr;
        self->removeContacts(contactOf(note));
    });
}

void MVContactsListViewController::updateLocalizableStrings()
{
    toolbarTitleLabel()->setText(ZTLocalizedString(QStringLiteral("text_contacts")));
    m_addButton->setToolTip(ZTLocalizedString(QStringLiteral("text_new_contact")));
    // The empty label shows a title line and a hint line, joined by a newline.
    m_emptyLabel->setText(ZTLocalizedString(QStringLiteral("text_no_contacts")) + QLatin1Char('\n')
                          + ZTLocalizedString(QStringLiteral("tips_no_contacts")));
}

void MVContactsListViewController::updateAppearance()
{
    MVBaseViewController::updateAppearance();
    const QColor ground = ZTColor::hexColorWithLight(0xFFFFFF, 0x111111);
    MVContactsLook::setBackgroundColor(this, ground);
    m_outlineView->setSelectionBackgroundColor(ZTColor::hexColorWithLight(0xDEDEDE, 0x303030));
    m_outlineView->setHeaderBackgroundColor(ground);
    m_outlineView->setCellBackgroundColor(ground);
    m_outlineView->setSolidBackgroundColor(ground);
    MVContactsLook::setTextColor(m_emptyLabel, 0.45);
}

void MVContactsListViewController::resizeEvent(QResizeEvent *event)
{
    MVBaseViewController::resizeEvent(event);
    m_outlineView->setGeometry(0, kToolbarHeight, width(), std::max(0, height() - kToolbarHeight));
    const QSize button = m_addButton->sizeHint();
    m_addButton->setGeometry(toolbar()->width() - 5 - button.width(), (kToolbarHeight - button.height()) / 2,
                             button.width(), button.height());
    // The empty label lies over the outline, 40 pixels below the toolbar and 30 in from each side;
    // it ignores mouse events, so the outline under it still gets them.
    m_emptyLabel->setGeometry(30, kToolbarHeight + 40, std::max(0, width() - 60), 60);
}

void MVContactsListViewController::updateEmptyState()
{
    // Shown exactly when there are no sections, so each path that changes m_sections calls this
    // afterwards.
    m_emptyLabel->setVisible(m_sections.isEmpty());
}

// --- the add menu ------------------------------------------------------------------------------

QMenu *MVContactsListViewController::makeAddMenu()
{
    // The menu's two actions call back into createContacts and importContactsFromFile.
    return ZTContactsAddMenu::make(
        this, this, [this] { createContacts(); }, [this] { importContactsFromFile(); });
}

void MVContactsListViewController::addContactsButtonClick()
{
    ZTContactsAddMenu::popUp(m_addButton, makeAddMenu());
}

void MVContactsListViewController::createContacts()
{
    // The list shows no selection while a new contact is edited, and the remembered contact is
    // cleared, so choosing that same contact afterwards is not dropped as a repeat.
    m_outlineView->deselectAll();
    m_selectedContacts = nullptr;
    if (m_delegate)
        m_delegate->contactsListViewControllerCreateContacts(this);
}

void MVContactsListViewController::importContactsFromFile()
{
    m_importChooser.open();
}

void MVContactsListViewController::importContactsFromFiles(const QStringList &paths)
{
    // The outcome is reported in a sheet on this pane's window; this call does not touch the
    // sections.
    MVContactsFileImport::importFilesAndReport(paths, this);
}

// --- sections ------------------------------------------------------------------------------------

void MVContactsListViewController::reloadData()
{
    // Rebuilds the sections from each stored contact in the DAO's order, then reloads the outline
    // and opens every section.
    m_sections.clear();
    const QList<ZTContactsModelPtr> contacts = ZTDAO::DAO().contactsList();
    for (const ZTContactsModelPtr &contact : contacts)
        m_sections.insertContact(contact);
    m_outlineView->reloadData();
    m_outlineView->expandAllSection();
    updateEmptyState();
}

void MVContactsListViewController::insertContacts(const ZTContactsModelPtr &contacts, bool animated)
{
    Q_UNUSED(animated) // rows slide in only where animations are on; the outline decides
    const auto insertion = m_sections.insertContact(contacts);
    if (!insertion)
        return;
    if (insertion->sectionCreated)
        m_outlineView->insertSection(insertion->section);
    else
        m_outlineView->insertRowAtIndexPath(KKIndexPathForRow(insertion->row, insertion->section));
    // Opened again so a newly inserted section is not shown closed.
    m_outlineView->expandAllSection();
    updateEmptyState();
}

void MVContactsListViewController::removeContacts(const ZTContactsModelPtr &contacts)
{
    if (!contacts || !m_sections.removeContact(contacts))
        return;
    // removeContact reports only whether it removed something, not where, so the whole outline is
    // reloaded.
    m_outlineView->reloadData();
    m_outlineView->expandAllSection();
    updateEmptyState();
}

ZTContactsModelPtr MVContactsListViewController::contactsWithIndexPath(const KKIndexPath &path) const
{
    return m_sections.contactAt(int(path.section), int(path.row));
}

std::optional<KKIndexPath> MVContactsListViewController::indexPathOfContacts(const ZTContactsModelPtr &contacts) const
{
    // A linear search by pointer over every row; the second contact of the first section gives
    // section 0, row 1, and a contact not listed gives nullopt.
    for (int section = 0; section < m_sections.count(); ++section) {
        const QList<ZTContactsModelPtr> &list = m_sections.sections().at(section).contactsList;
        for (int row = 0; row < list.size(); ++row) {
            if (list.at(row) == contacts)
                return KKIndexPathForRow(row, section);
        }
    }
    return std::nullopt;
}

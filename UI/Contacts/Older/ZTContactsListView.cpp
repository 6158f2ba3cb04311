/*
 * Shows the address book as a sectioned table (starred, groups, then letters) and keeps it in step
 * with the store's added, updated, removed and reloaded notifications. Sections stay sorted by
 * index, and each insertion goes to row 0 of its section. A starred single contact has two rows,
 * one in the starred section and one under its letter. Two counts, one by model pointer and one by
 * positive row id, track which contacts already have rows, so a contact is never inserted twice.
 * In multiselect mode rows toggle their tick or open a per-number list, and the ticked numbers are
 * collected without duplicates.
 */
#include "Contacts/Older/ZTContactsListView.h"

#include "Base/Table/ZTTableView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Contacts/Older/ZTContactsCell.h"
#include "Contacts/Older/ZTContactsListViewDelegate.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsSectionModel.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

ZTContactsModelPtr contactsListViewContactOf(const ZTNotification &note)
{
    // The notification carries the contact model in its QVariant object; anything else yields a
    // null pointer, which every caller here treats as "do nothing".
    return note.object.value<ZTContactsModelPtr>();
}

bool contactsListViewSameContact(const ZTContactsModelPtr &a, const ZTContactsModelPtr &b)
{
    // A null contact never matches, not even another null.
    if (!a || !b)
        return false;
    // Two models count as one contact if they are the same object or share a positive row id; an
    // unsaved contact (id 0 or below) matches only itself.
    return a == b || (a->DBID() > 0 && a->DBID() == b->DBID());
}

bool samePhone(const ZTContactsPhoneModelPtr &a, const ZTContactsPhoneModelPtr &b)
{
    // Unlike contactsListViewSameContact, two null pointers compare equal here, so addPhone drops
    // nulls a second way.
    return a == b || (a && b && a->DBID() > 0 && a->DBID() == b->DBID());
}

// Appends the number unless it (or one with its row id) is listed already.
void addPhone(const ZTContactsPhoneModelPtr &phone, QList<ZTContactsPhoneModelPtr> &list)
{
    if (!phone)
        return;
    for (const ZTContactsPhoneModelPtr &listed : list) {
        if (samePhone(listed, phone))
            return;
    }
    // Because of this check, a starred contact that is ticked both in the starred section and
    // under its letter gives each number only once.
    list << phone;
}

} // namespace

ZTContactsListView::ZTContactsListView(QWidget *parent)
    : ZTTableEmptyView(parent)
{
}

ZTContactsListView::~ZTContactsListView()
{
    // Stops the five observations registered in initCallbacks.
    ZTObject::cancelObserveNotifications(this);
}

void ZTContactsListView::initSubviews()
{
    ZTTableEmptyView::initSubviews();
    emptyImageView()->setImage(ZTImageView::imageNamed(QStringLiteral("AddressBook")));

    ZTTableView *table = tableView();
    table->registerClass<ZTContactsCell>(QStringLiteral("ZTContactsCell"));

    QPointer<ZTContactsListView> self(this);
    ZTTableViewDataSource source;
    source.numberOfSectionsInTableView = [this](ZTTableView *t) { return numberOfSectionsInTableView(t); };
    source.numberOfRowsInSection = [this](ZTTableView *t, int section) {
        return tableViewNumberOfRowsInSection(t, section);
    };
    // The data-source lambdas capture the raw pointer; only the selection callback goes through
    // the guarded pointer.
    source.cellForRowAtIndexPath = [this](ZTTableView *t, const KKIndexPath &path) {
        return tableViewCellForRowAtIndexPath(t, path);
    };
    source.titleForHeaderInSection = [this](ZTTableView *, int section) -> QString {
        // Guards against the table asking about a section that has just been removed from
        // m_sectionList.
        if (section < 0 || section >= m_sectionList.size())
            return QString();
        return m_sectionList.at(section)->title();
    };
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [this](ZTTableView *t, const KKIndexPath &path) {
        return tableViewHeightForRowAtIndexPath(t, path);
    };
    delegate.heightForHeaderInSection = [](ZTTableView *, int) { return double(kHeaderHeight); };
    // Checks the guarded pointer because the selection callback can arrive after the view is gone.
    delegate.didSelectRowAtIndexPath = [self](ZTTableView *, const KKIndexPath &path) {
        if (self)
            self->didSelectRowAtIndexPath(path);
    };
    table->setDataSource(this, std::move(source));
    table->setDelegate(this, std::move(delegate));

    // The address book as loaded; each insertion goes to the top of its
    // section, so a section lists its contacts newest first.
    insertContactsList(ZTContactsModel::contactsList());
    // insertContactsList already reloads when the view is built; this reload covers the case where
    // it is not yet built.
    table->reloadData();
    showEmptyIfNeeded();
}

void ZTContactsListView::initCallbacks()
{
    ZTTableEmptyView::initCallbacks();
    QPointer<ZTContactsListView> self(this);
    ZTObject::observeNotification(this, kZTAddedContactsNotification, [self](const ZTNotification &note) {
        if (!self)
            return;
        self->insertContacts(contactsListViewContactOf(note));
        self->showEmptyIfNeeded();
    });
    // An edited contact moves to the top of its (maybe new) sections.
    ZTObject::observeNotification(this, kZTUpdatedContactsNotification, [self](const ZTNotification &note) {
        // Removing first drops every row of the contact, starred and letter, so reinserting puts
        // it back at the top of whatever sections its new star and initial call for.
        if (!self || !contactsListViewContactOf(note))
            return;
        self->removeContacts(contactsListViewContactOf(note));
        self->insertContacts(contactsListViewContactOf(note));
        self->showEmptyIfNeeded();
    });
    ZTObject::observeNotification(this, kZTRemovedContactsNotification, [self](const ZTNotification &note) {
        if (self)
            self->removeContacts(contactsListViewContactOf(note));
    });
    // An import: its contacts come in one pass, without a reload per contact.
    ZTObject::observeNotification(this, kZTReloadedContactsNotification, [self](const ZTNotification &) {
        if (!self)
            return;
        // Contacts already listed are skipped by hasRowForContacts, so only the imported ones gain
        // rows, and the table reloads once at the end.
        self->insertContactsList(ZTContactsModel::contactsList());
        self->showEmptyIfNeeded();
    });
    ZTObject::observeNotification(this, ZTContactsCellSelectionDidChangeNotification, [self](const ZTNotification &) {
        if (self && self->m_delegate)
            self->m_delegate->contactsListViewSelectionDidChange(self);
    });
}

void ZTContactsListView::setUpLocalizableStrings()
{
    ZTTableEmptyView::setUpLocalizableStrings();
    emptyLabel()->setText(ZTLocalizedString(QStringLiteral("text_no_contacts")));
    // The group section's title follows the language.
    if (hasContent())
        tableView()->reloadData();
}

void ZTContactsListView::setUpAppearanceLightMode()
{
    ZTTableEmptyView::setUpAppearanceLightMode();
    applyColors(false);
}

void ZTContactsListView::setUpAppearanceDarkMode()
{
    ZTTableEmptyView::setUpAppearanceDarkMode();
    applyColors(true);
}

void ZTContactsListView::applyColors(bool dark)
{
    const QColor ground = dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white);
    setBackgroundColor(ground);
    tableView()->setBackgroundColor(ground);
}

// --- sections ------------------------------------------------------------------------------------

ZTContactsListSectionPtr ZTContactsListView::groupSection()
{
    // Created once and kept even while it is out of m_sectionList, so rows added before hideGroups
    // survive until unhideGroup.
    if (!m_groupSection) {
        m_groupSection = std::make_shared<ZTContactsListSection>();
        m_groupSection->setIndex(ZTContactsSectionModel::kGroupIndex);
    }
    return m_groupSection;
}

ZTContactsListSectionPtr ZTContactsListView::sectionWithIndex(qint64 index) const
{
    for (const ZTContactsListSectionPtr &section : m_sectionList) {
        if (section->index() == index)
            return section;
    }
    return nullptr;
}

int ZTContactsListView::positionOfSection(const ZTContactsListSection *section) const
{
    for (int i = 0; i < m_sectionList.size(); ++i) {
        if (m_sectionList.at(i).get() == section)
            return i;
    }
    return -1;
}

void ZTContactsListView::insertSection(const ZTContactsListSectionPtr &section)
{
    // A second section with the same index is refused; callers look the section up again
    // afterwards instead of trusting their own object.
    if (!section || sectionWithIndex(section->index()))
        return;
    int position = 0;
    // Keeps m_sectionList sorted by index: with sections [0, 5], index 3 goes to position 1,
    // between them.
    while (position < m_sectionList.size() && m_sectionList.at(position)->index() < section->index())
        ++position;
    m_sectionList.insert(position, section);
    // During a batch insert the table is left alone and reloaded once at the end instead.
    if (isBuilt() && !m_isInsertingMany)
        tableView()->insertSection(position);
}

bool ZTContactsListView::hasRowForContacts(const ZTContactsModelPtr &contacts) const
{
    if (!contacts)
        return false;
    // A different model object for a contact already shown still counts as listed when its
    // positive row id matches.
    return m_listed.contains(contacts.get()) || (contacts->DBID() > 0 && m_listedIDs.contains(contacts->DBID()));
}

void ZTContactsListView::countRow(const ZTContactsModelPtr &contacts)
{
    Listed &listed = m_listed[contacts.get()];
    // Only the first row of a model object records its row id, so m_listedIDs counts distinct
    // objects per id, not rows; a starred contact's two rows make rows 2 but add 1 to the id
    // count.
    if (listed.rows++ > 0)
        return;
    listed.DBID = contacts->DBID();
    if (listed.DBID > 0)
        ++m_listedIDs[listed.DBID];
}

void ZTContactsListView::uncountRow(const ZTContactsModelPtr &contacts)
{
    const auto listed = m_listed.find(contacts.get());
    // A model with no count is ignored; one with rows left keeps its entry, and only its last row
    // releases the id count.
    if (listed == m_listed.end() || --listed->rows > 0)
        return;
    if (listed->DBID > 0 && --m_listedIDs[listed->DBID] <= 0)
        m_listedIDs.remove(listed->DBID);
    m_listed.erase(listed);
}

void ZTContactsListView::insertContactsList(const QList<ZTContactsModelPtr> &contactsList)
{
    // std::exchange keeps nested batches working: only the outermost call restores false and
    // reloads the table.
    const bool wasInsertingMany = std::exchange(m_isInsertingMany, true);
    for (const ZTContactsModelPtr &contacts : contactsList)
        insertContacts(contacts);
    m_isInsertingMany = wasInsertingMany;
    if (isBuilt() && !m_isInsertingMany)
        tableView()->reloadData();
}

QList<ZTContactsCellModelPtr> ZTContactsListView::allRows() const
{
    QList<ZTContactsCellModelPtr> rows;
    for (const ZTContactsListSectionPtr &section : m_sectionList)
        rows << section->contactsList();
    // While groups are hidden, their rows are still counted here, so selecting all and the
    // fully-selected test include them.
    if (m_groupSection && positionOfSection(m_groupSection.get()) < 0)
        rows << m_groupSection->contactsList();
    return rows;
}

ZTContactsCellModelPtr ZTContactsListView::cellModelAtIndexPath(const KKIndexPath &path) const
{
    // Indexes only the sections in m_sectionList; a hidden group section has no table position.
    if (path.section < 0 || path.section >= m_sectionList.size())
        return nullptr;
    const auto &rows = m_sectionList.at(path.section)->contactsList();
    if (path.row < 0 || path.row >= rows.size())
        return nullptr;
    return rows.at(path.row);
}

// --- contacts in and out -----------------------------------------------------------------------------

void ZTContactsListView::insertContacts(const ZTContactsModelPtr &contacts)
{
    if (!contacts || hasRowForContacts(contacts))
        return;
    // Only single contacts go into the starred and letter sections; every other type goes into the
    // group section.
    if (contacts->type() == ZTContactsModel::TypeSingle) {
        if (contacts->isStarred())
            insertContactsIntoSection(contacts, ZTContactsSectionModel::kStarredIndex);
        // indexValue is offset by the first letter index, so letters follow the starred and group
        // sections.
        insertContactsIntoSection(contacts, contacts->indexValue() + ZTContactsSectionModel::kFirstLetterIndex);
    } else {
        insertContactsIntoSection(contacts, ZTContactsSectionModel::kGroupIndex);
    }
}

void ZTContactsListView::insertContactsIntoSection(const ZTContactsModelPtr &contacts, qint64 index)
{
    if (!sectionWithIndex(index)) {
        if (index == ZTContactsSectionModel::kGroupIndex) {
            // While groups are hidden a group gets no row at all.
            if (m_isHiddenGroups)
                return;
            insertSection(groupSection());
        } else {
            auto section = std::make_shared<ZTContactsListSection>();
            section->setIndex(index);
            insertSection(section);
        }
    }
    // Looked up again because insertSection may have refused the new section.
    const ZTContactsListSectionPtr section = sectionWithIndex(index);
    if (!section)
        return;
    auto row = std::make_shared<ZTContactsCellModel>();
    row->contacts = contacts;
    row->sectionIndex = index;
    row->isMultiselect = m_isMultiselect;
    // Prepending makes the newest contact row 0, matching the single row inserted into the table
    // below.
    section->contactsList().prepend(row);
    countRow(contacts);
    if (isBuilt() && !m_isInsertingMany)
        tableView()->zt_insertRowAtIndexPath(KKIndexPathForRow(0, positionOfSection(section.get())));
}

void ZTContactsListView::removeContacts(const ZTContactsModelPtr &contacts)
{
    if (!contacts)
        return;
    for (const ZTContactsListSectionPtr &section : m_sectionList) {
        auto &rows = section->contactsList();
        for (int i = 0; i < rows.size(); ++i) {
            // Only the first match per section is removed; a starred contact loses one row in the
            // starred section and one under its letter.
            if (contactsListViewSameContact(rows.at(i)->contacts, contacts)) {
                // Uncounts the row's own model, which may be a different object from the argument
                // when the match was by row id.
                uncountRow(rows.at(i)->contacts);
                rows.removeAt(i);
                break;
            }
        }
    }
    // Empty sections are dropped after the loop, so the loop never removes from the list it is
    // walking.
    m_sectionList.removeIf([](const ZTContactsListSectionPtr &section) { return section->contactsList().isEmpty(); });
    tableView()->reloadData();
    showEmptyIfNeeded();
}

void ZTContactsListView::showEmptyIfNeeded()
{
    setHasContent(!m_sectionList.isEmpty());
}

// --- modes -------------------------------------------------------------------------------------------

void ZTContactsListView::setIsMultiselect(bool multiselect)
{
    m_isMultiselect = multiselect;
    for (const ZTContactsCellModelPtr &row : allRows()) {
        // An open per-number list is closed whenever multiselect is switched, whether on or off.
        if (row->isMultiselect && row->hasMore() && row->isShowMore)
            row->isShowMore = false;
        row->isMultiselect = multiselect;
    }
    tableView()->reloadData();
}

void ZTContactsListView::hideGroups()
{
    const int position = m_groupSection ? positionOfSection(m_groupSection.get()) : -1;
    if (position < 0)
        return;
    m_isHiddenGroups = true;
    m_sectionList.removeAt(position);
    // The rows stay in m_groupSection; only the section leaves the list and the table.
    tableView()->deleteSection(position);
    showEmptyIfNeeded();
}

void ZTContactsListView::unhideGroup()
{
    m_isHiddenGroups = false;
    // An empty group section is not brought back, since it would show a header with no rows.
    if (m_groupSection && positionOfSection(m_groupSection.get()) < 0 && !m_groupSection->contactsList().isEmpty())
        insertSection(m_groupSection);
    showEmptyIfNeeded();
}

// --- ticks -------------------------------------------------------------------------------------------

void ZTContactsListView::selectAllPhoneNumberToSelection(bool selected)
{
    for (const ZTContactsCellModelPtr &row : allRows()) {
        row->isSelected = selected;
        // Each row's per-number entries are set up before they are walked, so rows never opened
        // still get their numbers ticked.
        row->initPhoneCellInfoList();
        for (const ZTContactsPhoneCellModelPtr &entry : row->phoneCellInfoList) {
            // Only entries whose tick actually changes post the reload notification.
            if (entry->isSelected == selected)
                continue;
            entry->isSelected = selected;
            ZTObject::postNotificationName(ZTContactsPhoneCellReloadNotification, QVariant::fromValue(entry));
        }
    }
    tableView()->reloadData();
}

bool ZTContactsListView::isSelectedAllPhoneNumber() const
{
    // An empty list is never "all selected", though allRows could still hold hidden group rows.
    if (m_sectionList.isEmpty())
        return false;
    for (const ZTContactsCellModelPtr &row : allRows()) {
        if (!row->isFullySelected())
            return false;
    }
    return true;
}

QList<ZTContactsPhoneModelPtr> ZTContactsListView::getSelectedPhoneList() const
{
    QList<ZTContactsPhoneModelPtr> list;
    // Outside multiselect nothing is ticked, so the list is always empty.
    if (!m_isMultiselect)
        return list;
    // Walks only m_sectionList, so the rows of hidden groups contribute no numbers.
    for (const ZTContactsListSectionPtr &section : m_sectionList) {
        for (const ZTContactsCellModelPtr &row : section->contactsList()) {
            if (!row->contacts)
                continue;
            // A row without a per-number list is ticked as a whole and gives all its numbers;
            // otherwise only the ticked entries count.
            if (!row->hasMore()) {
                if (row->isSelected) {
                    for (const ZTContactsPhoneModelPtr &phone : row->contacts->phoneList())
                        addPhone(phone, list);
                }
                continue;
            }
            for (const ZTContactsPhoneCellModelPtr &entry : row->phoneCellInfoList) {
                if (entry->isSelected)
                    addPhone(entry->phone, list);
            }
        }
    }
    return list;
}

// --- the table -----------------------------------------------------------------------------------------

int ZTContactsListView::rowHeight(const ZTContactsCellModel &model)
{
    if (model.isMultiselect && model.isShowMore && model.hasMore())
        return kRowHeight + kRowHeight * int(model.contacts->phoneList().size());
    return kRowHeight;
}

int ZTContactsListView::numberOfSectionsInTableView(ZTTableView *)
{
    return int(m_sectionList.size());
}

int ZTContactsListView::tableViewNumberOfRowsInSection(ZTTableView *, int section)
{
    if (section < 0 || section >= m_sectionList.size())
        return 0;
    return int(m_sectionList.at(section)->contactsList().size());
}

QWidget *ZTContactsListView::tableViewCellForRowAtIndexPath(ZTTableView *table, const KKIndexPath &path)
{
    const ZTContactsCellModelPtr model = cellModelAtIndexPath(path);
    // Cells are reused, so setInfo must reset everything a cell shows from the model it gets.
    auto *cell = qobject_cast<ZTContactsCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("ZTContactsCell")));
    if (!cell)
        return nullptr;
    cell->setIsAutoAppearanceMode(true);
    cell->setInfo(model);
    return cell;
}

double ZTContactsListView::tableViewHeightForRowAtIndexPath(ZTTableView *, const KKIndexPath &path)
{
    const ZTContactsCellModelPtr model = cellModelAtIndexPath(path);
    // A row that no longer exists gets the plain height instead of failing.
    return model ? rowHeight(*model) : kRowHeight;
}

void ZTContactsListView::didSelectRowAtIndexPath(const KKIndexPath &path)
{
    const ZTContactsCellModelPtr model = cellModelAtIndexPath(path);
    if (!model)
        return;
    if (!m_isMultiselect) {
        if (m_delegate)
            m_delegate->contactsListViewSelectedContacts(this, model->contacts);
        return;
    }
    // Ignores a second click on the same row until the guard timer clears it.
    if (model->isOpening)
        return;
    model->isOpening = true;
    // The weak pointer lets the timer do nothing if the row has since been removed.
    std::weak_ptr<ZTContactsCellModel> weak = model;
    QTimer::singleShot(kClickGuardMs, this, [weak] {
        if (auto row = weak.lock())
            row->isOpening = false;
    });
    // A row with more numbers opens or closes its list; any other row toggles its tick.
    if (model->hasMore())
        model->isShowMore = !model->isShowMore;
    else
        model->isSelected = !model->isSelected;
    tableView()->reloadRowAtIndexPath(path);
    if (m_delegate)
        m_delegate->contactsListViewSelectionDidChange(this);
}

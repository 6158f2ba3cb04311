/*
 * Keeps the sorted index sections of the contacts lists and two lookup tables in step.
 * insertContact finds or makes the section for the contact's clamped index value, puts the contact
 * at the top of that section and records it by object and by nonzero row id. removeContact takes
 * matching contacts out, drops their entries from both tables and then drops the sections left
 * empty. containsContact answers from the tables alone, so the duplicate check needs no walk over
 * the sections. An Insertion's row stays 0, which matches the prepend.
 */
#include "Contacts/MVContactsSections.h"

namespace {

// Matches by identity first, then by row id. A row id of 0 counts as no id, so two unsaved
// contacts match only when they are the same object.
bool sameContact(const ZTContactsModelPtr &a, const ZTContactsModelPtr &b)
{
    if (a == b)
        return true;
    return a && b && a->DBID() != 0 && a->DBID() == b->DBID();
}

} // namespace

QString MVContactsSections::titleForSectionIndex(qint64 sectionIndex)
{
    // For example, 2 gives the third title, while 26 (kOtherIndexValue) or -1 fall through to "#".
    const QStringList &titles = ZTContactsModel::indexTitles();
    // The titles end with "#"; only the 26 letters are looked up by index.
    if (sectionIndex >= 0 && sectionIndex < ZTContactsModel::kOtherIndexValue && sectionIndex < titles.size())
        return titles.at(sectionIndex);
    return QStringLiteral("#");
}

int MVContactsSections::sectionWithSectionIndex(qint64 sectionIndex, bool *created)
{
    if (created)
        *created = false;
    // The default position is the end, used when every existing section has a smaller index.
    int position = int(m_sections.size());
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).sectionIndex == sectionIndex)
            return i;
        // The sections are ascending, so the first larger index is where the new one belongs. With
        // sections 0, 3 and 26 and index 5, the loop stops at i = 2 and the new section goes
        // before "#".
        if (m_sections.at(i).sectionIndex > sectionIndex) {
            position = i;
            break;
        }
    }
    MVContactsSectionModel section;
    section.sectionIndex = sectionIndex;
    section.title = titleForSectionIndex(sectionIndex);
    // Inserting at the found position keeps the ascending order that the search above relies on.
    m_sections.insert(position, section);
    if (created)
        *created = true;
    return position;
}

void MVContactsSections::clear()
{
    // All three are emptied together so the tables never name a contact that is no longer listed.
    m_sections.clear();
    m_listed.clear();
    m_listedIDs.clear();
}

bool MVContactsSections::containsContact(const ZTContactsModelPtr &contact) const
{
    if (!contact)
        return false;
    // Either match counts: the same object, or another object whose row id is already listed. Id 0
    // is never looked up.
    return m_listed.contains(contact.get()) || (contact->DBID() != 0 && m_listedIDs.contains(contact->DBID()));
}

std::optional<MVContactsSections::Insertion> MVContactsSections::insertContact(const ZTContactsModelPtr &contact)
{
    if (!contact || contact->type() != ZTContactsModel::TypeSingle || containsContact(contact))
        return std::nullopt;
    Insertion insertion;
    // Out-of-range values are pulled into 0..26, so -3 lands in section 0 and 40 in the "#"
    // section.
    const qint64 index = qBound<qint64>(0, contact->indexValue(), ZTContactsModel::kOtherIndexValue);
    insertion.section = sectionWithSectionIndex(index, &insertion.sectionCreated);
    m_sections[insertion.section].contactsList.prepend(contact);
    // The object is stored with the id it has now, so a later removal drops that id even if the
    // contact's id changes afterwards.
    m_listed.insert(contact.get(), contact->DBID());
    if (contact->DBID() != 0)
        m_listedIDs.insert(contact->DBID());
    return insertion;
}

bool MVContactsSections::removeContact(const ZTContactsModelPtr &contact)
{
    if (!contact)
        return false;
    bool removed = false;
    for (MVContactsSectionModel &section : m_sections) {
        for (qsizetype i = 0; i < section.contactsList.size(); ++i) {
            const ZTContactsModelPtr &listed = section.contactsList.at(i);
            if (sameContact(listed, contact)) {
                // take returns the id recorded at insertion, or 0 when the object is absent, and
                // that id then leaves the set.
                m_listedIDs.remove(m_listed.take(listed.get()));
                section.contactsList.removeAt(i);
                removed = true;
                // At most one match per section is removed, but every section is searched.
                break;
            }
        }
    }
    // Empty sections are dropped only after the scan, so the loop never walks a list that shrinks
    // under it.
    m_sections.removeIf([](const MVContactsSectionModel &section) { return section.contactsList.isEmpty(); });
    return removed;
}

ZTContactsModelPtr MVContactsSections::contactAt(int section, int row) const
{
    if (section < 0 || section >= m_sections.size())
        return nullptr;
    const QList<ZTContactsModelPtr> &list = m_sections.at(section).contactsList;
    return row >= 0 && row < list.size() ? list.at(row) : nullptr;
}

#pragma once

#include "Contacts/MVContactsSectionModel.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

// The index sections of the contacts lists, kept in ascending section index.
// Only single contacts are listed, each (by row id) at most once, each new
// one at the top of its section; a section exists only while it holds a
// contact. The screens mirror every change in their outline. Whether a
// contact is listed is known without a scan, so listing a whole address book
// takes time in proportion to its size.
class MVContactsSections
{
public:
    // Where an insertion went.
    struct Insertion
    {
        int section = 0;
        int row = 0;
        bool sectionCreated = false;
    };

    const QList<MVContactsSectionModel> &sections() const { return m_sections; }
    int count() const { return int(m_sections.size()); }
    bool isEmpty() const { return m_sections.isEmpty(); }
    void clear();

    // Nothing for a group, a null contact or one already listed.
    std::optional<Insertion> insertContact(const ZTContactsModelPtr &contact);
    // Takes the contact (the same object or the same row) out of every
    // section and drops the sections left empty; true when one was listed.
    bool removeContact(const ZTContactsModelPtr &contact);
    bool containsContact(const ZTContactsModelPtr &contact) const;
    // The contact of a row; null outside the sections.
    ZTContactsModelPtr contactAt(int section, int row) const;
    // The position of the section with the index, made (in order) when missing.
    int sectionWithSectionIndex(qint64 sectionIndex, bool *created = nullptr);
    // "A".."Z" for 0..25, "#" for anything else.
    static QString titleForSectionIndex(qint64 sectionIndex);

private:
    QList<MVContactsSectionModel> m_sections;
    // The listed contacts: each object with the row id it was listed under,
    // and those row ids (a contact is listed once, by object and by row).
    QHash<const ZTContactsModel *, qint64> m_listed;
    QSet<qint64> m_listedIDs;
};

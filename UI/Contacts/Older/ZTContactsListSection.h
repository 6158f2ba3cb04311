#pragma once

#include "Contacts/Older/ZTContactsCellModel.h"

#include <QList>
#include <QString>
#include <memory>

// One section of the older contacts list: 0 starred ("☆"), 1 groups, 2..27
// the letters A..Z, anything else "#"; its rows newest first.
class ZTContactsListSection
{
public:
    qint64 index() const { return m_index; }
    // Also sets the title that belongs to the index.
    void setIndex(qint64 index);
    QString title() const;
    QList<ZTContactsCellModelPtr> &contactsList() { return m_contactsList; }
    const QList<ZTContactsCellModelPtr> &contactsList() const { return m_contactsList; }

private:
    qint64 m_index = 0;
    QList<ZTContactsCellModelPtr> m_contactsList;
};

using ZTContactsListSectionPtr = std::shared_ptr<ZTContactsListSection>;

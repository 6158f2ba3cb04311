#include "Contacts/Older/ZTContactsListSection.h"

#include "Model/Contacts/ZTContactsSectionModel.h"

void ZTContactsListSection::setIndex(qint64 index)
{
    m_index = index;
}

QString ZTContactsListSection::title() const
{
    // Asked each time, so the group title follows the interface language.
    ZTContactsSectionModel model;
    model.setIndex(m_index);
    return model.title();
}

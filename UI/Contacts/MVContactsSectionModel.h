#pragma once

#include "Model/Contacts/ZTContactsModel.h"

#include <QList>
#include <QString>

// One index section of the contacts lists: the letter "A".."Z" (0..25) or
// "#" (26), and the section's contacts, top first.
class MVContactsSectionModel
{
public:
    QString title;
    qint64 sectionIndex = ZTContactsModel::kOtherIndexValue;
    QList<ZTContactsModelPtr> contactsList;
};

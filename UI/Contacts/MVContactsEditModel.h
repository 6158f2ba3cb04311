#pragma once

#include "Model/Contacts/ZTContactsModel.h"

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// One number row of the contact editor.
class MVContactsEditNumberModel
{
public:
    // The stored number the row edits; 0 for a row added in the editor.
    qint64 DBID = 0;
    QString number;
    bool isCustomTag = false;
    // "" for the standard fax label.
    QString tagName;
};
using MVContactsEditNumberModelPtr = std::shared_ptr<MVContactsEditNumberModel>;

// The contact editor's working copy: nothing reaches the contact before OK.
class MVContactsEditModel
{
public:
    // The picture to store (null: none) and whether the user chose it here.
    QImage profilePhoto;
    bool profilePhotoChanged = false;
    QString company;
    QString name;
    QString remarks;
    // The rows, top first; there is always one with an empty number.
    QList<MVContactsEditNumberModelPtr> numberList;

    // The copy of a contact's fields and numbers plus the blank row.
    static std::shared_ptr<MVContactsEditModel> modelWithContacts(const ZTContactsModelPtr &contacts);
    // Appends a blank row when none is left; true when one was appended.
    bool addBlankRowIfNeeded();
    // The custom labels to offer: the stored ones, then those of the rows,
    // each once.
    QStringList allTags(const MVContactsEditNumberModelPtr &row) const;
    // The numbers to hand to the contact's save, with their edit states:
    // changed or (emptied) removed stored numbers, added new ones, and every
    // stored number whose row was removed.
    QList<ZTContactsPhoneModelPtr> phonesToStore(const ZTContactsModel &contacts) const;
};
using MVContactsEditModelPtr = std::shared_ptr<MVContactsEditModel>;

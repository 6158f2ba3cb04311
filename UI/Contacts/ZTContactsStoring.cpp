/*
 * Holds the save, delete and picture steps the contact editors share. store snapshots the
 * contact's fields, applies the editor's values, then runs one save: it updates a stored contact
 * or inserts a new one, wrapped in the profile-photo save when the picture changed. If the store
 * refuses, the snapshot is written back. Deletion asks first and removes only on OK.
 */
#include "Contacts/ZTContactsStoring.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Base/ZTPictureFile.h"
#include "Imaging/Conversion/ZTPictureReader.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

bool ZTContactsStoring::store(const ZTContactsModelPtr &contact, const Fields &fields,
                              const QList<ZTContactsPhoneModelPtr> &phones)
{
    if (!contact)
        return false;
    // Read before any setter runs, so a refused save can put them back.
    const QString oldCompany = contact->companyName();
    const QString oldFirstName = contact->firstName();
    const QString oldLastName = contact->lastName();
    const QString oldRemarks = contact->remarks();
    const bool oldStarred = contact->isStarred();
    const QList<ZTContactsPhoneModelPtr> oldPhones = contact->phoneList();

    // lastName and isStarred change only when given; the other fields always take the editor's
    // values.
    if (fields.lastName)
        contact->setLastName(*fields.lastName);
    contact->setCompanyName(fields.companyName);
    contact->setFirstName(fields.firstName);
    contact->setRemarks(fields.remarks);
    if (fields.isStarred)
        contact->setIsStarred(*fields.isStarred);

    const auto save = [&contact, &phones] {
        // A stored contact (DBID above 0) is updated with the rows; a new one takes them as its
        // list and is inserted.
        if (contact->DBID() > 0)
            return contact->updateWithPhones(phones);
        contact->setPhoneList(phones);
        return contact->insert();
    };
    // A new picture replaces the stored one only once the save went through.
    const bool stored =
        fields.pictureChanged ? contact->saveWithProfilePhoto(ZTImage(fields.picture), save) : save();
    if (stored)
        return true;
    // Nothing was written: the contact keeps what is stored.
    contact->setLastName(oldLastName);
    contact->setCompanyName(oldCompany);
    contact->setFirstName(oldFirstName);
    contact->setRemarks(oldRemarks);
    contact->setIsStarred(oldStarred);
    // A stored contact's list was never replaced here, so only a new contact's list is restored.
    if (contact->DBID() <= 0)
        contact->setPhoneList(oldPhones);
    return false;
}

void ZTContactsStoring::reportSaveFailed(QWidget *view)
{
    if (view)
        ZTAskAlert::presentToWindow(view->window(), QStringLiteral("tips_contacts_save_failed"));
}

void ZTContactsStoring::askAndRemove(QWidget *view, const ZTContactsModelPtr &contact, std::function<void()> removed)
{
    // Only a contact already stored can be removed; in any other case the call returns without
    // asking.
    if (!view || !contact || contact->DBID() <= 0)
        return;
    QPointer<QWidget> guard(view);
    ZTAskAlert::presentToWindow(view->window(), QStringLiteral("tips_delete_this_contact"),
                                [guard, contact, removed = std::move(removed)](bool ok) {
                                    // A cancel, or a view deleted while the question was up,
                                    // removes nothing.
                                    if (!ok || !guard)
                                        return;
                                    QWidget *window = guard->window();
                                    if (!contact->remove()) {
                                        ZTAskAlert::presentToWindow(window,
                                                                    QStringLiteral("tips_contacts_delete_failed"));
                                        return;
                                    }
                                    if (removed)
                                        removed();
                                });
}

QImage ZTContactsStoring::pictureFromFile(const QString &path)
{
    // Reads at most kMaxPictureFileBytes (20 MiB) and returns a square 240 on a side.
    return ZTPictureFile::squarePicture(path, kMaxPictureFileBytes, kStoredPictureSide);
}

void ZTContactsStoring::loadPictureInBackground(const QString &path, QObject *receiver,
                                                std::function<void(const QImage &picture)> done)
{
    ZTPictureFile::loadSquarePicture(path, kMaxPictureFileBytes, kStoredPictureSide, receiver, std::move(done));
}

QString ZTContactsStoring::pictureFileTypes()
{
    return ZTPictureFile::fileTypes();
}

#pragma once

#include "Model/Contacts/ZTContactsModel.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The save, delete and picture steps both contact editors share. A save the
// store refuses leaves the contact as it is stored and reports it; the
// editor keeps the user's edit.
class ZTContactsStoring
{
public:
    // The side a chosen picture is stored at, and the largest picture file read.
    static constexpr int kStoredPictureSide = 240;
    static constexpr qint64 kMaxPictureFileBytes = 20 * 1024 * 1024;

    // What an editor hands to the save besides the numbers.
    struct Fields
    {
        QString companyName;
        QString firstName;
        QString remarks;
        // Left as stored when not given.
        std::optional<QString> lastName;
        std::optional<bool> isStarred;
        // A picture chosen in the editor (a null one removes the picture).
        bool pictureChanged = false;
        QImage picture;
    };

    // Applies the fields and stores the contact: a stored one with its
    // numbers' edits (`updateWithPhones`), a new one with the numbers as its
    // list (`insert`). False when the store refused: then the contact has
    // its fields (and a new one its number list) back as before.
    static bool store(const ZTContactsModelPtr &contact, const Fields &fields,
                      const QList<ZTContactsPhoneModelPtr> &phones);
    // The refusal message as a sheet on the view's window (OK only).
    static void reportSaveFailed(QWidget *view);

    // Asks "tips_delete_this_contact" on the view's window; on OK removes the
    // contact (its rows leave the lists through the removal notice) and then
    // calls removed; a refused removal is reported and changes nothing.
    static void askAndRemove(QWidget *view, const ZTContactsModelPtr &contact, std::function<void()> removed = {});

    // A square picture from an image file, scaled to the stored side; null
    // when the file is missing, too large or not a picture.
    static QImage pictureFromFile(const QString &path);
    // The same off the main thread (a photo may be large); `done` runs on
    // the main thread while the receiver lives.
    static void loadPictureInBackground(const QString &path, QObject *receiver,
                                        std::function<void(const QImage &picture)> done);
    // The image types the picture chooser offers.
    static QString pictureFileTypes();
};

#pragma once

#include "Database/ZTDBRecord.h"
#include "Imaging/ZTImage.h"
#include "Model/Contacts/ZTContactsImporter.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// Posted with the contact (a ZTContactsModelPtr) as object.
inline const QString kZTAddedContactsNotification = QStringLiteral("kZTAddedContactsNotification");
inline const QString kZTUpdatedContactsNotification = QStringLiteral("kZTUpdatedContactsNotification");
inline const QString kZTRemovedContactsNotification = QStringLiteral("kZTRemovedContactsNotification");
// Many contacts came at once (an import): posted once, with no object, in
// place of each one's added and updated notices; lists rebuild from the
// address book once. A kZTUpdatedContactsNotification without object follows.
inline const QString kZTReloadedContactsNotification = QStringLiteral("kZTReloadedContactsNotification");
// Posted with the number (a ZTContactsPhoneModelPtr) as object.
inline const QString kZTAddedPhoneNotification = QStringLiteral("kZTAddedPhoneNotification");
inline const QString kZTUpdatedPhoneNotification = QStringLiteral("kZTUpdatedPhoneNotification");
inline const QString kZTRemovePhoneNotification = QStringLiteral("kZTRemovePhoneNotification");

// One entry of the logged-in account's address book: a row of "Contacts",
// either a single contact with its own numbers or a group whose `phoneList`
// holds numbers of other contacts.
//
// The loaded address book lives in ZTDAO's `contactsList`, `contactsMap`
// (contact DBID -> contact, one object per row) and `phoneMap` (number DBID
// -> number). `insert`, `updateWithPhones` and `remove` write the database,
// keep the three in step and post the notifications above. Main thread only.
class ZTContactsModel : public ZTDBRecord<ZTContactsModel>
{
public:
    enum Type : quint64 { TypeSingle = 0, TypeGroup = 1 };

    // The index value of "#" (after the 26 letters).
    static constexpr qint64 kOtherIndexValue = 26;

    ZTContactsModel();

    static const ZTDBTableSchema &schema();

    // Loads the logged-in account's contacts, numbers and group memberships
    // into ZTDAO's collections and answers the contacts, in row order and
    // each contact's numbers in row order. A contact already in
    // `contactsMap` stays the same object. Three statements, whatever the
    // size of the address book.
    static QList<ZTContactsModelPtr> getFromTheDatabase();
    // The object `contactsMap` holds for the row, else a new one with its numbers.
    static ZTContactsModelPtr objectWithResultSet(const ZTSQLiteResultSet &row);
    static QList<ZTContactsPhoneModelPtr> getPhoneListWithContactsID(qint64 contactsID);

    // The contacts owning a loaded number that ends with the text (plain,
    // case-sensitive comparison), once per matching number; none for "".
    static QList<ZTContactsModelPtr> getContactsWithPhoneNumber(const QString &number);
    // The display names of those numbers joined by ","; "" for "".
    static QString getNamesWithPhoneNumber(const QString &number);

    // Index letters: "A".."Z", then "#" for anything else.
    static const QStringList &indexTitles();
    // By the resolved interface language: the Chinese rule for simplified
    // Chinese, else the English one.
    static QString getIndexTitleWithDisplayName(const QString &displayName);
    static QString getEnglishIndexTitleWithDisplayName(const QString &displayName);
    static QString getChineseIndexTitleWithDisplayName(const QString &displayName);
    // 0..25 for "A".."Z", 26 for anything else.
    static qint64 getIndexValueWithIndexTitle(const QString &indexTitle);

    // Avatar initials, by the chosen interface language.
    static QString getShortNameWithFullName(const QString &fullName, qsizetype length);
    static QString getShortNameWithCompanyName(const QString &companyName, qsizetype length);
    static QString getEnglishShortNameWithFullName(const QString &fullName, qsizetype length);
    static QString getEnglishShortNameWithCompanyName(const QString &companyName, qsizetype length);
    static QString getChineseShortNameWithFullName(const QString &fullName, qsizetype length);
    static QString getChineseShortNameWithCompanyName(const QString &companyName, qsizetype length);
    static QString getJapaneseShortNameWithFullName(const QString &fullName, qsizetype length);
    static QString getKoreanShortNameWithFullName(const QString &fullName, qsizetype length);
    static QString getPrefixWithName(const QString &name, qsizetype length);
    static QString getSuffixWithName(const QString &name, qsizetype length);

    // Address-book import: each parsed contact becomes a stored single
    // contact, in order. They are stored on the calling (main) thread in
    // batches of a few milliseconds, each batch one transaction, with the
    // event loop running between batches, so a large file never holds the
    // screens still; the lists hear one reload notice at the end. The import
    // stops when context goes or another account signs in (what was stored
    // stays). Completion hears the stored contacts and the number not stored,
    // once, unless context went.
    using ImportCompletion = std::function<void(const QList<ZTContactsModelPtr> &stored, qsizetype notStored)>;
    static ZTContactsModelPtr contactWithImportedContact(const ZTImportedContact &imported);
    static void insertImportedContacts(const QList<ZTImportedContact> &contacts, QObject *context,
                                       ImportCompletion completion);
    // Parses the file ("vcf" or "csv") on a worker in the resolved interface
    // language, then stores its contacts as above and calls completion; or
    // calls failure once when the file gives no contacts.
    static void importFile(const QString &path, QObject *context, ImportCompletion completion,
                           ZTContactsImporter::Failure failure);

    // Stores a new contact with its numbers (single) or memberships (group)
    // in one transaction, adds it to the collections and posts the added
    // notices. False, with nothing stored, listed or posted, when any row
    // cannot be written (or the contact is stored already).
    bool insert() override;
    // Saves an edited contact and the numbers the edit screen changed (each
    // carrying its status); false, with nothing changed in the database or
    // in the loaded numbers, when any of the rows cannot be written.
    bool updateWithPhones(const QList<ZTContactsPhoneModelPtr> &phones);
    // Deletes the contact with its numbers and memberships in one
    // transaction, takes it out of the collections and posts the notices;
    // false, with nothing changed, when the rows cannot be deleted.
    bool remove() override;
    ZTDBConditionList equalConditions() const override { return conditionsWithID(); }

    // Recompute the derived names (full name, display name, initials and
    // their colour, index letter and value).
    void update() { updateIndex(); }
    void updateIndex();

    // A group's member names, a single contact's numbers.
    QString getDetailString() const;
    QString getMembersNameString() const;
    QString getPhoneNumberListString() const;
    // The non-empty numbers of `phoneList`, in order.
    QStringList effectiveNumberList() const;
    // A new contact with the same row, names and copies of the numbers (not
    // their group memberships); the picture is read again when needed.
    ZTContactsModelPtr copy() const;

    static QList<ZTContactsModelPtr> &contactsList();
    static QMap<qint64, ZTContactsModelPtr> &contactsMap();

    // Stored columns.
    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    bool isGroup() const { return m_type == TypeGroup; }
    quint64 profilePicID() const { return m_profilePicID; }
    void setProfilePicID(quint64 profilePicID) { m_profilePicID = profilePicID; }
    QString lastName() const { return m_lastName; }
    void setLastName(const QString &lastName);
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &firstName);
    QString groupName() const { return m_firstName; }
    void setGroupName(const QString &groupName) { setFirstName(groupName); }
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &companyName);
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &displayName) { m_displayName = displayName; }
    QString remarks() const { return m_remarks; }
    void setRemarks(const QString &remarks) { m_remarks = remarks; }
    bool isStarred() const { return m_isStarred; }
    void setIsStarred(bool isStarred) { m_isStarred = isStarred; }

    // A single contact's own numbers, or a group's member numbers.
    QList<ZTContactsPhoneModelPtr> &phoneList() { return m_phoneList; }
    const QList<ZTContactsPhoneModelPtr> &phoneList() const { return m_phoneList; }
    void setPhoneList(const QList<ZTContactsPhoneModelPtr> &phones) { m_phoneList = phones; }

    // Derived.
    QString fullName() const { return m_fullName; }
    QString indexTitle() const { return m_indexTitle; }
    qint64 indexValue() const { return m_indexValue; }
    QString PPText() const { return m_PPText; }
    QColor PPBGColor() const { return m_PPBGColor; } // invalid without a name
    bool hasCustomProfilePhoto() const { return m_profilePicID != 0; }

    // The picture in the logged-in account's "ProfilePhoto" folder (read
    // once); null when there is none. Setting writes or removes the file and
    // sets `profilePicID`; the caller saves the contact.
    ZTImage profilePhoto();
    bool setProfilePhoto(const ZTImage &image);
    // Saves the contact with a new picture (a null one: none) so that a
    // refused save changes no stored file: the picture goes to a file of its
    // own, `save` runs, and only then is the former picture's file removed.
    // When the picture cannot be written or `save` fails, the new file is
    // removed and the contact keeps its picture; the answer is then false.
    bool saveWithProfilePhoto(const ZTImage &image, const std::function<bool()> &save);

private:
    // The logged-in account's contacts; the ones not yet in `contactsMap`
    // made and put there with their numbers.
    static QList<ZTContactsModelPtr> loadStoredContacts();
    // A new contact from a row of the load, its columns at `positions` (in
    // the order of the schema's columns), its names derived in the given
    // languages.
    static ZTContactsModelPtr contactWithRow(const ZTSQLiteResultSet &row, const QList<int> &positions,
                                             quint64 language, quint64 alikeLanguage);
    // The derived names in the given languages; with `storedDisplayName`
    // (a row being loaded), that text is kept as the display name while the
    // colour and index letter come from the composed one, as when the
    // columns are set one by one.
    void updateDerivedNames(quint64 language, quint64 alikeLanguage, const QString *storedDisplayName);
    static QString shortNameWithFullName(quint64 language, const QString &fullName, qsizetype length);
    static QString shortNameWithCompanyName(quint64 language, const QString &companyName, qsizetype length);
    void insertIntoCollections();
    bool deletePhoneRows(const ZTContactsPhoneModel &phone);
    void removePhoneFromLists(const ZTContactsPhoneModelPtr &phone);
    bool deleteRows();
    QString profilePhotoFilePath(quint64 number) const;

    quint64 m_type = TypeSingle;
    quint64 m_profilePicID = 0;
    QString m_lastName;
    QString m_firstName;
    QString m_companyName;
    QString m_displayName = QLatin1String("");
    QString m_remarks;
    bool m_isStarred = false;
    QList<ZTContactsPhoneModelPtr> m_phoneList;

    // As the name rules derive them from no name at all.
    QString m_fullName = QLatin1String("");
    QString m_indexTitle = QStringLiteral("#");
    qint64 m_indexValue = kOtherIndexValue;
    QString m_PPText = QLatin1String("");
    QColor m_PPBGColor;
    std::optional<ZTImage> m_profilePhoto;
};

#pragma once

#include "Database/ZTDBRecord.h"
#include "Imaging/ZTImage.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// Posted with the account as object (a ZTUserModelPtr), or without one after a
// removal, whenever the account list or an account in it changes.
inline const QString kZTUserListUpdatedNotification = QStringLiteral("kZTUserListUpdatedNotification");

// One account of the program: a row of the table "User". Type 0 is a local
// account (name and password kept on this computer), 1 a cloud account
// (phone number or e-mail). An account's UID is its own DBID; its folder is
// "Users/<DBID>" in the data folder.
//
// One object per row: the objects of ZTDAO's `userList` are the ones every
// lookup of their rows answers.
class ZTUserModel : public ZTDBRecord<ZTUserModel>
{
public:
    enum Type : quint64 { TypeLocal = 0, TypeCloud = 1 };

    ZTUserModel();

    static const ZTDBTableSchema &schema();
    // Registers the "User" table set-up and the loading of the account list
    // with ZTDAO; call before the first ZTDAO::DAO().
    static void registerWithDAO();
    // The start-up loader: the stored accounts become `userList`.
    static void loadUserList(ZTDAO &dao);

    // What the login form shows for a remembered password.
    static QString passwordPlaceholder();

    // A blank unsaved local account for the login form.
    static ZTUserModelPtr newUser();
    // A new object with the account's values (not its cloud ID, session state
    // or cached settings).
    ZTUserModelPtr copy() const;

    // Every stored account, each with its password display, initials and
    // folders set up.
    static QList<ZTUserModelPtr> getFromTheDatabase();
    // Every row of "User", whoever is logged in.
    static ZTDBConditionList getFromTheDatabaseCondition() { return {}; }
    // The listed object of the row's DBID, else a new one from the row.
    static ZTUserModelPtr objectWithResultSet(const ZTSQLiteResultSet &row);
    // The first account of the type whose phone number (type 1, when given),
    // else e-mail (type 1), else name (other types) equals the text, ignoring
    // the case of ASCII letters; null without a usable text or a match. The
    // answer is the listed object, or one that carries only the DBID.
    static ZTUserModelPtr getFromDatabaseWithType(quint64 type, const QString &phoneNumber, const QString &email,
                                                  const QString &userName);

    qint64 UID() const override { return DBID(); }
    // A DBID, or a stored account of the same type and login.
    bool alreadyExisted() override;
    // Posts kZTUserListUpdatedNotification when the update succeeds.
    bool updateWithColumns(const QStringList &columns) override;
    // Asks the session's device manager to remove itself when this is the
    // logged-in account, deletes the row and takes the account out of the
    // list; false, with the account still listed, when the delete fails.
    bool remove() override;

    // Registers a local account typed into the login form: stores the
    // encrypted `displayPassword`, inserts the row, creates the folders and
    // makes it the recently used account.
    bool localReigster();
    // Makes this the one recently used account, stored and in `userList`
    // (moved or added to the front).
    void setToRecentUsed();
    // The placeholder when the password is remembered (or used for automatic
    // sign-in of the recently used account), else an empty field to type in.
    void updateDisplayPassword();
    // The stored password in the clear; "" when there is none.
    QString decryptedPassword() const;

    // The session and the cloud account: the work is the session layer's
    // (Service/User), reached through ZTUserRecordLinks.
    using LoginResult = std::function<void(quint64 code, const ZTUserModelPtr &user)>;
    using CloudResult = std::function<void(int code)>;
    using CloudReplyResult = std::function<void(int code, const QJsonObject &reply)>;
    // Logs this login model in (cloud service, then the local table) and starts
    // the session; a newer login cancels one still waiting for the service.
    void login(LoginResult result);
    // Starts this account's session without a login request (ZTUserSession::start).
    bool loadData();
    // Ends this account's session (ZTUserSession::end).
    void logout();
    // Completes the cloud account on the service and stores this object as it.
    void registerCloudAccount(const QString &account, const QString &nickname, const QString &password,
                              CloudResult result);
    static QString errorString(quint64 code);
    static void getVerificationCodeWithAccount(const QString &account, quint64 type, const QString &countryCode,
                                               CloudResult result);
    static void getVerificationCodeWithAccount(const QString &account, CloudResult result);
    static void verifyVerificationCode(const QString &code, const QString &account, CloudResult result);
    static void updateUserInfoWithAccount(const QString &account, const QString &nickname, const QString &password,
                                          CloudReplyResult result);
    static void resetPasswordWithAccount(const QString &account, const QString &password, CloudResult result);

    // Folders and files of the account; null without a DBID (and for a
    // server ID that is not a plain name).
    QString getUserDirectory() const;
    QString getDeviceLogDirectory(const QString &deviceID) const;   // created
    QString getDeviceVoiceDirectory(const QString &deviceID) const; // created
    QString getFaxAutomaticExportConfigureFilePath() const;
    QString getApplicationConfigureFilePath() const;
    QString getDefaultFaxCoverSettingFilePath() const;
    QString getDefaultFaxOptionSettingFilePath() const;
    QString getFaxDraftDirectoryPath() const;
    QString getProfilePhotoDirectoryPath() const;
    QString getSealDirectory() const;
    // Creates the account folder and its "Seal" folder, then moves the older
    // shared seals in; true when both folders exist.
    bool initUserDirectorys();
    // For the recently used account: the seals of the older shared "Seal"
    // folder are encrypted under the account's seal key into its own "Seal"
    // folder; the shared folder goes only once every seal is written. A file
    // is judged by the picture header read from it; one that is not a
    // picture stays, and is not opened again while its name, size and
    // modification time stay the same (remembered in the user defaults).
    bool moveDeprcatedSealFolderContentsToUserFolder();
    // The key of the account's seal files: the seal-key prefix and the DBID.
    QString getSealEncryptKey() const;

    // Display texts.
    QString getAnyLoginAccount() const;
    QString getSecureAccountText() const;
    QString getSecurePhoneNumberText() const;
    QString getSecureEmailText() const;

    // Profile picture: the initials (`PPText`, `PPBGColor`) and a custom
    // picture numbered `profilePicID` in the "ProfilePhoto" folder.
    void createProfilePhoto();
    bool hasCustomProfilePhoto() const { return m_profilePicID != 0; }
    // The custom picture (read once, then cached); null when there is none.
    ZTImage profilePhoto();
    // The initials on their colour, `side` pixels square.
    ZTImage initialsPicture(int side) const;
    // "ProfilePhoto"/<1 + the largest number in use, at least 1> (the folder
    // is created).
    QString getAvailableProfilePhotoFilePath() const;
    // Stores the picture as PNG (or removes it for a null image) and saves
    // the number; the picture stays cached even when it cannot be written.
    bool setProfilePhoto(const ZTImage &image);

    // Stored columns.
    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The encrypted text form; "" when a cloud account does not keep it.
    QString password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    quint64 profilePicID() const { return m_profilePicID; }
    void setProfilePicID(quint64 profilePicID) { m_profilePicID = profilePicID; }
    bool isRecentUsed() const { return m_isRecentUsed; }
    void setIsRecentUsed(bool isRecentUsed) { m_isRecentUsed = isRecentUsed; }
    bool isAutoLogin() const { return m_isAutoLogin; }
    void setIsAutoLogin(bool isAutoLogin) { m_isAutoLogin = isAutoLogin; }
    bool isRememberPassword() const { return m_isRememberPassword; }
    void setIsRememberPassword(bool isRememberPassword) { m_isRememberPassword = isRememberPassword; }
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &phoneNumber) { m_phoneNumber = phoneNumber; }
    QString email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    QString cloudID() const { return m_cloudID; }
    void setCloudID(const QString &cloudID) { m_cloudID = cloudID; }

    // Held in memory only.
    QString displayPassword() const { return m_displayPassword; }
    void setDisplayPassword(const QString &displayPassword) { m_displayPassword = displayPassword; }
    bool isUseDisplayPwd() const { return m_isUseDisplayPwd; }
    void setIsUseDisplayPwd(bool isUseDisplayPwd) { m_isUseDisplayPwd = isUseDisplayPwd; }
    bool isLogged() const { return m_isLogged; }
    void setIsLogged(bool isLogged) { m_isLogged = isLogged; }
    QString PPText() const { return m_PPText; }
    void setPPText(const QString &text) { m_PPText = text; }
    // Invalid when there is no name.
    QColor PPBGColor() const { return m_PPBGColor; }
    void setPPBGColor(const QColor &color) { m_PPBGColor = color; }

private:
    QString profilePhotoFilePath(quint64 number) const;
    QString userFilePath(const QString &name) const;
    QString deviceSubdirectory(const QString &deviceID, const QString &name) const;

    quint64 m_type = TypeLocal;
    QString m_name;
    QString m_password;
    quint64 m_profilePicID = 0;
    bool m_isRecentUsed = false;
    bool m_isAutoLogin = false;
    bool m_isRememberPassword = false;
    QString m_phoneNumber;
    QString m_email;
    QString m_cloudID;

    QString m_displayPassword;
    bool m_isUseDisplayPwd = false;
    bool m_isLogged = false;
    QString m_PPText;
    QColor m_PPBGColor;
    std::optional<ZTImage> m_profilePhoto;
};

/*
 * Implements the account record: its schema and loading, lookups that return the listed object of
 * a row, the recently-used bookkeeping, the account's folders and files, the masked display texts
 * and the profile picture. Successful list and row changes post kZTUserListUpdatedNotification.
 * Session and cloud calls are forwarded to the callbacks in ZTUserRecordLinks; each call that
 * takes a result answers code 1 itself when its callback is unset. initUserDirectorys also moves
 * the pictures of the older shared seal folder into the account's own folder, encrypting each
 * under the account's key.
 */
#include "Model/User/ZTUserModel.h"

#include "Expand/Color/ZTColor.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Foundation/ZTUserDefaults.h"
#include "Imaging/Cover/ZTFaxCoverSetting.h"
#include "Imaging/ZTInitialsPicture.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/User/ZTUserRecordLinks.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <optional>

namespace {

const QString kUserModelTable = QStringLiteral("User");
const QString kUserModelDBID = QStringLiteral("DBID");

// The number a file name starts with; 0 when it starts with anything else.
quint64 userModelLeadingNumber(const QString &name)
{
    qsizetype digits = 0;
    // Only ASCII digits count: "12.png" gives 12 and "x3" gives 0.
    while (digits < name.size() && name.at(digits).isDigit() && name.at(digits).unicode() < 128)
        ++digits;
    return name.left(digits).toULongLong(); // 0 for none, and on overflow
}

QString masked(QString text, qsizetype start, qsizetype count)
{
    // The text is taken by value, so the caller's string is unchanged; count characters from start
    // become the same number of asterisks.
    return text.replace(start, count, QString(count, QLatin1Char('*')));
}

void postUserListUpdated(const ZTUserModelPtr &user)
{
    // The account is the object, or an empty QVariant when user is null, as after a removal.
    ZTObject::postNotificationName(kZTUserListUpdatedNotification, user ? QVariant::fromValue(user) : QVariant());
}

// Takes every object of the row (or that very object) out of the list.
void removeFromList(QList<ZTUserModelPtr> &list, const ZTUserModel *user)
{
    list.removeIf([user](const ZTUserModelPtr &listed) {
        // The pointer is compared first; the DBID test is skipped for an unsaved account (DBID 0),
        // so that it removes only itself and not every other unsaved object.
        return listed.get() == user || (user->DBID() != 0 && listed->DBID() == user->DBID());
    });
}

// A seal of the older shared folder is a small picture; anything far larger
// is not one.
constexpr qint64 kMaxOlderSealFileSize = 32 * 1024 * 1024;

// Files of the older shared seal folder found not to be pictures, so that
// later sign-ins leave them unopened while they stay the same: one
// "name|size|modification time" each.
const QString kOlderSealNotPicturesKey = QStringLiteral("OlderSealFolder/NotPictures");

QString userModelFileStamp(const QFileInfo &entry)
{
    // A change of name, size or modification time (in milliseconds) gives a new stamp, so the file
    // is judged again.
    return entry.fileName() + QLatin1Char('|') + QString::number(entry.size()) + QLatin1Char('|')
        + QString::number(entry.lastModified().toMSecsSinceEpoch());
}

// The bytes of a seal picture; empty when the file is not a picture Qt can
// read; nothing when it could not be read (it is judged again next time).
std::optional<QByteArray> userModelSealPicture(const QFileInfo &entry)
{
    // A directory or an oversized file counts as not a picture (empty bytes), so it is remembered
    // and never opened.
    if (!entry.isFile() || entry.size() > kMaxOlderSealFileSize)
        return QByteArray();
    QFile file(entry.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    {
        // Judged by the header the reader takes from the file (a known
        // picture format of a sane size), never by decoding the picture:
        // the bytes move as they are, and the sign-in must not wait.
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        // A reader that reports a size but an empty one counts as not a picture; formats without
        // the size option pass on canRead alone.
        if (!reader.canRead() || (reader.supportsOption(QImageIOHandler::Size) && reader.size().isEmpty()))
            return QByteArray();
    }
    // The reader may have moved the file position while looking at the header; rewinding makes
    // readAll return every byte.
    if (!file.seek(0))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // A read that differs from the size taken earlier counts as unreadable, so a partial copy is
    // never encrypted and the original stays for the next attempt.
    if (bytes.size() != entry.size())
        return std::nullopt;
    return bytes;
}

// Writes the encrypted copy at `path`, or beside it under the first free
// "<name> (n)" when another seal holds the name (two pictures "a.png" and
// "a.jpg" both become "a"), so no seal replaces another. A copy with these
// very bytes already there (an earlier move cut short before the original
// went) counts as written. Seals are saved on the main thread only, so the
// free name stays free until it is written.
bool userModelStoreSealCopy(const QByteArray &encrypted, const QString &path)
{
    QString target = path;
    if (QFileInfo::exists(target)) {
        QFile existing(target);
        // The whole file is read only when the sizes match, so a different seal of the same name
        // is not read just to tell it apart.
        if (existing.size() == encrypted.size() && existing.open(QIODevice::ReadOnly)
            && existing.readAll() == encrypted)
            return true;
        target = ZTUniqueFilePath(path);
    }
    // An empty unique path fails the copy, so the original is not removed.
    return !target.isEmpty() && ZTWriteToFile(encrypted, target);
}

} // namespace

ZTUserModel::ZTUserModel()
    : ZTDBRecord(false) // an account's UID is its own DBID
{
}

const ZTDBTableSchema &ZTUserModel::schema()
{
    using C = ZTDBColumn;
    using U = ZTUserModel;
    // The schema is built once, on the first call; each column pairs a stored name with the getter
    // and setter that move its value.
    static const ZTDBTableSchema schema =
        ZTDBSchemaBuilder<U>(kUserModelTable, ZTDBTableSchema::WithoutUID)
            .column(QStringLiteral("type"), C::DataTypeInteger, &U::type, &U::setType)
            .column(QStringLiteral("name"), C::DataTypeText, &U::name, &U::setName)
            .column(QStringLiteral("password"), C::DataTypeText, &U::password, &U::setPassword)
            .column(QStringLiteral("profilePicID"), C::DataTypeInteger, &U::profilePicID, &U::setProfilePicID)
            .column(QStringLiteral("isRecentUsed"), C::DataTypeInteger, &U::isRecentUsed, &U::setIsRecentUsed)
            .column(QStringLiteral("isAutoLogin"), C::DataTypeInteger, &U::isAutoLogin, &U::setIsAutoLogin)
            .column(QStringLiteral("isRememberPassword"), C::DataTypeInteger, &U::isRememberPassword,
                    &U::setIsRememberPassword)
            .column(QStringLiteral("phoneNumber"), C::DataTypeText, &U::phoneNumber, &U::setPhoneNumber)
            .column(QStringLiteral("email"), C::DataTypeText, &U::email, &U::setEmail)
            .column(QStringLiteral("cloudID"), C::DataTypeText, &U::cloudID, &U::setCloudID)
            .build();
    return schema;
}

void ZTUserModel::registerWithDAO()
{
    ZTDAO::registerTableSetUp(kUserModelTable, &ZTUserModel::initTable);
    ZTDAO::registerStartUpLoader(&ZTUserModel::loadUserList);
}

void ZTUserModel::loadUserList(ZTDAO &dao)
{
    dao.setUserList(getFromTheDatabase());
}

QString ZTUserModel::passwordPlaceholder()
{
    // Six U+2022 bullets, shown in place of a stored password so the clear text is never put in
    // the form.
    return QString(6, QChar(0x2022));
}

ZTUserModelPtr ZTUserModel::newUser()
{
    auto user = std::make_shared<ZTUserModel>();
    user->setName(QLatin1String(""));
    user->setDisplayPassword(QLatin1String(""));
    // With isUseDisplayPwd on, displayPassword holds what is typed, not the placeholder.
    user->setIsUseDisplayPwd(true);
    user->setIsRememberPassword(true);
    return user;
}

ZTUserModelPtr ZTUserModel::copy() const
{
    // copyColumns carries the stored columns, and the memory-only display and initials values are
    // copied here; isLogged and the cached picture are not copied, so they keep their defaults.
    const ZTUserModelPtr user = copyColumns();
    // The cloud ID stays with the account object that was completed.
    user->m_cloudID = QString();
    user->m_isUseDisplayPwd = m_isUseDisplayPwd;
    user->m_displayPassword = m_displayPassword;
    user->m_PPText = m_PPText;
    user->m_PPBGColor = m_PPBGColor;
    return user;
}

QList<ZTUserModelPtr> ZTUserModel::getFromTheDatabase()
{
    const QList<ZTUserModelPtr> users = ZTDBRecord::getFromTheDatabase();
    for (const ZTUserModelPtr &user : users) {
        // Each stored account gets its password display, initials and folders; for the recently
        // used account this may also move the older seals.
        user->updateDisplayPassword();
        user->createProfilePhoto();
        user->initUserDirectorys();
    }
    return users;
}

ZTUserModelPtr ZTUserModel::objectWithResultSet(const ZTSQLiteResultSet &row)
{
    const qint64 DBID = row.longLongIntForColumn(kUserModelDBID);
    // A listed object of the same DBID wins, so repeated lookups of a row give the object the
    // program already holds; only an unlisted row gets a new object.
    for (const ZTUserModelPtr &listed : ZTDAO::DAO().userList()) {
        if (listed->DBID() == DBID)
            return listed;
    }
    return ZTDBRecord::objectWithResultSet(row);
}

ZTUserModelPtr ZTUserModel::getFromDatabaseWithType(quint64 type, const QString &phoneNumber, const QString &email,
                                                    const QString &userName)
{
    QString column;
    QString text;
    if (type == TypeCloud) {
        if (!phoneNumber.isEmpty())
            column = QStringLiteral("phoneNumber"), text = phoneNumber;
        else if (!email.isEmpty())
            column = QStringLiteral("email"), text = email;
    } else if (!userName.isEmpty()) {
        column = QStringLiteral("name"), text = userName;
    }
    // Without a usable text no query runs, so an empty login never matches a row whose column is
    // empty.
    if (column.isEmpty())
        return nullptr;
    ZTDBConditionList conditions;
    ZTArray::addCondition(conditions, QStringLiteral("type"), ZTDBCondition::MatchingEqual, qint64(type));
    // A typed login is compared exactly: % and _ are plain characters.
    ZTArray::addCondition(conditions, column, ZTDBCondition::MatchingEqualIgnoringCase, text);
    // Only the DBID of at most one row is read; objectWithResultSet then answers the listed object
    // or a new one holding that DBID.
    auto rows = ZTDAO::DAO().selectColumns({kUserModelDBID}, kUserModelTable, conditions, {}, false, 1);
    return rows && rows->next() ? objectWithResultSet(*rows) : nullptr;
}

bool ZTUserModel::alreadyExisted()
{
    // A DBID means the row is stored; otherwise the type and login decide whether the same account
    // is already there.
    if (DBID() > 0)
        return true;
    const ZTUserModelPtr stored = getFromDatabaseWithType(m_type, m_phoneNumber, m_email, m_name);
    return stored && stored->DBID() > 0;
}

bool ZTUserModel::updateWithColumns(const QStringList &columns)
{
    if (!ZTDBRecord::updateWithColumns(columns))
        return false;
    // The notification goes out only after the row is written, with this account as its object.
    postUserListUpdated(sharedSelf());
    return true;
}

bool ZTUserModel::remove()
{
    ZTDAO &dao = ZTDAO::DAO();
    // The row goes first; when the delete fails, the device manager and the list are left as they
    // were.
    if (!ZTDBRecord::remove())
        return false;
    // Only the logged-in account's session holds this account's servers.
    const ZTUserModelPtr current = dao.user();
    // The DBIDs are compared, so a copy of the logged-in account's object also counts as that
    // account.
    if (current && current->DBID() == DBID()) {
        if (const ZTDeviceManagerInterfacePtr manager = dao.deviceManager())
            manager->remove();
    }
    // Every listed object of the row leaves the list, and the notification then goes out without
    // an object.
    removeFromList(dao.userList(), this);
    postUserListUpdated(nullptr);
    return true;
}

bool ZTUserModel::localReigster()
{
    const QString previousPassword = m_password;
    const bool wasRecentUsed = m_isRecentUsed;
    // The password and the recent flag are set before the insert so the new row stores them, and
    // are restored when the insert fails.
    m_password = ZTString::aes128Encrypt(m_displayPassword);
    m_isRecentUsed = true;
    if (!insert()) {
        m_password = previousPassword;
        m_isRecentUsed = wasRecentUsed;
        return false;
    }
    // Once stored, the form shows the placeholder instead of the typed password.
    m_displayPassword = passwordPlaceholder();
    m_isUseDisplayPwd = false;
    // The folders depend on the DBID the insert gave, so they come after it.
    initUserDirectorys();
    setToRecentUsed();
    return true;
}

void ZTUserModel::setToRecentUsed()
{
    ZTDAO &dao = ZTDAO::DAO();
    // Clears the flag on every row (an empty condition list) before setting it on this row's DBID,
    // so at most this one row stays marked; an unsaved account clears every row and marks none.
    dao.updateValuesMap({{QStringLiteral("isRecentUsed"), 0}}, kUserModelTable, ZTDBConditionList{});
    if (DBID() != 0)
        dao.updateValuesMap({{QStringLiteral("isRecentUsed"), 1}}, kUserModelTable, conditionsWithID());
    QList<ZTUserModelPtr> &users = dao.userList();
    for (const ZTUserModelPtr &user : users)
        user->setIsRecentUsed(user->DBID() == DBID());
    const ZTUserModelPtr self = sharedSelf();
    // Without a shared owner nothing is listed; otherwise every object of the row leaves the list
    // and this one goes first, so the list holds the row once.
    if (self) {
        removeFromList(users, this);
        users.prepend(self);
    }
    m_isRecentUsed = true;
    postUserListUpdated(self);
}

void ZTUserModel::updateDisplayPassword()
{
    // For example, remember off with auto-login on and recently used gives the placeholder;
    // auto-login on for an account that is not recently used gives an empty field.
    if (m_isRememberPassword || (m_isAutoLogin && m_isRecentUsed)) {
        m_displayPassword = passwordPlaceholder();
        m_isUseDisplayPwd = false;
    } else {
        m_displayPassword = QLatin1String("");
        m_isUseDisplayPwd = true;
    }
}

QString ZTUserModel::decryptedPassword() const
{
    return ZTString::aes128Decrypt(m_password);
}

void ZTUserModel::login(LoginResult result)
{
    // The session layer sets these links; without a login link the caller still hears back, with
    // code 1 and no account.
    if (const auto &login = ZTUserRecordLinks::shared().login)
        login(sharedSelf(), std::move(result));
    else if (result)
        result(1, nullptr);
}

bool ZTUserModel::loadData()
{
    const auto &startSession = ZTUserRecordLinks::shared().startSession;
    // False when no session link is set.
    return startSession && startSession(sharedSelf());
}

void ZTUserModel::logout()
{
    if (const auto &endSession = ZTUserRecordLinks::shared().endSession)
        endSession(sharedSelf());
}

void ZTUserModel::registerCloudAccount(const QString &account, const QString &nickname, const QString &password,
                                       CloudResult result)
{
    if (const auto &registerAccount = ZTUserRecordLinks::shared().registerCloudAccount)
        registerAccount(sharedSelf(), account, nickname, password, std::move(result));
    else if (result)
        result(1);
}

QString ZTUserModel::errorString(quint64 code)
{
    const auto &errorString = ZTUserRecordLinks::shared().errorString;
    // An empty text when no error link is set.
    return errorString ? errorString(code) : QString();
}

void ZTUserModel::getVerificationCodeWithAccount(const QString &account, quint64 type, const QString &countryCode,
                                                 CloudResult result)
{
    if (const auto &getCode = ZTUserRecordLinks::shared().getVerificationCode)
        getCode(account, type, countryCode, std::move(result));
    else if (result)
        result(1);
}

void ZTUserModel::getVerificationCodeWithAccount(const QString &account, CloudResult result)
{
    if (const auto &getCode = ZTUserRecordLinks::shared().getVerificationCodeForAccount)
        getCode(account, std::move(result));
    else if (result)
        result(1);
}

void ZTUserModel::verifyVerificationCode(const QString &code, const QString &account, CloudResult result)
{
    if (const auto &verify = ZTUserRecordLinks::shared().verifyVerificationCode)
        verify(code, account, std::move(result));
    else if (result)
        result(1);
}

void ZTUserModel::updateUserInfoWithAccount(const QString &account, const QString &nickname, const QString &password,
                                            CloudReplyResult result)
{
    if (const auto &update = ZTUserRecordLinks::shared().updateUserInfo)
        update(account, nickname, password, std::move(result));
    else if (result)
        result(1, QJsonObject());
}

void ZTUserModel::resetPasswordWithAccount(const QString &account, const QString &password, CloudResult result)
{
    if (const auto &reset = ZTUserRecordLinks::shared().resetPassword)
        reset(account, password, std::move(result));
    else if (result)
        result(1);
}

QString ZTUserModel::getUserDirectory() const
{
    return ZTFileHelper::userDirectoryPathWithID(DBID());
}

QString ZTUserModel::userFilePath(const QString &name) const
{
    const QString folder = getUserDirectory();
    // A null folder keeps every file path null, not a bare relative name.
    return folder.isNull() ? QString() : folder + QLatin1Char('/') + name;
}

QString ZTUserModel::deviceSubdirectory(const QString &deviceID, const QString &name) const
{
    const QString devices = userFilePath(QStringLiteral("Device"));
    // When pathWithComponent answers null for the device ID, no folder is created and null is
    // returned.
    const QString device = devices.isNull() ? QString() : ZTFileHelper::pathWithComponent(devices, deviceID);
    if (device.isNull())
        return QString();
    const QString folder = device + QLatin1Char('/') + name;
    // The folder is created on each call, so callers can write into it at once.
    ZTCreateDirectory(folder);
    return folder;
}

QString ZTUserModel::getDeviceLogDirectory(const QString &deviceID) const
{
    return deviceSubdirectory(deviceID, QStringLiteral("Log"));
}

QString ZTUserModel::getDeviceVoiceDirectory(const QString &deviceID) const
{
    return deviceSubdirectory(deviceID, QStringLiteral("Voice"));
}

QString ZTUserModel::getFaxAutomaticExportConfigureFilePath() const
{
    return userFilePath(QStringLiteral("AutomaticExport.config"));
}

QString ZTUserModel::getApplicationConfigureFilePath() const
{
    return userFilePath(QStringLiteral("Application.config"));
}

QString ZTUserModel::getDefaultFaxCoverSettingFilePath() const
{
    return userFilePath(ZTFaxCoverSetting::fileName());
}

QString ZTUserModel::getDefaultFaxOptionSettingFilePath() const
{
    return userFilePath(QStringLiteral("FaxOption.json"));
}

QString ZTUserModel::getFaxDraftDirectoryPath() const
{
    return userFilePath(QStringLiteral("Draft"));
}

QString ZTUserModel::getProfilePhotoDirectoryPath() const
{
    return userFilePath(QStringLiteral("ProfilePhoto"));
}

QString ZTUserModel::getSealDirectory() const
{
    return userFilePath(QStringLiteral("Seal"));
}

bool ZTUserModel::initUserDirectorys()
{
    const QString folder = getUserDirectory();
    const QString seals = getSealDirectory();
    // Both folders are created before the check, and the seals move only when both exist, since
    // they are written into the seal folder.
    ZTCreateDirectory(folder);
    ZTCreateDirectory(seals);
    if (!ZTDirectoryExists(folder) || !ZTDirectoryExists(seals))
        return false;
    moveDeprcatedSealFolderContentsToUserFolder();
    return true;
}

bool ZTUserModel::moveDeprcatedSealFolderContentsToUserFolder()
{
    // The key and folder need a DBID, and only the recently used account takes the shared seals.
    if (DBID() == 0 || !m_isRecentUsed)
        return false;
    const QString shared = ZTFileHelper::sealDirectoryPath();
    if (!ZTDirectoryExists(shared))
        return false;
    const std::optional<QStringList> entries = ZTFileHelper::contentsOfDirectoryAtPath(shared);
    // An empty or unreadable folder stays in place and the result is false.
    if (!entries || entries->isEmpty())
        return false;
    const QString key = getSealEncryptKey();
    const QString seals = getSealDirectory();
    bool movedAll = true;
    // judged is the list kept from earlier runs; notPictures is rebuilt in this run, so stamps of
    // files that are gone drop out.
    const QStringList judged = ZTUserDefaults::value(kOlderSealNotPicturesKey).toStringList();
    QStringList notPictures;
    for (const QString &path : *entries) {
        // Only pictures are seals; anything else stays where it is, and is
        // opened once.
        const QFileInfo entry(path);
        const QString stamp = userModelFileStamp(entry);
        // Already judged and unchanged: it counts as a file that stays, and it is not opened.
        if (judged.contains(stamp)) {
            notPictures << stamp;
            movedAll = false;
            continue;
        }
        const std::optional<QByteArray> picture = userModelSealPicture(entry);
        // An unreadable file is not remembered, so it is judged again next time; empty bytes (not
        // a picture) are remembered by their stamp.
        if (!picture || picture->isEmpty()) {
            if (picture)
                notPictures << stamp;
            movedAll = false;
            continue;
        }
        const QByteArray encrypted = ZTData::aes128EncryptWithKey(*picture, key);
        // The copy is named without its extension, so "a.png" becomes "a"; a name that is all
        // extension, such as ".png", keeps its full name.
        const QString name = entry.completeBaseName().isEmpty() ? entry.fileName() : entry.completeBaseName();
        // Each seal leaves the shared folder only once its copy is written.
        if (encrypted.isEmpty() || !userModelStoreSealCopy(encrypted, seals + QLatin1Char('/') + name)
            || !ZTRemoveFile(path)) {
            movedAll = false;
        }
    }
    // Only the files still there are remembered.
    if (notPictures != judged) {
        if (notPictures.isEmpty())
            ZTUserDefaults::removeValue(kOlderSealNotPicturesKey);
        else
            ZTUserDefaults::setValue(kOlderSealNotPicturesKey, notPictures);
    }
    // The shared folder goes only when every entry moved; a file that stays keeps the folder and
    // makes the result false.
    return movedAll && ZTRemoveDirectory(shared);
}

QString ZTUserModel::getSealEncryptKey() const
{
    return ZTAppSettings::sealKeyPrefix() + QString::number(DBID());
}

QString ZTUserModel::getAnyLoginAccount() const
{
    // The phone number comes before the e-mail; the result is empty rather than null when neither
    // is set.
    if (!m_phoneNumber.isEmpty())
        return m_phoneNumber;
    if (!m_email.isEmpty())
        return m_email;
    return QLatin1String("");
}

QString ZTUserModel::getSecureAccountText() const
{
    if (!m_phoneNumber.isEmpty())
        return getSecurePhoneNumberText();
    if (!m_email.isEmpty())
        return getSecureEmailText();
    return QLatin1String("");
}

QString ZTUserModel::getSecurePhoneNumberText() const
{
    if (m_phoneNumber.isEmpty())
        return QLatin1String("");
    const qsizetype length = m_phoneNumber.size();
    const qsizetype count = length >= 7 ? 6 : length;
    // Six characters are masked, starting at index 3 or at length minus 6 when that is smaller:
    // "13812345678" gives "138******78" and "1234567" gives "1******"; under 7 characters, all are
    // masked.
    const qsizetype start = length - count < 4 ? length - count : 3;
    return masked(m_phoneNumber, start, count);
}

QString ZTUserModel::getSecureEmailText() const
{
    if (m_email.isEmpty())
        return QLatin1String("");
    const qsizetype at = m_email.indexOf(QLatin1Char('@'));
    if (at < 0)
        return m_email;
    const qsizetype keep = at >= 4 ? 3 : 0;
    return masked(m_email, keep, at - keep);
}

void ZTUserModel::createProfilePhoto()
{
    // Two characters of the name for the initials, and a colour from the name; the colour is
    // invalid when none is derived.
    m_PPText = ZTString::getShortStringWithLength(m_name, 2);
    m_PPBGColor = ZTColor::PPBGColorWithText(m_name).value_or(QColor());
}

ZTImage ZTUserModel::profilePhoto()
{
    // A picture once read stays cached; a failed read is not cached, so the next call tries again.
    if (m_profilePhoto)
        return *m_profilePhoto;
    if (m_profilePicID == 0)
        return ZTImage();
    // A null path fails to open and gives a null image.
    QFile file(profilePhotoFilePath(m_profilePicID));
    if (!file.open(QIODevice::ReadOnly))
        return ZTImage();
    const ZTImage image = ZTImage::imageWithData(file.readAll());
    if (!image.isNull())
        m_profilePhoto = image;
    return image;
}

ZTImage ZTUserModel::initialsPicture(int side) const
{
    return ZTInitialsPicture::imageWithText(m_PPText, m_PPBGColor, side);
}

QString ZTUserModel::profilePhotoFilePath(quint64 number) const
{
    const QString folder = getProfilePhotoDirectoryPath();
    return folder.isNull() ? QString() : folder + QLatin1Char('/') + QString::number(number);
}

QString ZTUserModel::getAvailableProfilePhotoFilePath() const
{
    const QString folder = getProfilePhotoDirectoryPath();
    if (folder.isNull() || !ZTCreateDirectory(folder))
        return QString();
    // Starting at 1 makes the first picture number 2; files "2" and "5.png" give "6".
    quint64 largest = 1;
    for (const QString &path : ZTFileHelper::contentsOfDirectoryAtPath(folder).value_or(QStringList()))
        largest = qMax(largest, userModelLeadingNumber(QFileInfo(path).fileName()));
    return profilePhotoFilePath(largest + 1);
}

bool ZTUserModel::setProfilePhoto(const ZTImage &image)
{
    // Cached before anything is written, so the object shows the new picture even when the save
    // fails.
    m_profilePhoto = image;
    if (image.isNull()) {
        // For a null image the numbered file is removed and profilePicID 0 is saved.
        if (m_profilePicID != 0)
            ZTRemoveFile(profilePhotoFilePath(m_profilePicID));
        m_profilePicID = 0;
        return updateWithColumns({QStringLiteral("profilePicID")});
    }
    // An existing number is written over in place; otherwise a new number is taken from the
    // folder.
    const bool numbered = m_profilePicID != 0;
    const QString path = numbered ? profilePhotoFilePath(m_profilePicID) : getAvailableProfilePhotoFilePath();
    // The write replaces an older picture only once the new one is on disk.
    const QByteArray data = ZTImagePNGData(image);
    if (path.isNull() || data.isEmpty() || !ZTWriteToFile(data, path)) {
        ZTLogWithInfo(QStringLiteral("Write profile photo data failed"), ZT_LOG_POSITION);
        return false;
    }
    // The number is unchanged, so no column is updated; only the notification goes out.
    if (numbered) {
        postUserListUpdated(sharedSelf());
        return true;
    }
    // The number is read back from the new file's name; 0 means it has no leading number, and
    // nothing is saved.
    const quint64 number = userModelLeadingNumber(QFileInfo(path).fileName());
    if (number == 0)
        return false;
    m_profilePicID = number;
    return updateWithColumns({QStringLiteral("profilePicID")});
}

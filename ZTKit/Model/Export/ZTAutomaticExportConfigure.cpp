/*
 * Reads, holds and writes the automatic export settings for received and sent faxes, and turns a
 * fax into the path its export file should take. sharedConfigured caches one object per logged-in
 * account object and builds it through configureWithFilePath. That function reads the file, parses
 * it with configureWithJSONData and drops chosen folders that no longer exist, saving the change.
 * received() and sent() copy one direction's settings into a Direction, which exportPathForFax
 * picks by fax type before joining folder, optional subfolders and name, refusing any path that
 * lands outside the folder. saveExportReceivedFax replaces every setting and writes JSONData
 * through save, which needs m_filePath to be set.
 */
#include "Model/Export/ZTAutomaticExportConfigure.h"

#include "Database/ZTDAO.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>

namespace {

// JSON keys shared by JSONData and configureWithJSONData; renaming one makes existing files lose
// that setting. kFilePath and kExportUserNameKey are only written: the path and name come from
// configureWithFilePath's arguments instead.
const QString kExportReceivedFax = QStringLiteral("exportReceivedFax");
const QString kExportSentFax = QStringLiteral("exportSentFax");
const QString kPathForReceived = QStringLiteral("pathForReceived");
const QString kPathForSent = QStringLiteral("pathForSent");
const QString kFileTypeForReceived = QStringLiteral("fileTypeForReceived");
const QString kFileTypeForSent = QStringLiteral("fileTypeForSent");
const QString kCreateSubfolderForReceived = QStringLiteral("createSubfolderForReceived");
const QString kCreateSubfolderForSent = QStringLiteral("createSubfolderForSent");
const QString kFormatForReceived = QStringLiteral("formatForReceived");
const QString kFormatForSent = QStringLiteral("formatForSent");
const QString kNameFileByFormatForReceived = QStringLiteral("nameFileByFormatForReceived");
const QString kNameFileByFormatForSent = QStringLiteral("nameFileByFormatForSent");
const QString kFilePath = QStringLiteral("filePath");
const QString kExportUserNameKey = QStringLiteral("userName");

// Fallbacks for name parts that clean to empty: kUnknown for a fax number or device user name,
// kPublic for the receiver of an inbox fax, kDefaultUserFolder for the account subfolder.
const QString kUnknown = QStringLiteral("Unknown");
const QString kPublic = QStringLiteral("public");
const QString kDefaultUserFolder = QStringLiteral("Merova User");

// The settings are a few hundred bytes; a larger file is not ours to parse.
constexpr qint64 kMaxConfigureFileSize = 1024 * 1024;

// A missing key or another JSON type leaves the default in place. A number counts as true when
// nonzero; this branch is what reads back the 1 and 0 that JSONData writes for booleans.
void readBool(const QJsonObject &object, const QString &key, bool &value)
{
    const QJsonValue member = object.value(key);
    if (member.isBool())
        value = member.toBool();
    else if (member.isDouble())
        value = member.toDouble() != 0;
}

void readUnsigned(const QJsonObject &object, const QString &key, quint64 &value)
{
    const QJsonValue member = object.value(key);
    // Accepts only whole numbers from 0 to 1e9: 2 is stored, while 2.5, -1, 1e12 or the string "2"
    // leave the default. The -1 fallback fails the range test even without the isDouble check.
    const double number = member.toDouble(-1);
    if (member.isDouble() && number >= 0 && number <= 1e9 && std::floor(number) == number)
        value = quint64(number);
}

// A folder is stored only as an absolute path: a relative one would depend
// on the working folder of the moment.
void readFolder(const QJsonObject &object, const QString &key, QString &value)
{
    // toString gives an empty text for a non-string, so the default stays. cleanPath normalises
    // what is kept, e.g. "/a/Fax/../Out/" becomes "/a/Out".
    const QString path = object.value(key).toString();
    if (!path.isEmpty() && QDir::isAbsolutePath(path))
        value = QDir::cleanPath(path);
}

// One folder or name part from outside: no separators, reserved or control
// characters, and never "." or "..".
QString cleaned(const QString &text)
{
    // trimmed also drops surrounding blanks, so a part of only spaces ends up empty and cleanedOr
    // falls back.
    return ZTString::removeInvalidFileNameCharacters(text).trimmed();
}

QString cleanedOr(const QString &text, const QString &fallback)
{
    const QString part = cleaned(text);
    return part.isEmpty() ? fallback : part;
}

// Without a formatter for the format, the date part is empty and the file name starts with its
// separator or extension.
QString dateText(const ZTFaxModel &fax, const QString &format)
{
    const ZTDateFormatter *formatter = ZTDateFormatterWithFormat(format);
    return formatter ? formatter->stringFromDate(fax.date()) : QString();
}

QString deviceUserName(const ZTFaxModel &fax)
{
    const ZTDeviceModelPtr device = fax.device();
    return device ? device->userName() : QString();
}

// Sender and receiver of the fax for its file name.
std::pair<QString, QString> parties(const ZTFaxModel &fax)
{
    // An inbox fax from 12345 on a non-public fax whose device user is Ann gives ("12345", "Ann").
    // A sent fax on the same device gives ("Ann", "12345").
    const QString number = cleanedOr(fax.getFaxNumber(), kUnknown);
    if (fax.type() == ZTFaxModel::TypeInbox)
        return {number, fax.isPublic() ? kPublic : cleanedOr(deviceUserName(fax), kPublic)};
    return {cleanedOr(deviceUserName(fax), kUnknown), number};
}

bool liesInside(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(folder);
    // The root is compared with a trailing slash, so "/out/x" lies inside "/out" but "/outside/x"
    // does not, and the folder itself does not count as inside. Cleaning both sides first resolves
    // any ".." before the prefix test.
    return QDir::cleanPath(path).startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

// One direction's settings, so path building works the same way for received and sent faxes. The
// field order must match the brace initialisers in received() and sent().
struct ZTAutomaticExportConfigure::Direction
{
    bool enabled;
    QString folder;
    quint64 fileType;
    bool createSubfolder;
    quint64 subfolderFormat;
    quint64 nameFormat;
};

ZTAutomaticExportConfigure::Direction ZTAutomaticExportConfigure::received() const
{
    return {m_exportReceivedFax, m_pathForReceived, m_fileTypeForReceived, m_createSubfolderForReceived,
            m_formatForReceived, m_nameFileByFormatForReceived};
}

ZTAutomaticExportConfigure::Direction ZTAutomaticExportConfigure::sent() const
{
    return {m_exportSentFax, m_pathForSent, m_fileTypeForSent, m_createSubfolderForSent, m_formatForSent,
            m_nameFileByFormatForSent};
}

ZTAutomaticExportConfigurePtr ZTAutomaticExportConfigure::sharedConfigured()
{
    // Held for the account object it was read for; a new login (another
    // object, even of the same account) reads the file afresh.
    static std::weak_ptr<ZTUserModel> owner;
    static ZTAutomaticExportConfigurePtr configure;

    // With no account there is no file path, so saving such an object returns false.
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    if (!user)
        return std::make_shared<ZTAutomaticExportConfigure>();
    // lock() yields null once the cached account object is gone, so a freed owner never matches
    // the current user.
    if (configure && owner.lock() == user)
        return configure;
    const QString path = user->getFaxAutomaticExportConfigureFilePath();
    // With no settings path the object holds defaults and the account name. Its m_filePath stays
    // null, so save fails for it.
    if (path.isEmpty()) {
        configure = std::make_shared<ZTAutomaticExportConfigure>();
        configure->m_userName = user->name();
    } else {
        configure = configureWithFilePath(path, user->name());
    }
    // Set only after configure is rebuilt, so the pair always describes the same account object.
    owner = user;
    return configure;
}

ZTAutomaticExportConfigurePtr ZTAutomaticExportConfigure::configureWithFilePath(const QString &path,
                                                                                const QString &userName)
{
    QByteArray content;
    QFile file(path);
    // isFile rules out folders and missing paths before size() is trusted. Any failure leaves
    // content empty, which parses to defaults.
    if (QFileInfo(path).isFile() && file.size() <= kMaxConfigureFileSize && file.open(QIODevice::ReadOnly))
        content = file.readAll();
    ZTAutomaticExportConfigurePtr configure = configureWithJSONData(content);
    // Set after parsing, because the parser sets neither value, and before the folder check,
    // because save needs m_filePath.
    configure->m_filePath = path;
    configure->m_userName = userName;
    // A chosen folder that is gone (an unplugged disk, a deleted folder) is
    // given up: exports go to Downloads until the user picks a folder again,
    // and the file says so, so the choice does not come back by itself.
    bool forgotten = false;
    // Pointers to the two members, so clear() changes the object itself; the text only labels the
    // log line.
    for (auto [folder, name] : {std::pair{&configure->m_pathForReceived, "RECV"}, std::pair{&configure->m_pathForSent, "SENT"}}) {
        // An empty folder already means the default folder, so there is nothing to check.
        if (folder->isEmpty() || QFileInfo(*folder).isDir())
            continue;
        ZTLog(QStringLiteral("%1 EXPORT FOLDER GONE, DOWNLOADS USED: %2").arg(QLatin1String(name), *folder));
        folder->clear();
        forgotten = true;
    }
    // Writes only when a folder was dropped. A failed write is logged and the folder stays cleared
    // in memory for this session.
    if (forgotten && !configure->save())
        ZTLog(QStringLiteral("Automatic export settings not written after a folder was given up"));
    return configure;
}

ZTAutomaticExportConfigurePtr ZTAutomaticExportConfigure::configureWithJSONData(const QByteArray &json)
{
    auto configure = std::make_shared<ZTAutomaticExportConfigure>();
    // An empty input (missing, oversized or unreadable file) gives defaults without a log line.
    if (json.isEmpty())
        return configure;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON that is an array or a scalar also fails this test and falls back to defaults.
    if (!document.isObject()) {
        ZTLog(QStringLiteral("Automatic export settings unreadable, defaults used: %1").arg(error.errorString()));
        return configure;
    }
    const QJsonObject object = document.object();
    // Each reader keeps the default for a missing or mistyped key, so a partial file mixes stored
    // values with defaults.
    readBool(object, kExportReceivedFax, configure->m_exportReceivedFax);
    readBool(object, kExportSentFax, configure->m_exportSentFax);
    readFolder(object, kPathForReceived, configure->m_pathForReceived);
    readFolder(object, kPathForSent, configure->m_pathForSent);
    readUnsigned(object, kFileTypeForReceived, configure->m_fileTypeForReceived);
    readUnsigned(object, kFileTypeForSent, configure->m_fileTypeForSent);
    readBool(object, kCreateSubfolderForReceived, configure->m_createSubfolderForReceived);
    readBool(object, kCreateSubfolderForSent, configure->m_createSubfolderForSent);
    readUnsigned(object, kFormatForReceived, configure->m_formatForReceived);
    readUnsigned(object, kFormatForSent, configure->m_formatForSent);
    readUnsigned(object, kNameFileByFormatForReceived, configure->m_nameFileByFormatForReceived);
    readUnsigned(object, kNameFileByFormatForSent, configure->m_nameFileByFormatForSent);
    return configure;
}

QByteArray ZTAutomaticExportConfigure::JSONData() const
{
    QJsonObject object;
    // Booleans are stored as 1 or 0, which readBool accepts back.
    object.insert(kExportReceivedFax, m_exportReceivedFax ? 1 : 0);
    object.insert(kExportSentFax, m_exportSentFax ? 1 : 0);
    // A null folder is left out, so reading it back keeps the default. An empty but non-null text
    // is written as "" and readFolder ignores it.
    if (!m_pathForReceived.isNull())
        object.insert(kPathForReceived, m_pathForReceived);
    if (!m_pathForSent.isNull())
        object.insert(kPathForSent, m_pathForSent);
    // Numbers go through qint64. readUnsigned takes back only whole values from 0 to 1e9, so
    // anything larger reverts to the default on the next read.
    object.insert(kFileTypeForReceived, qint64(m_fileTypeForReceived));
    object.insert(kFileTypeForSent, qint64(m_fileTypeForSent));
    object.insert(kCreateSubfolderForReceived, m_createSubfolderForReceived ? 1 : 0);
    object.insert(kCreateSubfolderForSent, m_createSubfolderForSent ? 1 : 0);
    object.insert(kFormatForReceived, qint64(m_formatForReceived));
    object.insert(kFormatForSent, qint64(m_formatForSent));
    object.insert(kNameFileByFormatForReceived, qint64(m_nameFileByFormatForReceived));
    object.insert(kNameFileByFormatForSent, qint64(m_nameFileByFormatForSent));
    if (!m_filePath.isNull())
        object.insert(kFilePath, m_filePath);
    if (!m_userName.isNull())
        object.insert(kExportUserNameKey, m_userName);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool ZTAutomaticExportConfigure::save() const
{
    // An object with no settings file (no account) returns false without touching disk.
    if (m_filePath.isEmpty())
        return false;
    return ZTWriteToFile(JSONData(), m_filePath);
}

QString ZTAutomaticExportConfigure::saveExportReceivedFax(
    bool exportReceivedFax, bool exportSentFax, const QString &folderForReceived, const QString &folderForSent,
    quint64 fileTypeForReceived, quint64 fileTypeForSent, bool createSubfolderForReceived, bool createSubfolderForSent,
    quint64 folderFormatForReceived, quint64 folderFormatForSent, quint64 nameFileByFormatForRecv,
    quint64 nameFileByFormatForSent)
{
    // Both folders are checked before any member changes, so a refused call leaves every setting
    // as it was.
    for (const QString &folder : {folderForReceived, folderForSent}) {
        if (!folder.isEmpty() && !QDir::isAbsolutePath(folder))
            return QStringLiteral("The export folder %1 is not an absolute path.").arg(folder);
    }
    const QString defaultFolder = QDir::cleanPath(defaultExportPath());
    // Empty or default folders become null. For example, "/u/Downloads/" cleans to "/u/Downloads"
    // and, if that equals the default, is stored as null so the default is followed.
    const auto stored = [&defaultFolder](const QString &folder) {
        const QString path = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
        return path.isEmpty() || path == defaultFolder ? QString() : path;
    };
    m_pathForReceived = stored(folderForReceived);
    m_pathForSent = stored(folderForSent);
    m_exportReceivedFax = exportReceivedFax;
    m_exportSentFax = exportSentFax;
    m_fileTypeForReceived = fileTypeForReceived;
    m_fileTypeForSent = fileTypeForSent;
    m_createSubfolderForReceived = createSubfolderForReceived;
    m_createSubfolderForSent = createSubfolderForSent;
    m_formatForReceived = folderFormatForReceived;
    m_formatForSent = folderFormatForSent;
    m_nameFileByFormatForReceived = nameFileByFormatForRecv;
    m_nameFileByFormatForSent = nameFileByFormatForSent;
    if (!save())
        return QStringLiteral("The automatic export settings could not be written to %1.").arg(m_filePath);
    return QString();
}

QString ZTAutomaticExportConfigure::subfolderPath(const QString &folder, const Direction &direction,
                                                  const ZTFaxModel &fax) const
{
    // Subfolder layout: folder/account for format 0 or any unknown value, plus /fax number for
    // format 1, or plus /contact names for format 2, falling back to the fax number when the names
    // clean to empty. Example: account Ann, format 1, number 123 gives folder/Ann/123.
    if (!direction.createSubfolder)
        return folder;
    QString path = folder + QLatin1Char('/') + cleanedOr(m_userName, kDefaultUserFolder);
    if (direction.subfolderFormat == SubfolderAccountAndFaxNumber) {
        path += QLatin1Char('/') + cleanedOr(fax.getFaxNumber(), kUnknown);
    } else if (direction.subfolderFormat == SubfolderAccountAndContacts) {
        const QString names = cleaned(fax.getContactsNames());
        path += QLatin1Char('/') + (names.isEmpty() ? cleanedOr(fax.getFaxNumber(), kUnknown) : names);
    }
    return path;
}

QString ZTAutomaticExportConfigure::exportPathForFax(const ZTFaxModel &fax) const
{
    // Only TypeInbox uses the received settings; every other fax type uses the sent settings.
    const Direction direction = fax.type() == ZTFaxModel::TypeInbox ? received() : sent();
    if (!direction.enabled)
        return QString();
    // The default is looked up on every call, not stored. The base folder is never created here,
    // only the subfolders below it.
    const QString folder = direction.folder.isEmpty() ? QDir::cleanPath(defaultExportPath()) : direction.folder;
    if (folder.isEmpty() || !ZTDirectoryExists(folder))
        return QString();

    // Fourteen digits with no separators, so names sort by time.
    const QString date = dateText(fax, QStringLiteral("yyyyMMddHHmmss"));
    const auto [sender, receiver] = parties(fax);
    const QString extension = fileTypeStringFromType(direction.fileType);
    // NameByDate gives "D.pdf"; any other value gives "D_From_12345_to_Ann.tif", where D is the
    // date text.
    const QString name = direction.nameFormat == NameByDate
                             ? QStringLiteral("%1.%2").arg(date, extension)
                             : QStringLiteral("%1_From_%2_to_%3.%4").arg(date, sender, receiver, extension);
    const QString subfolder = subfolderPath(folder, direction, fax);
    QString path = subfolder + QLatin1Char('/') + name;
    // A last check on the joined path, made before any folder is created, so a refused fax leaves
    // nothing behind on disk.
    if (!liesInside(path, folder)) {
        ZTLogWithInfo(QStringLiteral("Export path outside its folder refused"), ZT_LOG_POSITION);
        return QString();
    }
    if (!ZTDirectoryExists(subfolder) && !ZTCreateDirectory(subfolder))
        return QString();
    // Two faxes of the same second and parties must not overwrite each other.
    if (QFileInfo::exists(path))
        path = ZTUniqueFilePath(path);
    return path;
}

QString ZTAutomaticExportConfigure::exportFileNameWithFax(const ZTFaxModel &fax) const
{
    const auto [sender, receiver] = parties(fax);
    // The hand-save name uses a dashed date, no extension and no subfolder, but the same parties
    // as the export name.
    return QStringLiteral("%1_From_%2_to_%3").arg(dateText(fax, QStringLiteral("yyyy-MM-dd_HH_mm_ss")), sender, receiver);
}

QString ZTAutomaticExportConfigure::defaultExportPath()
{
    // May be empty where the platform reports no Downloads location; exportPathForFax then returns
    // null.
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString ZTAutomaticExportConfigure::fileTypeStringFromType(quint64 type)
{
    // Every value other than FileTypeTIFF, unknown ones included, maps to "pdf".
    return type == FileTypeTIFF ? QStringLiteral("tif") : QStringLiteral("pdf");
}

QStringList ZTAutomaticExportConfigure::fileTypeTitles()
{
    // List index equals the FileType value: 0 TIFF, 1 PDF.
    return {QStringLiteral("*.tif"), QStringLiteral("*.pdf")};
}

QStringList ZTAutomaticExportConfigure::subfolderFormatTitles()
{
    // List index equals the SubfolderFormat value.
    return {ZTLocalizedString(QStringLiteral("text_option_account")),
            ZTLocalizedString(QStringLiteral("text_option_account_and_fax_number")),
            ZTLocalizedString(QStringLiteral("text_option_account_and_contacts"))};
}

QStringList ZTAutomaticExportConfigure::nameFileByFormatTitles()
{
    // Index 0 is NameByDateAndParties and index 1 is NameByDate.
    return {ZTLocalizedString(QStringLiteral("enum_name_file_by_0")),
            ZTLocalizedString(QStringLiteral("enum_name_file_by_1"))};
}

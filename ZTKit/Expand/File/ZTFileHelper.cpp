/*
 * Builds every path of the data folder under the user's Documents folder, and turns server IDs,
 * file IDs and names into paths that stay inside their folder. The path getters recompute from
 * documentDirectoryPath, which is fixed on its first call, and create nothing except a server's
 * fax folder. Names go through childPath, which gives a null QString instead of a path that could
 * leave its folder, and callers pass that null along. The singleton's constructor creates the
 * start-up folders; the listing, copying and cleanup helpers work on any folder.
 */
#include "Expand/File/ZTFileHelper.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Text/ZTString.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

// Joins with a single '/' and checks nothing, unlike childPath.
QString joined(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// Rejects the folder itself ('.'), its parent ('..') and the empty component left by a leading,
// trailing or doubled '/'.
bool isPlainComponent(QStringView component)
{
    return !component.isEmpty() && component != u"." && component != u"..";
}

// `relative` below `folder`, or null when it could leave the folder.
QString childPath(const QString &folder, const QString &relative, bool allowSubfolders)
{
    // A NUL would end the path early at the system call, and an empty name would give the folder
    // itself.
    if (relative.isEmpty() || relative.contains(QChar(0)))
        return QString();
    // For single entries a '/' is refused outright, so 'a/b' gives null even though each part is
    // plain.
    if (!allowSubfolders && relative.contains(QLatin1Char('/')))
        return QString();
    // '/x' splits into an empty first part and 'a/../b' holds '..', so both give null;
    // 'yyyy/MMdd/name' passes only when subfolders are allowed.
    for (const QStringView component : QStringView(relative).split(QLatin1Char('/'))) {
        if (!isPlainComponent(component))
            return QString();
    }
    return joined(folder, relative);
}

QString splitFileID(const QString &fileID, QChar separator)
{
    // A null ID stays null so callers' null checks see it; an empty but non-null ID gives an empty
    // string, which childPath then rejects.
    if (fileID.isNull())
        return QString();
    QStringList parts;
    QString rest = fileID;
    // Peels two characters from the end while more than three remain, so the first component keeps
    // two or three: '12345' yields '45', leaves '123' and joins to '123/45'; 'ABCD' gives 'AB/CD'.
    while (rest.size() > 3) {
        parts.prepend(rest.right(2));
        rest.chop(2);
    }
    parts.prepend(rest);
    return parts.join(separator);
}

bool isInside(const QString &path, const QString &folder)
{
    // The added '/' keeps a sibling such as 'Zantro2' from counting as inside 'Zantro'; both paths
    // must already be cleaned and absolute.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

ZTFileHelper &ZTFileHelper::helper()
{
    static ZTFileHelper instance;
    return instance;
}

ZTFileHelper::ZTFileHelper()
{
    createZantroDirectory();
}

void ZTFileHelper::createZantroDirectory()
{
    // The data folder is made first, through the private variant, so the three sub-folders below
    // have a parent.
    ZTCreatePrivateDirectory(zantroDirectoryPath());
    ZTCreateDirectory(usersDirectoryPath());
    ZTCreateDirectory(profilePicDirectoryPath());
    ZTCreateDirectory(tempFilesDirectoryPath());
}

bool ZTFileHelper::deleteZantroDirectory()
{
    std::error_code error;
    // QFile::encodeName gives the path in the file-system encoding. A missing folder is no error
    // for remove_all, so that case returns true.
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(zantroDirectoryPath()).toStdString()), error);
    if (error) {
        ZTLogWithInfo(QStringLiteral("移除Zantro目录失败:%1").arg(QString::fromStdString(error.message())),
                      ZT_LOG_POSITION);
        return false;
    }
    ZTLog(QStringLiteral("成功移除了Zantro目录（删除所有数据）"));
    return true;
}

QString ZTFileHelper::documentDirectoryPath()
{
    // Worked out once per process. When Qt reports no Documents location, '<home>/Documents' is
    // used; the result is cleaned and absolute so isPrivatePath can compare by prefix.
    static const QString path = [] {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            documents = QDir::homePath() + QStringLiteral("/Documents");
        return QDir::cleanPath(QFileInfo(documents).absoluteFilePath());
    }();
    return path;
}

QString ZTFileHelper::zantroDirectoryPath()
{
    return joined(documentDirectoryPath(), QStringLiteral("Zantro"));
}

QString ZTFileHelper::databasePath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("Zantro.db"));
}

QString ZTFileHelper::usersDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("Users"));
}

QString ZTFileHelper::userDirectoryPathWithID(qint64 userID)
{
    // The ID is written as a decimal number, so it needs no childPath check.
    return userID == 0 ? QString() : usersDirectoryPath() + QLatin1Char('/') + QString::number(userID);
}

QString ZTFileHelper::profilePicDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("ProfilePictures"));
}

QString ZTFileHelper::tempFilesDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("TempFiles"));
}

QString ZTFileHelper::recvFaxFilesDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("RecvFaxFiles"));
}

QString ZTFileHelper::sendFaxFilesDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("SendFaxFiles"));
}

QString ZTFileHelper::faxFilesDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("FaxFiles"));
}

QString ZTFileHelper::tempFaxFilesDirectoryPath()
{
    return joined(zantroDirectoryPath(), QStringLiteral("TempFaxFiles"));
}

QString ZTFileHelper::logFilesPath()
{
    return joined(documentDirectoryPath(), QStringLiteral("Log"));
}

QString ZTFileHelper::sealDirectoryPath()
{
    return joined(documentDirectoryPath(), QStringLiteral("Seal"));
}

bool ZTFileHelper::isPrivatePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Relative paths and '.' or '..' parts are resolved before the prefix test, so 'Zantro/../x'
    // does not count as inside.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return isInside(clean, zantroDirectoryPath()) || isInside(clean, logFilesPath());
}

QString ZTFileHelper::pathComponentWithFileID(const QString &fileID)
{
    return splitFileID(fileID, QLatin1Char('/'));
}

QString ZTFileHelper::windowsPathComponentWithFileID(const QString &fileID)
{
    return splitFileID(fileID, QLatin1Char('\\'));
}

QString ZTFileHelper::pathWithComponent(const QString &folder, const QString &name)
{
    return childPath(folder, name, false);
}

QString ZTFileHelper::inboxFaxFolderWithDeviceID(const QString &deviceID)
{
    return childPath(recvFaxFilesDirectoryPath(), deviceID, false);
}

QString ZTFileHelper::inboxFaxFilePathWithDeviceID(const QString &deviceID, const QString &fileID)
{
    // A '/' in the file ID is refused before splitting, because the split adds its own '/'
    // separators.
    const QString folder = inboxFaxFolderWithDeviceID(deviceID);
    if (folder.isNull() || fileID.contains(QLatin1Char('/')))
        return QString();
    // Device '7' and file '12345' give '.../RecvFaxFiles/7/123/45'; each split part is checked
    // again as a component.
    const QString path = childPath(folder, pathComponentWithFileID(fileID), true);
    if (path.isNull())
        return QString();
    // Only the device folder is created, and only once the whole path is valid; the split
    // sub-folders are not made here.
    ZTCreateDirectory(folder);
    return path;
}

QString ZTFileHelper::outboxFaxFilePathWithFileID(const QString &fileID)
{
    // Subfolders are allowed because this file ID is already a relative path; none of its folders
    // are created.
    return childPath(sendFaxFilesDirectoryPath(), fileID, true);
}

QString ZTFileHelper::deviceDirectoryPathWithID(const QString &deviceID)
{
    // The device folder is created whenever the ID is accepted, even when the path is only read.
    const QString folder = childPath(faxFilesDirectoryPath(), deviceID, false);
    if (!folder.isNull())
        ZTCreateDirectory(folder);
    return folder;
}

QString ZTFileHelper::faxFilePathWithDeviceID(const QString &deviceID, const QString &faxFileName)
{
    if (faxFileName.contains(QLatin1Char('/')))
        return QString();
    const QString folder = deviceDirectoryPathWithID(deviceID);
    return folder.isNull() ? QString() : childPath(folder, pathComponentWithFileID(faxFileName), true);
}

QString ZTFileHelper::tempFaxFileWithName(const QString &name)
{
    return childPath(tempFaxFilesDirectoryPath(), name, true);
}

QString ZTFileHelper::faxFilePathWithDeviceID(const QString &deviceID, const QString &faxFileName, bool isTemp)
{
    // Temporary files ignore the device ID and may hold subfolders, like the 'i/j' names from
    // getNewTempFaxFileName.
    return isTemp ? tempFaxFileWithName(faxFileName) : faxFilePathWithDeviceID(deviceID, faxFileName);
}

QString ZTFileHelper::thumbnailPathWithDeviceID(const QString &deviceID, bool isTemp, const QString &faxFileName)
{
    const QString path = faxFilePathWithDeviceID(deviceID, faxFileName, isTemp);
    // The thumbnail sits next to its fax file with '.thum' appended; a null fax path stays null.
    return path.isNull() ? QString() : path + QStringLiteral(".thum");
}

QString ZTFileHelper::logFilePathWithDateString(const QString &dateString)
{
    return childPath(logFilesPath(), dateString, false);
}

QUrl ZTFileHelper::tempFileURLWithName(const QString &name, const QString &extension)
{
    // Characters are stripped before the check, so a name stripped to nothing and no extension
    // gives an empty URL; with an extension it still gives '.ext', which is accepted.
    QString fileName = ZTString::removeInvalidFileNameCharacters(name);
    if (!extension.isEmpty())
        fileName += QLatin1Char('.') + ZTString::removeInvalidFileNameCharacters(extension);
    const QString path = childPath(tempFilesDirectoryPath(), fileName, false);
    return path.isNull() ? QUrl() : QUrl::fromLocalFile(path);
}

QUrl ZTFileHelper::getNewTempFileURLWithFileExtension(const QString &extension)
{
    // Named by the current millisecond, so two calls within one millisecond give the same name.
    QString fileName = QString::number(QDateTime::currentMSecsSinceEpoch());
    if (!extension.isEmpty())
        fileName += QLatin1Char('.') + ZTString::removeInvalidFileNameCharacters(extension);
    return QUrl::fromLocalFile(joined(tempFilesDirectoryPath(), fileName));
}

QString ZTFileHelper::getTempFaxFilePath()
{
    // Local time to the second: calls within the same second return the same path.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    return joined(tempFaxFilesDirectoryPath(), stamp + QStringLiteral(".tif"));
}

QString ZTFileHelper::getNewTempFaxFileName()
{
    constexpr int kSlots = 2000;
    const QString root = tempFaxFilesDirectoryPath();
    for (int i = 0; i < kSlots; ++i) {
        const QString folder = joined(root, QString::number(i));
        // A folder that does not exist lists as empty, so it counts as free.
        const qsizetype entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size();
        // Full folders are skipped without probing their names.
        if (entries >= kSlots)
            continue;
        for (int j = 0; j < kSlots; ++j) {
            // Gives 'i/j' relative to TempFaxFiles and reserves nothing; the slot stays free until
            // the caller writes it.
            if (!ZTFileExists(joined(folder, QString::number(j))))
                return QStringLiteral("%1/%2").arg(i).arg(j);
        }
    }
    return QString();
}

std::optional<QStringList> ZTFileHelper::contentsOfDirectoryAtPath(const QString &folder)
{
    const QFileInfo info(folder);
    // Empty, missing, non-folder or unreadable paths give nullopt, which callers can tell apart
    // from an empty folder.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QStringList paths;
    // Direct entries only, hidden and system ones included; each result is the folder joined with
    // the entry name.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext())
        paths << it.next();
    return paths;
}

std::optional<QStringList> ZTFileHelper::getFilePathsFromDirectory(const QString &folder)
{
    return contentsOfDirectoryAtPath(folder);
}

bool ZTFileHelper::copyFolderContents(const QString &source, const QString &target)
{
    const auto entries = contentsOfDirectoryAtPath(source);
    // nullopt and an empty source both return false before target is created.
    if (!entries || entries->isEmpty())
        return false;
    ZTCreateDirectory(target);
    for (const QString &entry : *entries) {
        std::error_code ignored;
        // Sub-folders are copied with their contents; a file already present in target is not
        // overwritten, and that error is dropped like every other.
        std::filesystem::copy(std::filesystem::path(QFile::encodeName(entry).toStdString()),
                              std::filesystem::path(QFile::encodeName(joined(target, QFileInfo(entry).fileName())).toStdString()),
                              std::filesystem::copy_options::recursive, ignored);
    }
    // True even when some or all of the copies failed.
    return true;
}

void ZTFileHelper::cleanUpTempFiles()
{
    const auto entries = contentsOfDirectoryAtPath(tempFilesDirectoryPath());
    if (!entries)
        return;
    for (const QString &entry : *entries) {
        // Only entries that ZTFileExists accepts are removed.
        if (ZTFileExists(entry))
            ZTRemoveFile(entry);
    }
}

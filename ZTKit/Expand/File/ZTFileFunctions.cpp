/*
 * Wraps file and folder operations over Qt, std::filesystem and POSIX calls; each answers a bool
 * and logs failures through ZTLog. The existence checks all go through ZTPathExists, and the
 * functions that create or write first make the parent folder with ZTCreateDirectory. Whether
 * ZTFileHelper::isPrivatePath accepts a path decides its permissions: such folders are made with
 * mode 0700, and files get owner read and write only when they are created, written, copied or
 * moved there.
 */
#include "Expand/File/ZTFileFunctions.h"

#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogHelper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Continuation lines of the multi-line log messages are indented by nine spaces.
const QString kIndent = QStringLiteral("         ");

// Paths reach std::filesystem in the 8-bit file-name encoding from QFile::encodeName, the same
// bytes the POSIX calls in this file receive.
fs::path toFsPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString errorText(const std::error_code &error)
{
    return QString::fromStdString(error.message());
}

constexpr QFileDevice::Permissions kPrivateFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Files the program puts into its own folders are readable by the user alone.
void protectIfPrivate(const QString &path)
{
    if (ZTFileHelper::isPrivatePath(path))
        QFile::setPermissions(path, kPrivateFilePermissions);
}

// Sizes are compared first, then 64 KiB chunks in turn. An empty read from the first file before
// its end counts as a mismatch, and the second file must end together with the first.
bool sameContents(const QString &first, const QString &second)
{
    QFile a(first), b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!a.atEnd()) {
        const QByteArray left = a.read(kChunk);
        const QByteArray right = b.read(kChunk);
        if (left.isEmpty() || left != right)
            return false;
    }
    return b.atEnd();
}

// The extension as the platform's path helpers see it: text after the last dot
// of the file name, when that dot neither opens nor ends the name.
std::pair<QString, QString> splitExtension(const QString &fileName)
{
    // Example: "report.tar.gz" splits into "report.tar" and "gz", while ".profile" and "name."
    // keep the whole name and get no extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == fileName.size() - 1)
        return {fileName, QString()};
    return {fileName.left(dot), fileName.mid(dot + 1)};
}

} // namespace

bool ZTPathExists(const QString &path, bool wantFile)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Any existing item that is not a folder counts as a file.
    return wantFile ? !info.isDir() : info.isDir();
}

bool ZTFileExists(const QString &path)
{
    return ZTPathExists(path, true);
}

bool ZTIsFile(const QString &path)
{
    return ZTPathExists(path, true);
}

bool ZTDirectoryExists(const QString &path)
{
    return ZTPathExists(path, false);
}

bool ZTIsDirectory(const QString &path)
{
    return ZTPathExists(path, false);
}

bool ZTCreateDirectory(const QString &path)
{
    if (path.isEmpty()) {
        ZTLog(QStringLiteral("CREATE FOLDER FAILED: PATH IS EMPTY"));
        return false;
    }
    if (ZTDirectoryExists(path))
        return true;

    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Missing levels, deepest first; created from the top down.
    std::vector<QString> missing;
    // Walks up with QFileInfo::path until it reaches a level that exists; when path returns the
    // same text the walk has reached the root and stops. Example: with only /a existing, /a/b/c
    // records /a/b/c and then /a/b.
    for (QString level = absolute; !QFileInfo::exists(level); level = QFileInfo(level).path()) {
        missing.push_back(level);
        if (QFileInfo(level).path() == level)
            break;
    }

    // Nothing missing: another thread made the folder meanwhile, or a file
    // holds the name, which the check below tells apart.
    std::error_code error;
    // Levels are created from the top down, so each mkdir finds its parent already there. EEXIST
    // is ignored so that a level someone else made meanwhile does not fail the call, and the first
    // other error ends the loop.
    for (auto it = missing.rbegin(); it != missing.rend() && !error; ++it) {
        // mkdir narrows this mode further by the process umask.
        const mode_t mode = ZTFileHelper::isPrivatePath(*it) ? 0700 : 0777;
        if (::mkdir(QFile::encodeName(*it).constData(), mode) != 0 && errno != EEXIST)
            error = std::error_code(errno, std::generic_category());
    }
    // This final check catches a file or other non-folder at the path, which mkdir also reports as
    // EEXIST.
    if (!error && !ZTDirectoryExists(absolute))
        error = std::make_error_code(std::errc::file_exists);
    if (error) {
        ZTLog(QStringLiteral("CREATE FOLDER FAILED:%1\n%2").arg(path, errorText(error)));
        return false;
    }
    return true;
}

bool ZTIsPrivateDirectory(const QString &path)
{
    // Requires an existing folder owned by the effective user with no group or other permission
    // bits; stat follows a symbolic link at the path.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

bool ZTCreatePrivateDirectory(const QString &path, QString *error)
{
    const auto failed = [&](const QString &reason) {
        ZTLog(QStringLiteral("CREATE PRIVATE FOLDER FAILED:%1\n%2").arg(path, reason));
        if (error)
            *error = reason;
        return false;
    };
    if (path.isEmpty())
        return failed(QStringLiteral("no path"));
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString parent = QFileInfo(absolute).path();
    // A parent equal to the path means the root, which needs no creating.
    if (parent != absolute && !ZTCreateDirectory(parent)) {
        // Say why the parent could not be made (a file in its place, no permission).
        std::error_code cause;
        // Run again only to learn the error text for the log and for the caller.
        fs::create_directories(toFsPath(parent), cause);
        return failed(cause ? errorText(cause) : QStringLiteral("the parent folder cannot be created"));
    }
    const QByteArray native = QFile::encodeName(absolute);
    // Made owner-only at once, so it is never open to others, not even briefly.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return failed(errorText(std::error_code(errno, std::generic_category())));
    struct stat status = {};
    if (::stat(native.constData(), &status) != 0)
        return failed(errorText(std::error_code(errno, std::generic_category())));
    // A file already at the path also makes mkdir answer EEXIST, so the stat result is checked for
    // a folder before ownership and bits are looked at.
    if (!S_ISDIR(status.st_mode))
        return failed(errorText(std::make_error_code(std::errc::not_a_directory)));
    if (status.st_uid != ::geteuid())
        return failed(QStringLiteral("the folder belongs to another user"));
    // An older start may have made it open to others; it is tightened.
    if ((status.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return failed(errorText(std::error_code(errno, std::generic_category())));
    return true;
}

bool ZTWriteToFile(const QByteArray &data, const QString &path)
{
    if (path.isEmpty() || !ZTCreateDirectory(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only bits are requested before anything is written.
    if (ZTFileHelper::isPrivatePath(path))
        file.setPermissions(kPrivateFilePermissions);
    // Small writes are buffered, and commit() does not report a buffer that
    // could not be written out (a full disk), so it is flushed here first.
    if (file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // commit puts the temporary file in place of the target; cancelWriting above discards the
    // temporary file and leaves any old target untouched.
    return file.commit();
}

bool ZTWriteToFile(const QString &text, const QString &path)
{
    return ZTWriteToFile(text.toUtf8(), path);
}

bool ZTCreateFile(const QString &path, bool replace)
{
    if (path.isEmpty() || !ZTCreateDirectory(QFileInfo(path).path()))
        return false;
    // With replace, the old file is removed first and then opened with NewOnly, so a file that
    // another process creates in between makes the open fail instead of being reused.
    if (ZTFileExists(path)) {
        if (!replace)
            return true;
        if (!QFile::remove(path))
            return false;
        ZTLog(QStringLiteral("REMOVED EXISTING FILE:\n%1").arg(path));
    }
    QFile file(path);
    // For private paths the permissions go to open, so the new file is created with them.
    const bool created = ZTFileHelper::isPrivatePath(path)
                             ? file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kPrivateFilePermissions)
                             : file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (created)
        ZTLog(QStringLiteral("CREATED FILE:\n%1").arg(path));
    else
        ZTLog(QStringLiteral("CREATE FILE FAILED:\n:%1").arg(path));
    return created;
}

bool ZTCreateEmptyFile(const QString &path)
{
    return ZTCreateFile(path, true);
}

bool ZTCreateFileIfMissing(const QString &path)
{
    return ZTCreateFile(path, false);
}

bool RemoveItemAtPath(const QString &path, bool isFolder)
{
    // With !isFolder, a folder request needs a folder and a file request needs any item that is
    // not a folder.
    if (!ZTPathExists(path, !isFolder))
        return false;
    QString failure;
    if (isFolder) {
        std::error_code error;
        // remove_all takes the folder with everything below it; it removes a symbolic link itself
        // rather than following it.
        fs::remove_all(toFsPath(path), error);
        if (error)
            failure = errorText(error);
    } else {
        QFile file(path);
        if (!file.remove())
            failure = file.errorString();
    }
    if (!failure.isNull()) {
        ZTLogWithInfo(QStringLiteral("REMOVE FILE FAILED:%1\n:%2").arg(failure, path), ZT_LOG_POSITION);
        return false;
    }
    ZTLog(QStringLiteral("REMOVED FILE:\n%1").arg(path));
    return true;
}

bool ZTRemoveFile(const QString &path)
{
    return RemoveItemAtPath(path, false);
}

bool ZTRemoveDirectory(const QString &path)
{
    return RemoveItemAtPath(path, true);
}

bool FileCopy(const QString &source, const QString &destination)
{
    if (!ZTFileExists(source)) {
        ZTLogWithInfo(QStringLiteral("COPY FILE FAILED:SRC PATH NOT FOUND:\n%1SRC:%2").arg(kIndent, source),
                      ZT_LOG_POSITION);
        return false;
    }
    // An existing destination is refused before copying so that the log can name the reason.
    if (ZTFileExists(destination)) {
        ZTLogWithInfo(QStringLiteral("COPY FILE FAILED:DES PATH IS EXIST:\n%1SRC:%2\n%1DES:%3")
                          .arg(kIndent, source, destination),
                      ZT_LOG_POSITION);
        return false;
    }
    // QFile::copy writes a temporary sibling and renames it, so a failed copy
    // leaves no partial file behind.
    QFile file(source);
    if (!file.copy(destination)) {
        ZTLogWithInfo(QStringLiteral("COPY FILE FAILED:%1\n%2SRC:%3\n%2DES:%4")
                          .arg(file.errorString(), kIndent, source, destination),
                      ZT_LOG_POSITION);
        return false;
    }
    // When the destination lies in a private folder it is set to owner-only afterwards, whatever
    // bits the source had.
    protectIfPrivate(destination);
    return true;
}

bool MoveFile(const QString &source, const QString &destination)
{
    if (!ZTFileExists(source)) {
        ZTLogWithInfo(QStringLiteral("MOVE FILE FAILED:%1SRC PATH NOT FOUND:\n%1SRC:%2").arg(kIndent, source),
                      ZT_LOG_POSITION);
        return false;
    }
    // An earlier move that was cut short may have left the very same file
    // behind; only then is the move already done.
    if (ZTFileExists(destination) && sameContents(source, destination))
        return true;
    QFile file(source);
    // Any existing destination with other contents reaches here, and QFile::rename does not
    // overwrite an existing file, so the move fails. Across file systems QFile::rename falls back
    // to copying and then removing the source.
    if (!file.rename(destination)) {
        ZTLogWithInfo(QStringLiteral("MOVE FILE FAILED:%1\n%2SRC:%3\n%2DES:%4")
                          .arg(file.errorString(), kIndent, source, destination),
                      ZT_LOG_POSITION);
        return false;
    }
    protectIfPrivate(destination);
    return true;
}

bool RenameFileOrFolder(const QString &path, const QString &newName, bool isFile)
{
    if (!ZTPathExists(path, isFile)) {
        ZTLogWithInfo(QStringLiteral("RENAME FAILED:%1SRC PATH NOT FOUND:\n%1SRC:%2").arg(kIndent, path),
                      ZT_LOG_POSITION);
        return false;
    }
    const QString newPath = QFileInfo(path).dir().filePath(newName);
    QString failure;
    // Refuses names that are empty, "." or "..", or that contain a slash or NUL, since each of
    // these would leave the folder or cut the path short.
    if (newName.isEmpty() || newName == QLatin1String(".") || newName == QLatin1String("..")
        || newName.contains(QLatin1Char('/')) || newName.contains(QChar(0))) {
        failure = errorText(std::make_error_code(std::errc::invalid_argument));
    } else if (ZTPathExists(newPath, isFile)) {
        ZTLogWithInfo(QStringLiteral("RENAME FAILED:%1FILE IS EXIST:\n%1SRC:%2\n%1NAME:%3").arg(kIndent, path, newName),
                      ZT_LOG_POSITION);
        return false;
    } else if (QFileInfo::exists(newPath)) {
        // rename(2) would replace an empty folder or a file silently.
        failure = errorText(std::make_error_code(isFile ? std::errc::is_a_directory : std::errc::not_a_directory));
    } else {
        std::error_code error;
        fs::rename(toFsPath(path), toFsPath(newPath), error);
        if (error)
            failure = errorText(error);
    }
    if (!failure.isNull()) {
        ZTLogWithInfo(QStringLiteral("RENAME FAILED:%1\n%2SRC:%3\n%2NAME:%4").arg(failure, kIndent, path, newName),
                      ZT_LOG_POSITION);
        return false;
    }
    return true;
}

bool ZTRenameFile(const QString &path, const QString &newName)
{
    return RenameFileOrFolder(path, newName, true);
}

bool ZTRenameFolder(const QString &path, const QString &newName)
{
    return RenameFileOrFolder(path, newName, false);
}

qint64 ZTFileSize(const QString &path)
{
    const QFileInfo info(path);
    // Folders and missing paths both give 0; QFileInfo follows a symbolic link through to its
    // file.
    return info.isFile() ? info.size() : 0;
}

QString ZTUniqueFilePath(const QString &wantedPath)
{
    const QFileInfo wanted(wantedPath);
    const auto [baseName, extension] = splitExtension(wanted.fileName());
    const QDir folder = wanted.dir();
    // Example: for "/d/a.txt" the candidates are "/d/a (1).txt", then "/d/a (2).txt", and so on.
    for (unsigned long n = 1; n <= 99999; ++n) {
        QString name = QStringLiteral("%1 (%2)").arg(baseName).arg(n);
        if (!extension.isEmpty())
            name += QLatin1Char('.') + extension;
        const QString candidate = folder.filePath(name);
        if (!ZTFileExists(candidate))
            return candidate;
    }
    ZTLog(QStringLiteral("同名文件超过10万，不建议继续在此目录写入文件:%1").arg(wantedPath));
    return QString();
}

QStringList ZTSubpathsOfFolder(const QString &folder, bool files, bool folders)
{
    QStringList paths;
    if (!ZTDirectoryExists(folder) || (!files && !folders))
        return paths;
    // Hidden and system entries are included and the dot entries left out. Without FollowSymlinks
    // the walk does not descend into linked folders.
    QDir::Filters filters = QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    if (files)
        filters |= QDir::Files;
    if (folders)
        filters |= QDir::Dirs;
    QDirIterator it(folder, filters, QDirIterator::Subdirectories);
    // Each path is built from the folder text as given, in the iterator's order, which is not
    // sorted.
    while (it.hasNext())
        paths << it.next();
    return paths;
}

QStringList ZTFilesInFolder(const QString &folder)
{
    return ZTSubpathsOfFolder(folder, true, false);
}

/*
 * Builds and manages the local files of a fax: the paths of the encrypted fax file and the
 * thumbnail file beside a base path, reading, writing and removing them, and turning server file
 * names into file IDs and back. Outbox file IDs come from the clock and are claimed by creating
 * the fax file exclusively. A process-wide set of claimed IDs, guarded by a mutex, lets the sweep
 * of outbox files without a row skip IDs this run still uses. On upgrade, plain TIFFs in the old
 * folders are encrypted first and only then moved into the new folders.
 */
#include "Model/Fax/ZTFaxFiles.h"

#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Imaging/ZTTIFFImage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

QString withExtension(const QString &basePath, const QString &extension)
{
    // An empty base yields a null path, so every path built from an unusable base stays null for
    // the callers below.
    return basePath.isEmpty() ? QString() : basePath + QLatin1Char('.') + extension;
}

// "\SDMEM\FaxFiles\\" (a doubled closing backslash) read as the folder itself.
QString reducedLegacyName(const QString &name)
{
    QString reduced = name;
    return reduced.replace(ZTFaxFiles::kLegacyServerFolder + QLatin1Char('\\'), ZTFaxFiles::kLegacyServerFolder);
}

// The name without its extension: the text after the last "." of the last
// "/"-separated component, unless that "." starts the component.
QString deletingPathExtension(const QString &name)
{
    // Example: "a/b.tif" gives "a/b"; "a/.tif" and "a.b/c" come back unchanged, since their dot
    // sits at or before the start of the last component (for "a.b/c", dot 1 is not past slash 3 +
    // 1). With no "/", slash is -1, so a dot at index 0 counts as starting the name.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1)
        return name;
    return name.left(dot);
}

QString strippedLegacyName(QString name)
{
    // Example: "\SDMEM\FaxFiles\1a\2b.tif" loses ".tif", then the folder, then the backslashes,
    // giving "1a2b"; only "/" separates components when the extension is sought, so backslashes do
    // not hide it.
    name = deletingPathExtension(name);
    name.remove(ZTFaxFiles::kLegacyServerFolder);
    name.remove(QLatin1Char('\\'));
    return name;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    // A file that opens but is empty gives an empty, non-null array, so callers can tell it apart
    // from a file that would not open, which gives null.
    if (data.isNull())
        data = QByteArray("");
    return data;
}

// Moves what `source` holds into `target`, keeping the target's own files;
// `source` goes once it holds no file any more.
void moveFolderContents(const QString &source, const QString &target)
{
    // When the target is absent the whole folder is renamed in one step; only when that fails is a
    // target created and the files moved one by one.
    if (!ZTDirectoryExists(target)) {
        if (QDir().rename(source, target))
            return;
        ZTLogWithInfo(QStringLiteral("Moving %1 to %2 failed").arg(source, target), ZT_LOG_POSITION);
        ZTCreateDirectory(target);
    }
    const QDir sourceDir(source);
    for (const QString &file : ZTFilesInFolder(source)) {
        const QString destination = QDir(target).filePath(sourceDir.relativeFilePath(file));
        // A file already at the destination wins: the source copy stays behind, and with it the
        // source folder.
        if (ZTFileExists(destination))
            continue;
        // The destination keeps the file's path relative to the source, so its parent folders
        // below the target are created first.
        ZTCreateDirectory(QFileInfo(destination).absolutePath());
        if (!QFile::rename(file, destination))
            ZTLogWithInfo(QStringLiteral("Moving %1 failed").arg(file), ZT_LOG_POSITION);
    }
    if (ZTFilesInFolder(source).isEmpty())
        ZTRemoveDirectory(source);
    else
        ZTLogWithInfo(QStringLiteral("%1 kept: files already in %2").arg(source, target), ZT_LOG_POSITION);
}

// The outbox file IDs this run has claimed. A claimed file may be written,
// or waiting for its rows, at any moment; the sweep of files without a row
// leaves these alone. Never shrinks: a run claims one ID per send.
struct ZTOutboxClaims
{
    QMutex lock;
    QSet<QString> fileIDs;
};

ZTOutboxClaims &outboxClaims()
{
    // A function-local static, initialised once on first use as the language guarantees even
    // across threads, and shared by every thread for the life of the process.
    static ZTOutboxClaims claims;
    return claims;
}

void upgradeFolder(const QString &oldFolder, const QString &newFolder)
{
    if (!ZTDirectoryExists(oldFolder))
        return;
    // Encrypting before moving makes the files arrive in the new folder already in the encrypted
    // layout.
    ZTFaxFiles::encryptFaxsWithFolder(oldFolder);
    moveFolderContents(oldFolder, newFolder);
}

} // namespace

QString ZTFaxFiles::noExtensionFaxFilePath(quint64 type, const QString &deviceHexID, const QString &fileID)
{
    // An empty ID gives a null path; any type other than Outbox is treated as received and placed
    // under its server's folder.
    if (fileID.isEmpty())
        return QString();
    if (type == Outbox)
        return ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
    return ZTFileHelper::inboxFaxFilePathWithDeviceID(deviceHexID, fileID);
}

QString ZTFaxFiles::safeFaxFilePath(const QString &basePath)
{
    return withExtension(basePath, kFaxExtension);
}

QString ZTFaxFiles::thumbnailsFilePath(const QString &basePath)
{
    return withExtension(basePath, kThumbnailExtension);
}

QByteArray ZTFaxFiles::fileData(const QString &basePath)
{
    if (basePath.isEmpty())
        return QByteArray();
    const QString faxPath = safeFaxFilePath(basePath);
    // The encrypted file takes precedence: the plain file at the base path is read only when no
    // ".fax" exists, so a ".fax" that fails to decrypt does not fall back to it.
    if (ZTFileExists(faxPath))
        return ZTData::aes128Decrypt(readAll(faxPath));
    if (ZTIsFile(basePath))
        return readAll(basePath);
    return QByteArray();
}

bool ZTFaxFiles::writeFiles(const QByteArray &tiff, const QString &basePath, QList<QByteArray> *thumbnails)
{
    if (basePath.isEmpty() || tiff.isEmpty())
        return false;
    // Making the thumbnails also checks the TIFF: a null result means the data did not parse, and
    // then no file is written.
    const QByteArray thumbnailData = ZTTIFFImage::thumbnailsDataFromTIFFData(tiff, kMaxThumbnailPages, thumbnails);
    if (thumbnailData.isNull()) {
        ZTLogWithInfo(QStringLiteral("No thumbnails for %1: not a readable TIFF").arg(basePath), ZT_LOG_POSITION);
        return false;
    }
    if (!ZTWriteToFile(thumbnailData, thumbnailsFilePath(basePath)))
        return false;
    // An empty encryption result counts as failure, and the fax file is then not written.
    const QByteArray encrypted = ZTData::aes128Encrypt(tiff);
    return !encrypted.isEmpty() && ZTWriteToFile(encrypted, safeFaxFilePath(basePath));
}

void ZTFaxFiles::removeFiles(const QString &basePath)
{
    if (basePath.isEmpty())
        return;
    // Each file is removed only when present, so calling this for an ID with no files, or a second
    // time, does nothing.
    if (ZTFileExists(safeFaxFilePath(basePath)))
        ZTRemoveFile(safeFaxFilePath(basePath));
    if (ZTFileExists(thumbnailsFilePath(basePath)))
        ZTRemoveFile(thumbnailsFilePath(basePath));
}

QString ZTFaxFiles::newOutboxFaxFileID()
{
    QDateTime now = QDateTime::currentDateTime();
    // Each attempt moves the clock on by 10 ms, the next hundredth of a second, so 1000 attempts
    // cover ten seconds of names before giving up with null.
    for (int attempt = 0; attempt < 1000; ++attempt, now = now.addMSecs(10)) {
        // Milliseconds divided by 10 and zero-padded to two digits: 347 ms gives "34", 5 ms gives
        // "00".
        const QString hundredths = QStringLiteral("%1").arg(now.time().msec() / 10, 2, 10, QLatin1Char('0'));
        const QString fileID = now.toString(QStringLiteral("yyyy")) + QLatin1Char('/') + now.toString(QStringLiteral("MMdd"))
            + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMddHHmmss")) + hundredths;
        const QString base = ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
        // An existing thumbnail file alone marks the name as used; an existing fax file is caught
        // by the exclusive create below.
        if (base.isEmpty() || ZTFileExists(thumbnailsFilePath(base)))
            continue;
        // The name is taken by creating its fax file, which fails when it is
        // there already: two sends at once can never both get one name.
        const QString faxPath = safeFaxFilePath(base);
        if (!ZTCreateDirectory(QFileInfo(faxPath).path()))
            return QString();
        // Known as claimed before the file is there, so the sweep never
        // finds the file unclaimed; given up again when the name was taken.
        bool newClaim = false;
        {
            ZTOutboxClaims &claims = outboxClaims();
            const QMutexLocker hold(&claims.lock);
            // newClaim tells whether this call added the ID; an ID claimed earlier in this run
            // stays claimed even if the create below fails.
            newClaim = !claims.fileIDs.contains(fileID);
            claims.fileIDs.insert(fileID);
        }
        QFile claim(faxPath);
        // NewOnly makes the open fail when the file exists, so the file system decides which
        // caller gets the name; the empty file is closed when claim goes out of scope.
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return fileID;
        if (newClaim) {
            ZTOutboxClaims &claims = outboxClaims();
            const QMutexLocker hold(&claims.lock);
            claims.fileIDs.remove(fileID);
        }
        // After a failed open, a file that exists means a collision, and the next hundredth is
        // tried; no file means the open failed for another reason, which retrying would not
        // change.
        if (!claim.exists())
            return QString(); // not a name taken: the folder refuses new files
    }
    return QString();
}

QStringList ZTFaxFiles::outboxFileIDsInFolder()
{
    const QString folder = ZTFileHelper::sendFaxFilesDirectoryPath();
    const QDir dir(folder);
    QSet<QString> fileIDs;
    // The fax file and the thumbnail of one ID yield the same ID; the set keeps it once, and the
    // list comes out in no particular order.
    for (const QString &path : ZTFilesInFolder(folder)) {
        for (const QString &extension : {kFaxExtension, kThumbnailExtension}) {
            const QString suffix = QLatin1Char('.') + extension;
            if (!path.endsWith(suffix))
                continue;
            // The relative path minus the suffix is the ID as newOutboxFaxFileID writes it:
            // "y/md/n.fax" gives "y/md/n".
            const QString fileID = dir.relativeFilePath(path).chopped(suffix.size());
            // Only a name that maps back to this very file.
            if (!fileID.isEmpty() && ZTFileHelper::outboxFaxFilePathWithFileID(fileID) + suffix == path)
                fileIDs.insert(fileID);
        }
    }
    return QStringList(fileIDs.cbegin(), fileIDs.cend());
}

int ZTFaxFiles::removeUnclaimedOutboxFiles(const QStringList &fileIDs)
{
    int removed = 0;
    ZTOutboxClaims &claims = outboxClaims();
    // Held while removing, so no claim of the same name runs in between.
    const QMutexLocker hold(&claims.lock);
    for (const QString &fileID : fileIDs) {
        const QString base = ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
        // A null base means the ID does not map to an outbox path; such an ID is passed over like
        // a claimed one.
        if (base.isNull() || claims.fileIDs.contains(fileID))
            continue;
        removeFiles(base);
        // Counts every ID removeFiles ran for, whether or not it found files to remove.
        ++removed;
    }
    return removed;
}

QString ZTFaxFiles::fileNameFromFileID(const QString &fileID)
{
    if (fileID.isEmpty())
        return QString();
    // A name already in the earlier server form, with or without the doubled backslash, is
    // returned in its reduced form rather than rebuilt.
    const QString reduced = reducedLegacyName(fileID);
    if (reduced.contains(kLegacyServerFolder))
        return reduced;
    return kLegacyServerFolder + ZTFileHelper::windowsPathComponentWithFileID(fileID) + QStringLiteral(".tif");
}

QString ZTFaxFiles::fileIDFromFileName(const QString &fileName)
{
    const QString reduced = reducedLegacyName(fileName);
    // Text without the earlier server folder is taken to be a file ID already and returned as
    // given.
    if (!reduced.contains(kLegacyServerFolder))
        return fileName;
    // Example: "\SDMEM\FaxFiles\1a\2b.tif" gives "1a2b"; any "//" left after stripping is removed
    // as well.
    return strippedLegacyName(reduced).remove(QStringLiteral("//"));
}

QString ZTFaxFiles::adjustedInboxFileID(quint64 type, const QString &fileID, const QString &fileName)
{
    if (type == Outbox)
        return fileID;
    // The file ID is preferred; the file name is used only when the ID is empty.
    const QString name = fileID.isEmpty() ? fileName : fileID;
    if (name.isEmpty())
        return QString();
    return name.contains(kLegacyServerFolder) ? strippedLegacyName(name) : name;
}

QString ZTFaxFiles::filePathInTheDevice(const QString &adjustedFileID)
{
    if (adjustedFileID.isEmpty())
        return QString();
    return kServerFolder + ZTFileHelper::windowsPathComponentWithFileID(adjustedFileID) + QStringLiteral(".tif");
}

bool ZTFaxFiles::isHexFileID(const QString &text)
{
    // Server file IDs are 32-bit numbers in hexadecimal.
    if (text.isEmpty() || text.size() > 16)
        return false;
    // Accepts 1 to 16 characters, each a digit or a letter a to f in either case: "1A2b" passes,
    // while "" and "0x1A" do not.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); });
}

QString ZTFaxFiles::checkedFileID(const QString &serverText)
{
    // Hex text is accepted as it is; any other text counts only when the earlier-name reduction
    // changes it into hex. Example: "\SDMEM\FaxFiles\1a\2b.tif" gives "1a2b", while "../x",
    // unchanged by the reduction, gives null.
    if (isHexFileID(serverText))
        return serverText;
    const QString reduced = fileIDFromFileName(serverText);
    return reduced != serverText && isHexFileID(reduced) ? reduced : QString();
}

void ZTFaxFiles::upgradeToSecurityFaxFileIfNeeded()
{
    // Faxes from the oldest folder go to the receive folder and temporary send files to the send
    // folder; an old folder that is missing is skipped.
    upgradeFolder(ZTFileHelper::faxFilesDirectoryPath(), ZTFileHelper::recvFaxFilesDirectoryPath());
    upgradeFolder(ZTFileHelper::tempFaxFilesDirectoryPath(), ZTFileHelper::sendFaxFilesDirectoryPath());
}

void ZTFaxFiles::encryptFaxsWithFolder(const QString &folder)
{
    const QString suffix = QLatin1Char('.') + kThumbnailExtension;
    // Only a plain file with a thumbnail file beside it is converted, so other files in the folder
    // are left as they are.
    for (const QString &thumbnail : ZTFilesInFolder(folder)) {
        if (!thumbnail.endsWith(suffix))
            continue;
        const QString plain = thumbnail.chopped(suffix.size());
        if (!ZTIsFile(plain))
            continue;
        const QByteArray tiff = readAll(plain);
        // A file that will not open is skipped; an empty one is still encrypted.
        if (tiff.isNull())
            continue;
        const QByteArray encrypted = ZTData::aes128Encrypt(tiff);
        // The plain file is removed only after the encrypted copy is written, so any failure
        // leaves the original in place.
        if (!encrypted.isEmpty() && ZTWriteToFile(encrypted, safeFaxFilePath(plain)))
            ZTRemoveFile(plain);
    }
}

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The layout of the data folder ("Zantro" in the user's Documents folder) and
// the rules that turn server IDs, file IDs and names into paths.
//
// Paths are fixed for the life of the process, so they are class functions that
// never create anything (the log reaches them while the data folder is being
// created). `helper()` is the one instance; its first use creates the data
// folder and the sub-folders made at start.
//
// Names that come from a server or from the database (server IDs, file IDs,
// temporary names) never leave their folder: a name that is empty, absolute,
// or holds an empty, "." or ".." component gives a null path.
class ZTFileHelper
{
public:
    static ZTFileHelper &helper();

    ZTFileHelper(const ZTFileHelper &) = delete;
    ZTFileHelper &operator=(const ZTFileHelper &) = delete;

    // Creates the data folder (owner-only), "Users", "ProfilePictures" and "TempFiles".
    void createZantroDirectory();
    // Removes the data folder with everything in it (the log folder stays).
    bool deleteZantroDirectory();

    static QString documentDirectoryPath();
    static QString zantroDirectoryPath();
    static QString databasePath();
    static QString usersDirectoryPath();
    // An account's folder "Users/<row ID>"; null for row ID 0.
    static QString userDirectoryPathWithID(qint64 userID);
    static QString profilePicDirectoryPath();
    static QString tempFilesDirectoryPath();
    static QString recvFaxFilesDirectoryPath();
    static QString sendFaxFilesDirectoryPath();
    static QString faxFilesDirectoryPath();
    static QString tempFaxFilesDirectoryPath();
    static QString logFilesPath();
    static QString sealDirectoryPath();

    // True for the data folder, the log folder and anything inside them: what
    // the program creates there is private to the user (folders 0700, files 0600).
    static bool isPrivatePath(const QString &path);

    // `name` as one entry of `folder`; null when it could leave the folder
    // (empty, ".", "..", or holding "/" or NUL).
    static QString pathWithComponent(const QString &folder, const QString &name);

    // "0000001A" -> "00/00/00/1A", "12345" -> "123/45"; IDs of up to three
    // characters stay whole. Null for a null ID.
    static QString pathComponentWithFileID(const QString &fileID);
    // The same split with "\", for paths on the fax server.
    static QString windowsPathComponentWithFileID(const QString &fileID);

    static QString inboxFaxFolderWithDeviceID(const QString &deviceID);
    // Creates the server's inbox folder, then appends the split file ID.
    static QString inboxFaxFilePathWithDeviceID(const QString &deviceID, const QString &fileID);
    // The file ID of a fax to send is already a relative path ("yyyy/MMdd/...").
    static QString outboxFaxFilePathWithFileID(const QString &fileID);

    // The older layout: "FaxFiles"/<server ID> (created) and "TempFaxFiles".
    static QString deviceDirectoryPathWithID(const QString &deviceID);
    static QString faxFilePathWithDeviceID(const QString &deviceID, const QString &faxFileName);
    static QString tempFaxFileWithName(const QString &name);
    static QString faxFilePathWithDeviceID(const QString &deviceID, const QString &faxFileName, bool isTemp);
    static QString thumbnailPathWithDeviceID(const QString &deviceID, bool isTemp, const QString &faxFileName);

    static QString logFilePathWithDateString(const QString &dateString);

    // "TempFiles"/<name without the characters * \ / " : ? | < >>[.<extension>];
    // an empty URL when nothing usable is left of the name.
    static QUrl tempFileURLWithName(const QString &name, const QString &extension);
    // "TempFiles"/<milliseconds since 1970>.<extension>; the file is not created.
    static QUrl getNewTempFileURLWithFileExtension(const QString &extension);
    // "TempFaxFiles"/<yyyyMMddHHmmss>.tif
    static QString getTempFaxFilePath();
    // The first free "i/j" slot of "TempFaxFiles" (i, j in 0..1999, a folder
    // used while it holds fewer than 2000 entries); null when all are taken.
    static QString getNewTempFaxFileName();

    // Full paths of the folder's direct entries; nullopt when it cannot be listed.
    static std::optional<QStringList> contentsOfDirectoryAtPath(const QString &folder);
    static std::optional<QStringList> getFilePathsFromDirectory(const QString &folder);
    // Copies every direct entry of `source` into `target` (created); single
    // failures are skipped. False when `source` is not a folder or is empty.
    static bool copyFolderContents(const QString &source, const QString &target);
    // Removes the files directly in "TempFiles"; sub-folders stay.
    static void cleanUpTempFiles();

private:
    ZTFileHelper();
};

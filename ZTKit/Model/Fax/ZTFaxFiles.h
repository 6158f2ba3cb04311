#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The local files of a fax and the server-side names of a received one.
//
// A fax's files share one base path: the receive folder, the server's ID and
// the file ID split into two-character folders for a received fax; the send
// folder and the (already relative) file ID for a fax to send. Beside the
// base lie "<base>.fax", the fax's G3 TIFF encrypted with the fixed AES key,
// and "<base>.thum", the page thumbnails (not encrypted). An earlier layout
// kept the TIFF unencrypted at the base path itself; it is still read and
// upgradeToSecurityFaxFileIfNeeded() converts it.
//
// Names from a server never leave their folder: every path is null when the
// server or file ID could, and so is everything derived from it.
class ZTFaxFiles
{
public:
    enum FaxType : quint64 { Inbox = 1, Outbox = 2 };
    static constexpr int kMaxThumbnailPages = 30;

    static inline const QString kFaxExtension = QStringLiteral("fax");
    static inline const QString kThumbnailExtension = QStringLiteral("thum");
    // Folder of the earlier server file names, and of the current paths on the server.
    static inline const QString kLegacyServerFolder = QStringLiteral("\\SDMEM\\FaxFiles\\");
    static inline const QString kServerFolder = QStringLiteral("$STG_DIR$FAXFILES\\");

    // --- Local paths

    static QString noExtensionFaxFilePath(quint64 type, const QString &deviceHexID, const QString &fileID);
    static QString safeFaxFilePath(const QString &basePath);
    static QString thumbnailsFilePath(const QString &basePath);

    // The TIFF: the fax file decrypted, else the earlier unencrypted file;
    // null when neither is there or the fax file does not decrypt.
    static QByteArray fileData(const QString &basePath);
    // The thumbnails of at most 30 pages first (each JPEG also appended to
    // the list when given), then, only when that worked, the encrypted TIFF.
    // True when both files were written.
    static bool writeFiles(const QByteArray &tiff, const QString &basePath, QList<QByteArray> *thumbnails = nullptr);
    // Removes the fax file and its thumbnails (the earlier unencrypted file stays).
    static void removeFiles(const QString &basePath);

    // A new file ID for a fax to send: "yyyy/MMdd/yyyyMMddHHmmssff" of the
    // present local time (ff hundredths of a second). Faxes to several
    // recipients share one; an ID whose file already exists is never given
    // out again, so a new fax never overwrites another's file. The ID is
    // claimed by creating its (empty) fax file exclusively, so no other
    // caller, on any thread, gets it too; removeFiles() gives it up. Null
    // when no file can be created.
    static QString newOutboxFaxFileID();
    // The file IDs of the fax and thumbnail files below the outbox folder
    // (the folder of every account). Lists the disk: any thread.
    static QStringList outboxFileIDsInFolder();
    // Removes the fax and thumbnail files of each ID that this run has not
    // claimed with newOutboxFaxFileID (a send of this run may still be
    // writing it or storing its rows); the number of IDs removed. Any thread.
    static int removeUnclaimedOutboxFiles(const QStringList &fileIDs);

    // --- Names on the server

    // "\SDMEM\FaxFiles\" + the ID split by "\" in pairs + ".tif"; a name
    // already in that form stays as it is; null for an empty ID.
    static QString fileNameFromFileID(const QString &fileID);
    // The inverse; any other name comes back unchanged.
    static QString fileIDFromFileName(const QString &fileName);
    // The file ID of an outbox fax as it is; of any other fax its file ID,
    // else its file name, with the earlier server folder and the
    // backslashes taken out. Null when both are empty.
    static QString adjustedInboxFileID(quint64 type, const QString &fileID, const QString &fileName);
    // "$STG_DIR$FAXFILES\" + the adjusted ID split by "\" in pairs + ".tif"; null for an empty ID.
    static QString filePathInTheDevice(const QString &adjustedFileID);

    // The file ID a server's text names when it is hexadecimal, directly or
    // through the earlier server file name; null otherwise (it could not be a
    // safe part of a local path).
    static QString checkedFileID(const QString &serverText);
    static bool isHexFileID(const QString &text);

    // --- The earlier unencrypted layout

    // Encrypts "FaxFiles" and "TempFaxFiles" and moves them to
    // "RecvFaxFiles" and "SendFaxFiles". Files already in a target folder
    // are kept; an old folder goes only once everything has left it.
    static void upgradeToSecurityFaxFileIfNeeded();
    // Every unencrypted TIFF below the folder that has a thumbnail file
    // beside it becomes "<path>.fax"; the plain file goes once that is written.
    static void encryptFaxsWithFolder(const QString &folder);
};

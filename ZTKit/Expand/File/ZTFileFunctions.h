#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file operations every area uses. Each answers whether it worked and
// writes its failures (and some successes) to the daily log. Folders and files
// created inside the data or log folder are private to the user (0700 / 0600).

bool ZTPathExists(const QString &path, bool wantFile);
bool ZTFileExists(const QString &path);
bool ZTIsFile(const QString &path);
bool ZTDirectoryExists(const QString &path);
bool ZTIsDirectory(const QString &path);

// True when the folder exists or was created with every missing parent.
bool ZTCreateDirectory(const QString &path);
// The same for a folder only its owner may enter (0700): created so from the
// start, and tightened when it exists with wider access. False when it is not
// a folder of the user's that could be made private; `error` then says why.
bool ZTCreatePrivateDirectory(const QString &path, QString *error = nullptr);
// Whether the absolute path is a folder of this user's that nobody else may enter.
bool ZTIsPrivateDirectory(const QString &path);

// Creates the parent folder, then writes through a temporary sibling that is
// renamed over the target only once everything is on disk. Text is UTF-8.
bool ZTWriteToFile(const QByteArray &data, const QString &path);
bool ZTWriteToFile(const QString &text, const QString &path);

// Creates an empty file; an existing one is kept unless `replace` is set.
bool ZTCreateFile(const QString &path, bool replace);
bool ZTCreateEmptyFile(const QString &path);
bool ZTCreateFileIfMissing(const QString &path);

// False when no item of that kind is there; a folder goes with its contents.
bool RemoveItemAtPath(const QString &path, bool isFolder);
bool ZTRemoveFile(const QString &path);
bool ZTRemoveDirectory(const QString &path);

// Copies a file to a path where no file exists yet.
bool FileCopy(const QString &source, const QString &destination);
// Moves a file. When the destination already holds the very same bytes the
// move is done (the source stays); any other existing destination fails.
bool MoveFile(const QString &source, const QString &destination);
// Renames within the same folder; `newName` must be a plain name.
bool RenameFileOrFolder(const QString &path, const QString &newName, bool isFile);
bool ZTRenameFile(const QString &path, const QString &newName);
bool ZTRenameFolder(const QString &path, const QString &newName);

// 0 when the size cannot be read.
qint64 ZTFileSize(const QString &path);

// "<folder>/<name> (n)[.<extension>]" for the first n in 1..99999 where no file
// exists; never the wanted path itself. Null when every name is taken.
QString ZTUniqueFilePath(const QString &wantedPath);

// Every item below the folder at any depth, files and/or folders.
QStringList ZTSubpathsOfFolder(const QString &folder, bool files, bool folders);
QStringList ZTFilesInFolder(const QString &folder);

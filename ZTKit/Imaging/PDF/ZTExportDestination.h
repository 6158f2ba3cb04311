#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Where an exported fax goes. Names that come from outside (a server's fax
// file names, a caller ID, a contact's name) never choose a path: they are
// cleaned to one plain file name, and the final path is checked to lie
// directly in the folder the user chose.
class ZTExportDestination
{
public:
    // The name as one safe file name: path separators, control characters and
    // characters common file systems refuse become "_", surrounding spaces and
    // leading or trailing dots go, and overlong names are cut. Empty when
    // nothing usable remains.
    static QString cleanFileName(const QString &name);
    // "<folder>/<clean name>.<extension>", or empty when the name cleans to
    // nothing, the folder does not exist or the path would lead elsewhere
    // (through a symbolic link, say).
    static QString filePath(const QString &folder, const QString &name, const QString &extension);
    // True when the path names an entry directly inside the folder, symbolic
    // links resolved (an existing link must point into the folder too).
    static bool isInsideFolder(const QString &path, const QString &folder);
    // The path itself when nothing is there, else the first free
    // "<name> (n).<extension>" from n = 1 (ZTUniqueFilePath). Empty when no
    // name is free.
    static QString uniqueFilePath(const QString &path);

    // Writes a new file by way of a hidden temporary sibling that takes the
    // final name only once write() has filled it, so a crash never leaves a
    // partial file under that name. An existing file is never replaced: when
    // one appears at the path meanwhile, the next free "<name> (n)" is taken.
    // Answers the final path; empty when writing failed (the temporary file
    // is removed).
    static QString writeNewFile(const QString &path, const std::function<bool(QIODevice &out)> &write);
};

#include "Imaging/PDF/ZTExportDestination.h"

#include "Expand/File/ZTFileFunctions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Leaves room for " (n)" and an extension within the usual 255-byte limit.
constexpr int kMaxNameBytes = 200;

bool isRefused(QChar c)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c)
        || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
        || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link is still taken
}

} // namespace

QString ZTExportDestination::cleanFileName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (QChar c : name)
        clean += isRefused(c) ? QChar(u'_') : c;
    // Leading dots would hide the file (or name "." and ".."), trailing ones
    // and spaces are dropped by some file systems.
    auto trimmable = [](QChar c) { return c == u'.' || c.isSpace(); };
    while (!clean.isEmpty() && trimmable(clean.front()))
        clean.remove(0, 1);
    while (!clean.isEmpty() && trimmable(clean.back()))
        clean.chop(1);
    while (clean.toUtf8().size() > kMaxNameBytes) {
        clean.chop(1);
        if (!clean.isEmpty() && clean.back().isHighSurrogate())
            clean.chop(1);
    }
    while (!clean.isEmpty() && trimmable(clean.back()))
        clean.chop(1);
    return clean;
}

QString ZTExportDestination::filePath(const QString &folder, const QString &name, const QString &extension)
{
    const QString base = cleanFileName(name);
    const QString suffix = cleanFileName(extension);
    if (base.isEmpty() || folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(suffix.isEmpty() ? base : base + u'.' + suffix);
    return isInsideFolder(path, folder) ? path : QString();
}

bool ZTExportDestination::isInsideFolder(const QString &path, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QFileInfo entry(path);
    if (QFileInfo(entry.absolutePath()).canonicalFilePath() != root)
        return false;
    if (entry.fileName().isEmpty() || entry.fileName() == u"." || entry.fileName() == u"..")
        return false;
    if (entry.isSymLink()) {
        const QString target = entry.canonicalFilePath();
        return !target.isEmpty() && QFileInfo(target).absolutePath() == root;
    }
    return true;
}

QString ZTExportDestination::uniqueFilePath(const QString &path)
{
    return exists(path) ? ZTUniqueFilePath(path) : path;
}

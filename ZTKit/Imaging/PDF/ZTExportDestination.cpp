#include "Imaging/PDF/ZTExportDestination.h"

#include "Expand/File/ZTFileFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

QString ZTExportDestination::writeNewFile(const QString &path, const std::function<bool(QIODevice &out)> &write)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.fileName().isEmpty())
        return {};
    // Created the ordinary way (not as a private temporary file), so the
    // export gets the permissions any new file of the user's gets.
    QFile temporary;
    for (int attempt = 0; attempt < 8 && !temporary.isOpen(); ++attempt) {
        const QString suffix =
            QStringLiteral("%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        temporary.setFileName(target.dir().filePath(QLatin1Char('.') + target.fileName() + QLatin1Char('.') + suffix));
        temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!temporary.isOpen())
        return {};
    const bool written = write(temporary) && temporary.flush();
    temporary.close();
    if (!written || temporary.error() != QFileDevice::NoError) {
        temporary.remove();
        return {};
    }
    // Renaming never replaces a file; a name taken meanwhile moves on to the
    // next free one.
    QString finalPath = uniqueFilePath(path);
    for (int attempt = 0; attempt < 8 && !finalPath.isEmpty(); ++attempt) {
        if (temporary.rename(finalPath))
            return finalPath;
        if (!exists(finalPath))
            break;
        finalPath = uniqueFilePath(path);
    }
    temporary.remove();
    return {};
}

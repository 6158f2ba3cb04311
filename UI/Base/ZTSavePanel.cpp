/*
 * Builds the app's open and save dialogs on QFileDialog and remembers the folder of accepted
 * choices in user defaults. Both factories pass their new dialog through prepareDialog, which sets
 * the look, modality, self-deletion and starting folder. They then open it without blocking and
 * report through a finished connection. A type string such as "pdf/tif" is split by
 * allowedFileTypes and shown as a filter by filterFor. On save it is enforced by
 * pathWithAllowedType, which ZTSaveDialog and the finished handler both apply, so the reported URL
 * names the file that is written.
 */
#include "Base/ZTSavePanel.h"

#include "Base/ZTSaveDialog.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Foundation/ZTUserDefaults.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// One filter covers all types: {"pdf", "tif"} gives "PDF, TIF (*.pdf *.tif)".
QString filterFor(const QStringList &types)
{
    QStringList patterns;
    for (const QString &type : types)
        patterns << QStringLiteral("*.") + type;
    return QStringLiteral("%1 (%2)").arg(types.join(QStringLiteral(", ")).toUpper(), patterns.join(u' '));
}

QFileDialog *prepareDialog(QFileDialog *dialog, QWidget *window)
{
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // With no window to attach to, the dialog blocks the whole application rather than one window.
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // The dialog deletes itself once closed, so a caller's pointer stays good only until the
    // finished handler has run.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDirectory(ZTSavePanel::lastUsedDirectoryPath());
    return dialog;
}

} // namespace

namespace ZTSavePanel {

QString desktopDirectoryPath()
{
    const QStringList paths = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation);
    // Qt may know no Desktop location; the home folder is used then, as in the download variant
    // below.
    return paths.isEmpty() ? QDir::homePath() : paths.first();
}

QString downloadDirectoryPath()
{
    const QStringList paths = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation);
    return paths.isEmpty() ? QDir::homePath() : paths.first();
}

QString lastUsedDirectoryPath()
{
    const QString stored = ZTUserDefaults::value(kLAST_USED_DIRECTORY_PATH_KEY).toString();
    // The stored folder is used only while it still exists; otherwise the Desktop is returned and
    // the stale entry stays stored.
    if (!stored.isEmpty() && ZTDirectoryExists(stored))
        return stored;
    return desktopDirectoryPath();
}

void setLastUsedDirectoryPathWithURL(const QUrl &url)
{
    // Only a local file names a folder to remember; any other URL leaves the stored value as it
    // was.
    if (!url.isLocalFile())
        return;
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (path.isEmpty())
        return;
    // A file stores its parent: "/tmp/out/a.pdf" stores "/tmp/out", while the folder "/tmp/out" is
    // stored as it is.
    const QString folder = ZTIsDirectory(path) ? path : QFileInfo(path).absolutePath();
    ZTUserDefaults::setValue(kLAST_USED_DIRECTORY_PATH_KEY, folder);
}

QStringList allowedFileTypes(const QString &types)
{
    QStringList result;
    // " pdf / tif //" gives {"pdf", "tif"}: SkipEmptyParts drops the empty piece between the
    // slashes, and the trimmed check drops pieces of spaces only.
    for (const QString &part : types.split(u'/', Qt::SkipEmptyParts)) {
        const QString type = part.trimmed();
        if (!type.isEmpty())
            result << type;
    }
    return result;
}

QString pathWithAllowedType(const QString &path, const QStringList &allowed)
{
    if (allowed.isEmpty() || path.isEmpty())
        return path;
    // The suffix is the text after the last dot, so "scan.tar.pdf" matches "pdf" and "scan" has an
    // empty suffix.
    const QString suffix = QFileInfo(path).suffix();
    for (const QString &type : allowed) {
        if (suffix.compare(type, Qt::CaseInsensitive) == 0)
            return path;
    }
    // With {"pdf", "tif"}, "scan.TIF" is kept, "scan" becomes "scan.pdf" and "scan.png" becomes
    // "scan.png.pdf", because the old extension stays.
    return path + u'.' + allowed.first();
}

QFileDialog *savePanelAtWindow(QWidget *window, const QString &types, const QString &name,
                               const SaveHandler &handler)
{
    const QStringList allowed = allowedFileTypes(types);
    QFileDialog *dialog = prepareDialog(new ZTSaveDialog(window, allowed), window);
    if (!allowed.isEmpty()) {
        dialog->setNameFilter(filterFor(allowed));
        dialog->setDefaultSuffix(allowed.first());
    }
    dialog->selectFile(name);
    // The dialog is the connection's context, so the lambda goes with it. The lambda reads the
    // selection before the dialog's deletion on close.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, handler, allowed](int result) {
        const bool ok = result == QDialog::Accepted;
        const QList<QUrl> urls = dialog->selectedUrls();
        // A cancel or an empty selection gives an empty QUrl, which is neither local nor valid, so
        // nothing is rewritten or remembered.
        QUrl url = ok && !urls.isEmpty() ? urls.first() : QUrl();
        // The extension follows the type the file is written in (the dialog
        // already accepted under that name; this keeps a cancel's URL alike).
        if (url.isLocalFile())
            url = QUrl::fromLocalFile(pathWithAllowedType(url.toLocalFile(), allowed));
        if (ok && url.isValid())
            setLastUsedDirectoryPathWithURL(url);
        if (handler)
            handler(ok, url);
    });
    dialog->open();
    return dialog;
}

} // namespace ZTSavePanel

namespace ZTOpenPanel {

QFileDialog *openPanelAtWindow(QWidget *window, bool canChooseFiles, bool canChooseDirectories,
                               bool allowsMultipleSelection, const QString &types, const OpenHandler &handler)
{
    QFileDialog *dialog = prepareDialog(new QFileDialog(window), window);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Folders are offered only when files are not. Any case that allows files uses a file mode,
    // single or multiple.
    if (canChooseDirectories && !canChooseFiles) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
    } else {
        dialog->setFileMode(allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    const QStringList allowed = ZTSavePanel::allowedFileTypes(types);
    if (!allowed.isEmpty())
        dialog->setNameFilter(filterFor(allowed));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, handler](int result) {
        const bool ok = result == QDialog::Accepted;
        // A cancel reports an empty list, whatever was selected.
        const QList<QUrl> urls = ok ? dialog->selectedUrls() : QList<QUrl>();
        if (ok && !urls.isEmpty())
            ZTSavePanel::setLastUsedDirectoryPathWithURL(urls.first());
        if (handler)
            handler(ok, urls);
    });
    dialog->open();
    return dialog;
}

} // namespace ZTOpenPanel

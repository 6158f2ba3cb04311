#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QFileDialog;
class QWidget;

inline const QString kLAST_USED_DIRECTORY_PATH_KEY = QStringLiteral("kLAST_USED_DIRECTORY_PATH_KEY");

// Open and save sheets that start in the folder the user last chose and
// remember the folder of an accepted choice (never of a cancelled one), under
// the user default "kLAST_USED_DIRECTORY_PATH_KEY". The sheets are our own
// (non-native) dialogs, window-modal over `window` and opened with open(): the
// caller gets the dialog back at once and the handler exactly once.
namespace ZTSavePanel {

QString desktopDirectoryPath();
QString downloadDirectoryPath();
// The stored folder while it exists, else the Desktop (a stale entry is kept).
QString lastUsedDirectoryPath();
// Stores the URL's path when it is a folder, else its parent folder.
void setLastUsedDirectoryPathWithURL(const QUrl &url);

// "pdf/tif" -> {"pdf", "tif"}; empty or blank parts are dropped.
QStringList allowedFileTypes(const QString &types);

// The path a save writes: kept when its extension is one of `allowed`
// (any case); otherwise the first allowed type is added, so a PDF is never
// written into a file named ".png". No types: kept as it is.
QString pathWithAllowedType(const QString &path, const QStringList &allowed);

using SaveHandler = std::function<void(bool ok, const QUrl &url)>;

// A save sheet: the name field holds `name`; `types` ("pdf/tif", empty for
// any) limits the extensions: the first one is added to a name without an
// allowed one (pathWithAllowedType).
QFileDialog *savePanelAtWindow(QWidget *window, const QString &types, const QString &name,
                               const SaveHandler &handler);

} // namespace ZTSavePanel

namespace ZTOpenPanel {

using OpenHandler = std::function<void(bool ok, const QList<QUrl> &urls)>;

// An open sheet; with both files and folders allowed, files are offered (the
// dialog cannot mix both). The folder of the first chosen item is stored on OK.
QFileDialog *openPanelAtWindow(QWidget *window, bool canChooseFiles, bool canChooseDirectories,
                               bool allowsMultipleSelection, const QString &types, const OpenHandler &handler);

} // namespace ZTOpenPanel

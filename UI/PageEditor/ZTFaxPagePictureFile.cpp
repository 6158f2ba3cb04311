/*
 * Lets the user choose one picture file through an open panel, and reads a chosen local file into
 * memory within a size limit.
 */
#include "PageEditor/ZTFaxPagePictureFile.h"

#include "Base/ZTSavePanel.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The file types passed to the open panel, separated by slashes.
const QString kPictureFileTypes = QStringLiteral("webp/HEIC/jpg/jpeg/png/bmp/gif");
} // namespace

void ZTFaxPagePictureFile::choose(QWidget *window, std::function<void(const QUrl &)> chosen)
{
    ZTOpenPanel::openPanelAtWindow(window, true, false, false, kPictureFileTypes,
                                   [chosen](bool ok, const QList<QUrl> &urls) {
                                       // Only the first URL is passed on, and only when the panel
                                       // succeeded and returned one.
                                       if (ok && !urls.isEmpty() && chosen)
                                           chosen(urls.first());
                                   });
}

std::optional<QByteArray> ZTFaxPagePictureFile::read(const QUrl &url)
{
    const QFileInfo info(url.toLocalFile());
    // The size is checked before opening, so an oversized file is never read. A non-local URL is
    // refused even though toLocalFile gave a path to test.
    if (!url.isLocalFile() || !info.isFile() || info.size() > kMostBytes)
        return std::nullopt;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

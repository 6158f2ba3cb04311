#include "Network/Update/ZTFirmwarePackage.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/Log/ZTLogHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <minizip/unzip.h>

#include <memory>

namespace {

struct ZipCloser
{
    void operator()(void *zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

// Extracts into a file of a name no other unpacking uses, made anew (never
// an existing file or link), so unpackings running at once never share an
// image. Answers its path, or a null QString (and no file) on failure.
QString extractCurrentEntry(unzFile zip, qint64 declaredSize, const QString &folder,
                            const ZTFirmwarePackage::Progress &progress)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return {};
    const QFileInfo name(ZTFirmwarePackage::kImageFileName);
    QTemporaryFile output(QDir(folder).filePath(name.completeBaseName() + QStringLiteral("-XXXXXX.") + name.suffix()));
    output.setAutoRemove(true);
    bool ok = output.open();
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 written = 0;
    while (ok) {
        const int read = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
        if (read < 0) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        written += read;
        // The header's size is only a claim: stop at the cap whatever it said.
        if (written > ZTFirmwarePackage::kMaxImageSize || written > declaredSize) {
            ok = false;
            break;
        }
        ok = output.write(buffer.constData(), read) == read;
        if (ok && progress && !progress(written, declaredSize))
            ok = false;
    }
    // Closing checks the entry's CRC once everything has been read.
    const bool crcOk = unzCloseCurrentFile(zip) == UNZ_OK;
    ok = ok && crcOk && written == declaredSize && output.flush();
    if (!ok)
        return {}; // the temporary file removes itself
    output.setAutoRemove(false);
    const QString path = output.fileName();
    output.close();
    return path;
}

} // namespace

QString ZTFirmwarePackage::unpackImage(const QString &packagePath, const QString &folder, const Progress &progress)
{
    if (packagePath.isEmpty() || !QFile::exists(packagePath) || folder.isEmpty())
        return {};
    if (!ZTDirectoryExists(folder) && !ZTCreateDirectory(folder))
        return {};
    ZipHandle zip(unzOpen64(QFile::encodeName(packagePath).constData()));
    if (!zip) {
        ZTLog(QStringLiteral("Firmware package cannot be opened: %1").arg(packagePath));
        return {};
    }
    for (int status = unzGoToFirstFile(zip.get()); status == UNZ_OK; status = unzGoToNextFile(zip.get())) {
        unz_file_info64 info{};
        char name[512] = {};
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return {};
        // Only the root entry of that exact name: a path, "..", a drive or an
        // absolute name never matches it.
        if (QString::fromUtf8(name) != kImageFileName)
            continue;
        if (info.uncompressed_size > quint64(kMaxImageSize)) {
            ZTLog(QStringLiteral("Firmware image too large: %1 bytes").arg(info.uncompressed_size));
            return {};
        }
        const QString imagePath = extractCurrentEntry(zip.get(), qint64(info.uncompressed_size), folder, progress);
        if (imagePath.isNull())
            ZTLog(QStringLiteral("Firmware image cannot be extracted from %1").arg(packagePath));
        return imagePath;
    }
    ZTLog(QStringLiteral("Firmware package holds no %1: %2").arg(kImageFileName, packagePath));
    return {};
}

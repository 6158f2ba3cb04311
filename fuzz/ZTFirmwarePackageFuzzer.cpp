// A firmware package the user picked: only its image is ever extracted, and
// only inside the given folder.
#include "Network/Update/ZTFirmwarePackage.h"
#include "support/ZTFuzzEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

QString packagePath;
QString outputFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    packagePath = ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/package.zip");
    outputFolder = ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/unpacked");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ZTFuzzEnvironment::writeFile(packagePath, data, size);

    const QString image = ZTFirmwarePackage::unpackImage(packagePath, outputFolder);
    const QFileInfo name(ZTFirmwarePackage::kImageFileName);
    if (!image.isNull()) {
        const QFileInfo info(image);
        if (info.absolutePath() != QDir(outputFolder).absolutePath()
            || !info.fileName().startsWith(name.completeBaseName() + QLatin1Char('-'))
            || !info.fileName().endsWith(QLatin1Char('.') + name.suffix())
            || info.size() > ZTFirmwarePackage::kMaxImageSize)
            std::abort();
    }
    // Nothing but the image may ever appear in the folder.
    const QStringList entries = QDir(outputFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.size() > 1 || (entries.size() == 1 && (image.isNull() || entries.first() != QFileInfo(image).fileName())))
        std::abort();
    // Every unpacking writes a file of its own: the caller removes it.
    if (!image.isNull())
        QFile::remove(image);
    return 0;
}

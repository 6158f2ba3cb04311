// Files the program keeps for itself and reads back at every start or view,
// which anything with access to the data folder can change: a fax's page
// thumbnails ("<base>.thum", length-prefixed JPEGs), the account's
// "Application.config" and "AutomaticExport.config". What is read back is
// written out again unchanged.
#include "Imaging/ZTTIFFImage.h"
#include "Model/User/ZTAppConfigure.h"
#include "Model/Export/ZTAutomaticExportConfigure.h"
#include "support/ZTFuzzEnvironment.h"
#include "support/ZTFuzzInput.h"

#include <QImage>

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void thumbnails(const QByteArray &file)
{
    static const QString path = ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/fax.thum");
    ZTFuzzEnvironment::writeFile(path, reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size()));
    const QList<QByteArray> jpegs = ZTTIFFImage::getThumbnailsDatasWithFile(path);
    qint64 used = 0;
    for (const QByteArray &jpeg : jpegs)
        used += 4 + jpeg.size();
    require(used <= file.size());
    // The list shows a few pages at a time.
    for (qsizetype i = 0; i < jpegs.size() && i < 3; ++i)
        QImage::fromData(jpegs.at(i), "JPEG");
}

void applicationConfig(const QByteArray &file)
{
    const ZTAppConfigurePtr read = ZTAppConfigure::configureWithJSONData(file);
    require(read != nullptr);
    require(ZTAppConfigure::configureWithJSONData(read->JSONData())->JSONData() == read->JSONData());
}

void exportConfig(const QByteArray &file)
{
    const ZTAutomaticExportConfigurePtr read = ZTAutomaticExportConfigure::configureWithJSONData(file);
    require(read != nullptr);
    const QByteArray written = read->JSONData();
    require(ZTAutomaticExportConfigure::configureWithJSONData(written)->JSONData() == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ZTFuzzInput input(data, size);
    const int kind = input.byte() % 3;
    const QByteArray file = input.rest();
    if (kind == 0)
        thumbnails(file);
    else if (kind == 1)
        applicationConfig(file);
    else
        exportConfig(file);
    return 0;
}

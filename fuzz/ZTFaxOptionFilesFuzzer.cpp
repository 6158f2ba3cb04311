// The per-account option files a user (or anything else) may have edited:
// the send options ("FaxOption.json") and the cover-page sender fields
// ("FaxCoverSetting.json"). The input is written as either file and read.
#include "Imaging/Cover/ZTFaxCoverSetting.h"
#include "Imaging/Cover/ZTFaxCoverUnit.h"
#include "Model/Fax/ZTFaxSendOptions.h"
#include "support/ZTFuzzEnvironment.h"

#include <QFile>

#include <cstdlib>

namespace {

QString optionPath;
QString coverPath;

void write(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    optionPath = ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/FaxOption.json");
    coverPath = ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/FaxCoverSetting.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    write(optionPath, data, size);
    ZTFaxSendOptions::defaultOption(optionPath);

    write(coverPath, data, size);
    ZTFaxCoverUnitMap units = ZTFaxCoverUnit::units();
    ZTFaxCoverSetting::load(units, coverPath);
    ZTFaxCoverSetting::serializeWithKeys(units, ZTFaxCoverSetting::settingTags());
    return 0;
}

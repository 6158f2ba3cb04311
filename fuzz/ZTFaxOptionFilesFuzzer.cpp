// The per-account option files a user (or anything else) may have edited:
// the send options ("FaxOption.json") and the cover-page sender fields
// ("FaxCoverSetting.json"). The input is written as either file and read.
#include "Imaging/Cover/ZTFaxCoverSetting.h"
#include "Imaging/Cover/ZTFaxCoverUnit.h"
#include "Model/Fax/ZTFaxSendOptions.h"
#include "support/ZTFuzzEnvironment.h"

namespace {

QString optionPath;
QString coverPath;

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
    ZTFuzzEnvironment::writeFile(optionPath, data, size);
    ZTFaxSendOptions::defaultOption(optionPath);

    ZTFuzzEnvironment::writeFile(coverPath, data, size);
    ZTFaxCoverUnitMap units = ZTFaxCoverUnit::units();
    ZTFaxCoverSetting::load(units, coverPath);
    ZTFaxCoverSetting::serializeWithKeys(units, ZTFaxCoverSetting::settingTags());
    return 0;
}

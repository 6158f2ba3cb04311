// The 1024-byte fax item of status replies: parsed, made into a fax record,
// and written back as an upload item.
#include "Model/Fax/ZTDeviceFaxItem.h"
#include "Model/Fax/ZTFaxModel.h"
#include "support/ZTFuzzEnvironment.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ZTDeviceFaxItem> item = ZTDeviceFaxItem::fromData(bytes);
    // fromData must succeed exactly when at least kSize bytes are given.
    if (item.has_value() != (bytes.size() >= ZTDeviceFaxItem::kSize))
        std::abort();
    if (!item)
        return 0;
    // These accessors run only so that their parsing meets fuzzed fields. Their results are
    // discarded.
    item->type();
    item->timestamp();
    item->dateString();
    item->fileIDText();
    item->deviceHexID();
    const QByteArray upload = item->faxItemData();
    // A non-null upload item must be exactly kSize bytes and must parse again.
    if (!upload.isNull() && upload.size() != ZTDeviceFaxItem::kSize)
        std::abort();
    if (!upload.isNull() && !ZTDeviceFaxItem::fromData(upload))
        std::abort();

    ZTFaxModel::typeWithFaxItemData(bytes);
    ZTFaxModel::getTaskIDFromData(bytes);
    // Any input long enough to parse must yield a fax record.
    const ZTFaxModelPtr fax = ZTFaxModel::initWithFaxItem(bytes);
    if (!fax)
        std::abort();
    return 0;
}

/*
 * Maps each management-menu tag to the settings page it opens, through one static table whose
 * entries pair a tag with the page class's meta-object and a factory for that same class.
 * className and make both find the tag by a linear scan of the table, so the two agree on which
 * tags open a page. A tag with no entry, such as an action row, gives null from both.
 */
#include "Device/ZTDeviceSettingPages.h"

#include "Device/MVDeviceManageCellModel.h"
#include "Device/ZTDeviceAdvParamVC.h"
#include "Device/ZTDeviceDatetimeVC.h"
#include "Device/ZTDeviceFaxHistoryVC.h"
#include "Device/ZTDeviceFaxSettingVC.h"
#include "Device/ZTDeviceInfoVC.h"
#include "Device/ZTDeviceLogVC.h"
#include "Device/ZTDeviceNetworkVC.h"
#include "Device/ZTDeviceSMTPVC.h"
#include "Device/ZTDeviceSendQueueVC.h"
#include "Device/ZTDeviceUpdateVC.h"
#include "Device/ZTDeviceUserVC.h"

namespace ZTDeviceSettingPagesTable {

// One table row: the tag, the class whose name className reports, and the factory that make calls
// to build a new page each time.
struct Page
{
    unsigned tag;
    const QMetaObject *meta;
    ZTDeviceBaseViewController *(*make)();
};

template <class T>
ZTDeviceBaseViewController *makePage()
{
    return KKMake<T>();
}

template <class T>
constexpr Page page(unsigned tag)
{
    // The meta-object and the factory come from the same T, so the name a tag reports and the page
    // it builds cannot differ; T must declare Q_OBJECT for staticMetaObject to exist.
    return Page{tag, &T::staticMetaObject, &makePage<T>};
}

using Tag = MVDeviceManageCellModel::Tag;

// Eleven pages. A tag missing here makes find return null; if a tag were listed twice, the first
// entry would win.
const Page kPages[] = {
    page<ZTDeviceInfoVC>(Tag::Information),         page<ZTDeviceUserVC>(Tag::Users),
    page<ZTDeviceFaxSettingVC>(Tag::FaxSettings),   page<ZTDeviceSMTPVC>(Tag::Email),
    page<ZTDeviceNetworkVC>(Tag::Network),          page<ZTDeviceDatetimeVC>(Tag::DateTime),
    page<ZTDeviceSendQueueVC>(Tag::SendQueue),      page<ZTDeviceFaxHistoryVC>(Tag::FaxHistory),
    page<ZTDeviceLogVC>(Tag::Log),                  page<ZTDeviceAdvParamVC>(Tag::AdvancedParameters),
    page<ZTDeviceUpdateVC>(Tag::Firmware),
};

const Page *find(unsigned tag)
{
    for (const Page &entry : kPages) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

} // namespace ZTDeviceSettingPagesTable

const char *ZTDeviceSettingPages::className(unsigned tag)
{
    const auto *entry = ZTDeviceSettingPagesTable::find(tag);
    return entry ? entry->meta->className() : nullptr;
}

ZTDeviceBaseViewController *ZTDeviceSettingPages::make(unsigned tag)
{
    const auto *entry = ZTDeviceSettingPagesTable::find(tag);
    return entry ? entry->make() : nullptr;
}

/*
 * Static helpers that read discovery state from the device manager on each call. With no manager,
 * the list is empty and nothing-found is false, so the help panel stays hidden.
 */
#include "Device/Add/ZTFoundDevices.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QLabel>
#include <QVariant>

QList<ZTDeviceModelPtr> ZTFoundDevices::list()
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    return manager ? manager->foundDevicesList() : QList<ZTDeviceModelPtr>();
}

bool ZTFoundDevices::nothingFound()
{
    const ZTDeviceManagerPtr manager = ZTDeviceManager::manager();
    return manager && manager->findDeviceStatus() == kNothingFound;
}

ZTDeviceModelPtr ZTFoundDevices::deviceToAdd(const QVariant &object)
{
    const ZTDeviceModelPtr device = object.value<ZTDeviceModelPtr>();
    // A request naming no server, or one already added, yields null, so it opens no account
    // prompt.
    return device && !device->isAdded() ? device : nullptr;
}

void ZTFoundDevices::setHelpTexts(const HelpLabels &labels)
{
    // Pairs each label with its text key. setText is called on every entry, so each label must be
    // set.
    const std::pair<QLabel *, const char *> texts[] = {
        {labels.searching, "text_searching_device"},
        {labels.noDeviceFound, "text_no_device_found"},
        {labels.powerOnTheDevice, "text_please_power_on_the_device"},
        {labels.connectToNetwork, "text_connect_to_network_with_ethernet_cable"},
        {labels.power, "text_power_on_the_device"},
        {labels.lan, "text_connect_to_network"},
        {labels.line, "text_connect_to_telephone_line"},
        {labels.notInTheSameLAN, "text_mobile_phone_is_not_in_the_same_LAN_with_the_device"},
    };
    for (const auto &[label, key] : texts)
        label->setText(ZTLocalizedString(QString::fromLatin1(key)));
}

QString ZTFoundDevices::useAssignText()
{
    return ZTLocalizedString(QStringLiteral("text_please_use_assign_add_device"));
}

/*
 * Reads a server's network configuration from its tagged reply and builds the body that changes
 * it. The table reads fourteen tags as texts, and DHCPENABLE is turned into a flag by hand.
 * Writing picks eight tags by hand, so values such as the second and third masks, the second name
 * server or the MAC are never sent.
 */
#include "Model/Setting/ZTNetworkSettingModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTTextValue.h"
#include "Model/Setting/ZTSettingField.h"

std::span<const ZTSettingField<ZTNetworkSettingModel>> ZTNetworkSettingModel::fields()
{
    using M = ZTNetworkSettingModel;
    static const ZTSettingField<M> table[] = {
        {"MAC", &M::m_MAC},
        {"IP", &M::m_IP},
        {"IP2", &M::m_IP2},
        {"IP3", &M::m_IP3},
        {"SUBNETMASK", &M::m_SUBNETMASK},
        {"SUBNETMASK2", &M::m_SUBNETMASK2},
        {"SUBNETMASK3", &M::m_SUBNETMASK3},
        {"GATEWAY", &M::m_GATEWAY},
        {"GATEWAY2", &M::m_GATEWAY2},
        {"GATEWAY3", &M::m_GATEWAY3},
        {"DNS", &M::m_DNS},
        {"DNS2", &M::m_DNS2},
        {"INTERNET", &M::m_INTERNET},
        {"VERIFY", &M::m_VERIFY},
    };
    return table;
}

ZTNetworkSettingModel ZTNetworkSettingModel::settingWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTNetworkSettingModel setting;
    readFields(setting, tags, fields());
    // Only the exact word "enable" sets the flag; a missing tag or any other word leaves DHCP off.
    setting.setDHCPWithString(tags.text("DHCPENABLE"));
    return setting;
}

QString ZTNetworkSettingModel::stringWithSetting() const
{
    ZTSettingBody body(QStringLiteral("NETWORK_SETTING"));
    body.setText("DHCPENABLE", getDHCPString());
    body.setText("IP", m_IP);
    body.setText("IP2", ip(m_IP2));
    body.setText("IP3", ip(m_IP3));
    body.setText("SUBNETMASK", m_SUBNETMASK);
    body.setText("GATEWAY", m_GATEWAY);
    body.setText("DNS", m_DNS);
    // The getter is used, not the member, so an unset flag still sends "FALSE".
    body.setText("VERIFY", VERIFY());
    return body.string();
}

QString ZTNetworkSettingModel::getDHCPString() const
{
    return m_DHCPENABLE ? QStringLiteral("enable") : QStringLiteral("disable");
}

QString ZTNetworkSettingModel::ip(const QString &text)
{
    return ZTIsEmptyString(text) ? QStringLiteral("0.0.0.0") : text;
}

QString ZTNetworkSettingModel::VERIFY() const
{
    // Only a null text is replaced; an empty but non-null value is returned empty.
    return m_VERIFY.isNull() ? QStringLiteral("FALSE") : m_VERIFY;
}

bool ZTNetworkSettingModel::verifyTheChange() const
{
    return ZTBoolFromString(VERIFY());
}

void ZTNetworkSettingModel::setVerifyTheChange(bool verify)
{
    m_VERIFY = verify ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString ZTNetworkSettingModel::getInternetStatusString() const
{
    // Any value other than exactly "connect", a missing one included, reads as not connected.
    return ZTLocalizedString(m_INTERNET == QLatin1String("connect") ? QStringLiteral("text_connected")
                                                                    : QStringLiteral("text_not_connected"));
}

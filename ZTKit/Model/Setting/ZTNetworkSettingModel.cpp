#include "Model/Setting/ZTNetworkSettingModel.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Expand/Text/ZTTextValue.h"
#include "Model/Setting/ZTSettingBody.h"
#include "Model/Setting/ZTSettingReply.h"

ZTNetworkSettingModel ZTNetworkSettingModel::settingWithString(const QString &reply)
{
    const ZTSettingReply tags(reply);
    ZTNetworkSettingModel setting;
    setting.m_MAC = tags.text("MAC");
    setting.setDHCPWithString(tags.text("DHCPENABLE"));
    setting.m_IP = tags.text("IP");
    setting.m_IP2 = tags.text("IP2");
    setting.m_IP3 = tags.text("IP3");
    setting.m_SUBNETMASK = tags.text("SUBNETMASK");
    setting.m_SUBNETMASK2 = tags.text("SUBNETMASK2");
    setting.m_SUBNETMASK3 = tags.text("SUBNETMASK3");
    setting.m_GATEWAY = tags.text("GATEWAY");
    setting.m_GATEWAY2 = tags.text("GATEWAY2");
    setting.m_GATEWAY3 = tags.text("GATEWAY3");
    setting.m_DNS = tags.text("DNS");
    setting.m_DNS2 = tags.text("DNS2");
    setting.m_INTERNET = tags.text("INTERNET");
    setting.m_VERIFY = tags.text("VERIFY");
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
    return ZTLocalizedString(m_INTERNET == QLatin1String("connect") ? QStringLiteral("text_connected")
                                                                    : QStringLiteral("text_not_connected"));
}

#pragma once

#include <QString>
#include <span>

template <class Model>
struct ZTSettingField;

// A server's network configuration ("GET_NETWORK_SETTING" /
// "NETWORK_SETTING"). All texts but DHCPENABLE, which travels as "enable" or
// "disable".
class ZTNetworkSettingModel
{
public:
    static ZTNetworkSettingModel settingWithString(const QString &reply);
    // The body of "NETWORK_SETTING": only the first address's mask, router and
    // name server go back; empty second and third addresses are "0.0.0.0".
    QString stringWithSetting() const;

    void setDHCPWithString(const QString &text) { m_DHCPENABLE = text == QLatin1String("enable"); }
    QString getDHCPString() const;
    // The address, or "0.0.0.0" when there is none.
    static QString ip(const QString &text);

    // "TRUE" or "FALSE"; "FALSE" while unset.
    QString VERIFY() const;
    void setVERIFY(const QString &value) { m_VERIFY = value; }
    bool verifyTheChange() const;
    void setVerifyTheChange(bool verify);
    QString getInternetStatusString() const;

    const QString &MAC() const { return m_MAC; }
    void setMAC(const QString &value) { m_MAC = value; }
    bool DHCPENABLE() const { return m_DHCPENABLE; }
    void setDHCPENABLE(bool value) { m_DHCPENABLE = value; }
    const QString &IP() const { return m_IP; }
    void setIP(const QString &value) { m_IP = value; }
    const QString &IP2() const { return m_IP2; }
    void setIP2(const QString &value) { m_IP2 = value; }
    const QString &IP3() const { return m_IP3; }
    void setIP3(const QString &value) { m_IP3 = value; }
    const QString &SUBNETMASK() const { return m_SUBNETMASK; }
    void setSUBNETMASK(const QString &value) { m_SUBNETMASK = value; }
    const QString &SUBNETMASK2() const { return m_SUBNETMASK2; }
    void setSUBNETMASK2(const QString &value) { m_SUBNETMASK2 = value; }
    const QString &SUBNETMASK3() const { return m_SUBNETMASK3; }
    void setSUBNETMASK3(const QString &value) { m_SUBNETMASK3 = value; }
    const QString &GATEWAY() const { return m_GATEWAY; }
    void setGATEWAY(const QString &value) { m_GATEWAY = value; }
    const QString &GATEWAY2() const { return m_GATEWAY2; }
    void setGATEWAY2(const QString &value) { m_GATEWAY2 = value; }
    const QString &GATEWAY3() const { return m_GATEWAY3; }
    void setGATEWAY3(const QString &value) { m_GATEWAY3 = value; }
    const QString &DNS() const { return m_DNS; }
    void setDNS(const QString &value) { m_DNS = value; }
    const QString &DNS2() const { return m_DNS2; }
    void setDNS2(const QString &value) { m_DNS2 = value; }
    const QString &INTERNET() const { return m_INTERNET; }
    void setINTERNET(const QString &value) { m_INTERNET = value; }

private:
    // The tags read as they stand. "DHCPENABLE" is read, and every tag written, by
    // hand: the command takes a few of them, some in their own form.
    static std::span<const ZTSettingField<ZTNetworkSettingModel>> fields();

    QString m_MAC;
    bool m_DHCPENABLE = false;
    QString m_IP;
    QString m_IP2;
    QString m_IP3;
    QString m_SUBNETMASK;
    QString m_SUBNETMASK2;
    QString m_SUBNETMASK3;
    QString m_GATEWAY;
    QString m_GATEWAY2;
    QString m_GATEWAY3;
    QString m_DNS;
    QString m_DNS2;
    QString m_INTERNET;
    QString m_VERIFY;
};

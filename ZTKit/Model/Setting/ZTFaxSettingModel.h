#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <span>

template <class Model>
struct ZTSettingField;

// The fax settings of one telephone line of a server, as "GET_FAX_SETTING"
// reports them and "SET_FAX_SETTING" takes them back. Fields carry the names of
// their wire tags. Held in memory only: a fresh record per reply.
class ZTFaxSettingModel
{
public:
    // Bits of ECM.
    static constexpr qint64 kECMSend = 1;
    static constexpr qint64 kECMRecv = 2;
    // SEND_PRIORITY on the wire when the line does not send at all.
    static constexpr qint64 kSendPriorityDisabled = -1;
    static constexpr qint64 kSendPriorityDefault = 5;
    static constexpr qint64 kSendPriorityMax = 9;

    // A record filled from a "GET_FAX_SETTING" reply; LINE_NUM is lineNumber.
    static ZTFaxSettingModel settingWithString(const QString &reply, const QString &lineNumber);

    // The body of "SET_FAX_SETTING". A priority outside 0..9 is first reset to
    // 5 in the record itself, so the page shows what the server got.
    QString stringWithSetting();

    // Error correction switches: each touches only its own bit of ECM.
    bool ECM_SendEnabled() const { return (m_ECM & kECMSend) != 0; }
    void setECM_SendEnabled(bool on);
    bool ECM_RecvEnabled() const { return (m_ECM & kECMRecv) != 0; }
    void setECM_RecvEnabled(bool on);

    // Menus of the line-settings page.
    static const QStringList &speedList();
    QStringList sendSpeedTitleList() const;
    QStringList recvSpeedTitleList() const;
    qint64 sendSpeedTitleIndex() const { return m_MAX_SPEED; }
    void setSendSpeedTitleIndex(qint64 index) { m_MAX_SPEED = index; }
    qint64 recvSpeedTitleIndex() const;
    void setRecvSpeedTitleIndex(qint64 position);
    static const QStringList &sendPriorityTitleList();
    static const QStringList &callTransferCodeList();
    qint64 callTransferCodeIndex() const;
    void setCallTransferCodeIndex(qint64 index);

    const QString &LINE_NUM() const { return m_LINE_NUM; }
    void setLINE_NUM(const QString &value) { m_LINE_NUM = value; }
    const QString &COMPANY() const { return m_COMPANY; }
    void setCOMPANY(const QString &value) { m_COMPANY = value; }
    const QString &FAX_NUM() const { return m_FAX_NUM; }
    void setFAX_NUM(const QString &value) { m_FAX_NUM = value; }
    const QString &CSID() const { return m_CSID; }
    void setCSID(const QString &value) { m_CSID = value; }
    qint64 MAX_SPEED() const { return m_MAX_SPEED; }
    void setMAX_SPEED(qint64 value) { m_MAX_SPEED = value; }
    qint64 RECV_SPEED() const { return m_RECV_SPEED; }
    void setRECV_SPEED(qint64 value) { m_RECV_SPEED = value; }
    qint64 SUPPORT_SPEED() const { return m_SUPPORT_SPEED; }
    void setSUPPORT_SPEED(qint64 value) { m_SUPPORT_SPEED = value; }
    qint64 ECM() const { return m_ECM; }
    void setECM(qint64 value) { m_ECM = value; }
    bool DIS_SEND_VOICE() const { return m_DIS_SEND_VOICE; }
    void setDIS_SEND_VOICE(bool value) { m_DIS_SEND_VOICE = value; }
    bool DIS_WELCOME() const { return m_DIS_WELCOME; }
    void setDIS_WELCOME(bool value) { m_DIS_WELCOME = value; }
    bool DIS_LINE_SEND() const { return m_DIS_LINE_SEND; }
    void setDIS_LINE_SEND(bool value) { m_DIS_LINE_SEND = value; }
    qint64 SEND_PRIORITY() const { return m_SEND_PRIORITY; }
    void setSEND_PRIORITY(qint64 value) { m_SEND_PRIORITY = value; }
    const QString &RINGCNT() const { return m_RINGCNT; }
    void setRINGCNT(const QString &value) { m_RINGCNT = value; }
    bool DIS_BEEP() const { return m_DIS_BEEP; }
    void setDIS_BEEP(bool value) { m_DIS_BEEP = value; }
    bool RST_LINE() const { return m_RST_LINE; }
    void setRST_LINE(bool value) { m_RST_LINE = value; }
    bool DIVERR_RECV() const { return m_DIVERR_RECV; }
    void setDIVERR_RECV(bool value) { m_DIVERR_RECV = value; }
    bool AUTO_RECV() const { return m_AUTO_RECV; }
    void setAUTO_RECV(bool value) { m_AUTO_RECV = value; }
    bool MUST_DIV() const { return m_MUST_DIV; }
    void setMUST_DIV(bool value) { m_MUST_DIV = value; }
    const QString &TAG_FORMAT() const { return m_TAG_FORMAT; }
    void setTAG_FORMAT(const QString &value) { m_TAG_FORMAT = value; }
    const QString &MRECV_CODE() const { return m_MRECV_CODE; }
    void setMRECV_CODE(const QString &value) { m_MRECV_CODE = value; }
    const QString &IP_PRF() const { return m_IP_PRF; }
    void setIP_PRF(const QString &value) { m_IP_PRF = value; }
    const QString &LOCAL_CODE() const { return m_LOCAL_CODE; }
    void setLOCAL_CODE(const QString &value) { m_LOCAL_CODE = value; }
    const QString &OUT_PRF() const { return m_OUT_PRF; }
    void setOUT_PRF(const QString &value) { m_OUT_PRF = value; }
    const QString &IN_PRF() const { return m_IN_PRF; }
    void setIN_PRF(const QString &value) { m_IN_PRF = value; }

private:
    // The tags read and written alike, in the order of the command body.
    static std::span<const ZTSettingField<ZTFaxSettingModel>> fields();

    QString m_LINE_NUM;
    QString m_COMPANY;
    QString m_FAX_NUM;
    QString m_CSID;
    qint64 m_MAX_SPEED = 0;
    qint64 m_RECV_SPEED = 0;
    qint64 m_SUPPORT_SPEED = 0;
    qint64 m_ECM = 0;
    bool m_DIS_SEND_VOICE = false;
    bool m_DIS_WELCOME = false;
    bool m_DIS_LINE_SEND = false;
    qint64 m_SEND_PRIORITY = 0;
    QString m_RINGCNT;
    bool m_DIS_BEEP = false;
    bool m_RST_LINE = false;
    bool m_DIVERR_RECV = false;
    bool m_AUTO_RECV = false;
    bool m_MUST_DIV = false;
    QString m_TAG_FORMAT;
    QString m_MRECV_CODE;
    QString m_IP_PRF;
    QString m_LOCAL_CODE;
    QString m_OUT_PRF;
    QString m_IN_PRF;
};

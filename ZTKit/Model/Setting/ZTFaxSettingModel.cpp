#include "Model/Setting/ZTFaxSettingModel.h"

#include "Expand/Text/ZTTextValue.h"
#include "Model/Setting/ZTSettingBody.h"
#include "Model/Setting/ZTSettingReply.h"

namespace {

// Speed indexes the receive menu leaves out: modems do not receive at them.
constexpr qint64 kRecvSkippedSpeeds[] = {2, 4};
constexpr qint64 kSpeedCount = 14;

} // namespace

ZTFaxSettingModel ZTFaxSettingModel::settingWithString(const QString &reply, const QString &lineNumber)
{
    const ZTSettingReply tags(reply);
    ZTFaxSettingModel setting;
    setting.m_TAG_FORMAT = tags.text("TAG_FORMAT");
    setting.m_COMPANY = tags.text("COMPANY");
    setting.m_FAX_NUM = tags.text("FAX_NUM");
    setting.m_CSID = tags.text("CSID");
    setting.m_RINGCNT = tags.text("RINGCNT");
    setting.m_LOCAL_CODE = tags.text("LOCAL_CODE");
    setting.m_IP_PRF = tags.text("IP_PRF");
    setting.m_OUT_PRF = tags.text("OUT_PRF");
    setting.m_IN_PRF = tags.text("IN_PRF");
    setting.m_MRECV_CODE = tags.text("MRECV_CODE");

    setting.m_ECM = tags.integer("ECM");
    setting.m_MAX_SPEED = tags.integer("MAX_SPEED");
    setting.m_RECV_SPEED = tags.integer("RECV_SPEED");
    setting.m_SUPPORT_SPEED = tags.integer("SUPPORT_SPEED");
    setting.m_SEND_PRIORITY = tags.integer("SEND_PRIORITY");

    setting.m_AUTO_RECV = tags.flag("AUTO_RECV");
    setting.m_DIVERR_RECV = tags.flag("DIVERR_RECV");
    setting.m_DIS_SEND_VOICE = tags.flag("DIS_SEND_VOICE");
    setting.m_DIS_WELCOME = tags.flag("DIS_WELCOME");
    setting.m_RST_LINE = tags.flag("RST_LINE");
    setting.m_DIS_BEEP = tags.flag("DIS_BEEP");
    setting.m_MUST_DIV = tags.flag("MUST_DIV");

    setting.m_DIS_LINE_SEND = setting.m_SEND_PRIORITY == kSendPriorityDisabled;
    setting.m_LINE_NUM = lineNumber;
    return setting;
}

QString ZTFaxSettingModel::stringWithSetting()
{
    if (!m_DIS_LINE_SEND && (m_SEND_PRIORITY < 0 || m_SEND_PRIORITY > kSendPriorityMax))
        m_SEND_PRIORITY = kSendPriorityDefault;

    ZTSettingBody body(QStringLiteral("SET_FAX_SETTING"));
    body.setText("TAG_FORMAT", m_TAG_FORMAT);
    body.setText("COMPANY", m_COMPANY);
    body.setText("FAX_NUM", m_FAX_NUM);
    body.setText("CSID", m_CSID);
    body.setInteger("ECM", m_ECM);
    body.setInteger("MAX_SPEED", m_MAX_SPEED);
    body.setInteger("RECV_SPEED", m_RECV_SPEED);
    body.setText("RINGCNT", m_RINGCNT);
    body.setText("LOCAL_CODE", m_LOCAL_CODE);
    body.setText("IP_PRF", m_IP_PRF);
    body.setText("OUT_PRF", m_OUT_PRF);
    body.setText("IN_PRF", m_IN_PRF);
    body.setText("AUTO_RECV", ZTStringFromBool(m_AUTO_RECV));
    body.setText("MUST_DIV", ZTStringFromBool(m_MUST_DIV));
    body.setText("DIS_BEEP", ZTStringFromBool(m_DIS_BEEP));
    body.setText("RST_LINE", ZTStringFromBool(m_RST_LINE));
    body.setText("DIVERR_RECV", ZTStringFromBool(m_DIVERR_RECV));
    body.setText("DIS_SEND_VOICE", ZTStringFromBool(m_DIS_SEND_VOICE));
    body.setText("DIS_WELCOME", ZTStringFromBool(m_DIS_WELCOME));
    body.setInteger("SEND_PRIORITY", m_DIS_LINE_SEND ? kSendPriorityDisabled : m_SEND_PRIORITY);
    body.setText("MRECV_CODE", m_MRECV_CODE);
    body.setText("LINE_NUM", m_LINE_NUM);
    return body.string();
}

void ZTFaxSettingModel::setECM_SendEnabled(bool on)
{
    m_ECM = on ? (m_ECM | kECMSend) : (m_ECM & ~kECMSend);
}

void ZTFaxSettingModel::setECM_RecvEnabled(bool on)
{
    m_ECM = on ? (m_ECM | kECMRecv) : (m_ECM & ~kECMRecv);
}

const QStringList &ZTFaxSettingModel::speedList()
{
    static const QStringList list = {
        QStringLiteral("2400 bps"),  QStringLiteral("4800 bps"),  QStringLiteral("7200 bps"),
        QStringLiteral("9600 bps"),  QStringLiteral("12000 bps"), QStringLiteral("14400 bps"),
        QStringLiteral("16800 bps"), QStringLiteral("19200 bps"), QStringLiteral("21600 bps"),
        QStringLiteral("24000 bps"), QStringLiteral("26400 bps"), QStringLiteral("28800 bps"),
        QStringLiteral("31200 bps"), QStringLiteral("33600 bps"),
    };
    return list;
}

QStringList ZTFaxSettingModel::sendSpeedTitleList() const
{
    if (m_SUPPORT_SPEED < 0)
        return {};
    return speedList().mid(0, qMin(m_SUPPORT_SPEED, kSpeedCount - 1) + 1);
}

QStringList ZTFaxSettingModel::recvSpeedTitleList() const
{
    QStringList list = sendSpeedTitleList();
    // Remove from the back so the earlier index stays valid.
    for (auto it = std::rbegin(kRecvSkippedSpeeds); it != std::rend(kRecvSkippedSpeeds); ++it) {
        if (*it < list.size())
            list.removeAt(*it);
    }
    return list;
}

qint64 ZTFaxSettingModel::recvSpeedTitleIndex() const
{
    if (m_RECV_SPEED < 0)
        return 0;
    // Speeds 2 and 4 have no entry; show them at the entry below.
    static constexpr qint64 positions[] = {0, 1, 0, 2, 3, 3};
    if (m_RECV_SPEED < qint64(std::size(positions)))
        return positions[m_RECV_SPEED];
    return m_RECV_SPEED - 2;
}

void ZTFaxSettingModel::setRecvSpeedTitleIndex(qint64 position)
{
    static constexpr qint64 speeds[] = {0, 1, 3, 5};
    if (position < 0)
        position = 0;
    m_RECV_SPEED = position < qint64(std::size(speeds)) ? speeds[position] : position + 2;
}

const QStringList &ZTFaxSettingModel::sendPriorityTitleList()
{
    static const QStringList list = [] {
        QStringList titles;
        for (qint64 priority = 0; priority <= kSendPriorityMax; ++priority)
            titles << QString::number(priority);
        return titles;
    }();
    return list;
}

const QStringList &ZTFaxSettingModel::callTransferCodeList()
{
    static const QStringList list = {
        QStringLiteral("*"), QStringLiteral("#"), QStringLiteral("**"),
        QStringLiteral("##"), QStringLiteral("*#"), QStringLiteral("#*"),
    };
    return list;
}

qint64 ZTFaxSettingModel::callTransferCodeIndex() const
{
    return qMax<qint64>(callTransferCodeList().indexOf(m_MRECV_CODE), 0);
}

void ZTFaxSettingModel::setCallTransferCodeIndex(qint64 index)
{
    const QStringList &codes = callTransferCodeList();
    m_MRECV_CODE = (index >= 0 && index < codes.size()) ? codes.at(index) : codes.first();
}

/*
 * Moves one line's fax settings between the server's tagged text and the line-settings page. A
 * shared field table reads and writes most tags. SUPPORT_SPEED is only read, LINE_NUM comes from
 * the caller, and the send-disabled flag is derived from SEND_PRIORITY and folded back into it on
 * writing. The menu helpers turn wire values into menu positions and back; the receive speed menu
 * is the send menu with two speeds cut out.
 */
#include "Model/Setting/ZTFaxSettingModel.h"

#include "Model/Setting/ZTSettingField.h"

namespace {

// Speed indexes the receive menu leaves out: modems do not receive at them.
constexpr qint64 kRecvSkippedSpeeds[] = {2, 4};
constexpr qint64 kSpeedCount = 14;

} // namespace

ZTFaxSettingModel ZTFaxSettingModel::settingWithString(const QString &reply, const QString &lineNumber)
{
    const ZTSettingReply tags(reply);
    ZTFaxSettingModel setting;
    readFields(setting, tags, fields());
    // It is kept out of the table, so it is never written back in SET_FAX_SETTING.
    setting.m_SUPPORT_SPEED = tags.integer("SUPPORT_SPEED"); // read only
    // The line number is the one asked for, whatever the reply says.
    setting.m_LINE_NUM = lineNumber;
    // A priority of -1 is the only way the reply marks a line that does not send.
    setting.m_DIS_LINE_SEND = setting.m_SEND_PRIORITY == kSendPriorityDisabled;
    return setting;
}

QString ZTFaxSettingModel::stringWithSetting()
{
    // This runs before the copy, so the reset value is both stored and sent; a disabled line keeps
    // whatever priority it holds.
    if (!m_DIS_LINE_SEND && (m_SEND_PRIORITY < 0 || m_SEND_PRIORITY > kSendPriorityMax))
        m_SEND_PRIORITY = kSendPriorityDefault;

    // A line that does not send says so with its priority; the record keeps
    // the one chosen, for when sending is turned on again.
    ZTFaxSettingModel sent = *this;
    if (m_DIS_LINE_SEND)
        sent.m_SEND_PRIORITY = kSendPriorityDisabled;
    ZTSettingBody body(QStringLiteral("SET_FAX_SETTING"));
    writeFields(sent, body, fields());
    return body.string();
}

std::span<const ZTSettingField<ZTFaxSettingModel>> ZTFaxSettingModel::fields()
{
    using M = ZTFaxSettingModel;
    static const ZTSettingField<M> table[] = {
        {"TAG_FORMAT", &M::m_TAG_FORMAT},
        {"COMPANY", &M::m_COMPANY},
        {"FAX_NUM", &M::m_FAX_NUM},
        {"CSID", &M::m_CSID},
        {"ECM", &M::m_ECM},
        {"MAX_SPEED", &M::m_MAX_SPEED},
        {"RECV_SPEED", &M::m_RECV_SPEED},
        {"RINGCNT", &M::m_RINGCNT},
        {"LOCAL_CODE", &M::m_LOCAL_CODE},
        {"IP_PRF", &M::m_IP_PRF},
        {"OUT_PRF", &M::m_OUT_PRF},
        {"IN_PRF", &M::m_IN_PRF},
        {"AUTO_RECV", &M::m_AUTO_RECV},
        {"MUST_DIV", &M::m_MUST_DIV},
        {"DIS_BEEP", &M::m_DIS_BEEP},
        {"RST_LINE", &M::m_RST_LINE},
        {"DIVERR_RECV", &M::m_DIVERR_RECV},
        {"DIS_SEND_VOICE", &M::m_DIS_SEND_VOICE},
        {"DIS_WELCOME", &M::m_DIS_WELCOME},
        {"SEND_PRIORITY", &M::m_SEND_PRIORITY},
        {"MRECV_CODE", &M::m_MRECV_CODE},
        {"LINE_NUM", &M::m_LINE_NUM},
    };
    return table;
}

void ZTFaxSettingModel::setECM_SendEnabled(bool on)
{
    // Sets or clears kECMSend only, leaving kECMRecv as it is.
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
    // The supported speed is the highest index, capped at 13: SUPPORT_SPEED 5 gives the six
    // entries 2400 to 14400 bps, and 20 gives all fourteen.
    return speedList().mid(0, qMin(m_SUPPORT_SPEED, kSpeedCount - 1) + 1);
}

QStringList ZTFaxSettingModel::recvSpeedTitleList() const
{
    QStringList list = sendSpeedTitleList();
    // Remove from the back so the earlier index stays valid.
    for (auto it = std::rbegin(kRecvSkippedSpeeds); it != std::rend(kRecvSkippedSpeeds); ++it) {
        // Index 4 goes first, then index 2; a short list loses only the entries it has. From six
        // entries this leaves 2400, 4800, 9600 and 14400 bps.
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
    // From speed 6 on, the two removed entries shift each position down by two, so speed 7 (19200
    // bps) is entry 5.
    return m_RECV_SPEED - 2;
}

void ZTFaxSettingModel::setRecvSpeedTitleIndex(qint64 position)
{
    static constexpr qint64 speeds[] = {0, 1, 3, 5};
    if (position < 0)
        position = 0;
    // The reverse mapping for the menu's entries: positions 0 to 3 are speeds 0, 1, 3 and 5, and
    // later positions add two back, so position 5 is speed 7.
    m_RECV_SPEED = position < qint64(std::size(speeds)) ? speeds[position] : position + 2;
}

const QStringList &ZTFaxSettingModel::sendPriorityTitleList()
{
    static const QStringList list = [] {
        QStringList titles;
        // Ten titles "0" to "9", so a title's index equals its priority.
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
    // indexOf gives -1 for a code not in the list, an empty one included, which then shows as the
    // first entry "*".
    return qMax<qint64>(callTransferCodeList().indexOf(m_MRECV_CODE), 0);
}

void ZTFaxSettingModel::setCallTransferCodeIndex(qint64 index)
{
    const QStringList &codes = callTransferCodeList();
    // An out-of-range index stores the first code rather than keeping the old one.
    m_MRECV_CODE = (index >= 0 && index < codes.size()) ? codes.at(index) : codes.first();
}

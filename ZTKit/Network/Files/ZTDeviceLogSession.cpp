/*
 * Downloads the server's daily log files for a range of days and returns them joined into one byte
 * array. dateListFromDate turns the range into day names, oldest first. After login,
 * downloadLogFile asks for the first remaining day. The length reply and each data block advance
 * shared cumulative counters, and dropCurrentDay moves on to the next day. Every login rebuilds
 * the list, buffer and counters from m_requestedDays. Once the list is empty, the success callback
 * receives all bytes and the session closes.
 */
#include "Network/Files/ZTDeviceLogSession.h"

#include "Expand/Data/ZTData.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Files/ZTFileTransfer.h"

#include <algorithm>

namespace {

QString deviceLogSessionDayText(const QDateTime &date)
{
    // The same text names the log file and detects the earliest day.
    return ZTPOSIXDateFormatterWithFormat(QStringLiteral("yyyy-MM-dd"))->stringFromDate(date);
}

} // namespace

QStringList ZTDeviceLogSession::dateListFromDate(const QDateTime &fromDate, const QDateTime &toDate)
{
    // With one date missing, the other gives a single day; with both missing, the list is empty.
    if (!fromDate.isValid() || !toDate.isValid()) {
        const QDateTime day = fromDate.isValid() ? fromDate : toDate;
        return day.isValid() ? QStringList{deviceLogSessionDayText(day)} : QStringList();
    }
    // The dates may arrive in either order.
    const QDateTime last = std::max(fromDate, toDate);
    const QString firstText = deviceLogSessionDayText(std::min(fromDate, toDate));
    QStringList days;
    // Walks back from the later day, prepending, so the list ends oldest first. It stops at the
    // earlier day's text or after kMaxDays days, so a longer range keeps only its latest kMaxDays
    // days. Because day texts are compared, the time of day does not matter.
    for (int offset = 0; offset < kMaxDays; ++offset) {
        const QString text = deviceLogSessionDayText(last.addDays(-offset));
        days.prepend(text);
        if (text == firstText)
            break;
    }
    return days;
}

ZTDeviceLogSession *ZTDeviceLogSession::downloadWithFromDate(const QDateTime &fromDate, const QDateTime &toDate,
                                                             const ZTDeviceEndpoint &device, LogProgressBlock progress,
                                                             DownloadBlock success, FailureBlock failure)
{
    // Without a success callback, nothing starts and no failure is reported.
    if (!success)
        return nullptr;
    if (!fromDate.isValid() && !toDate.isValid()) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTDeviceLogSession>(device.deviceID);
    session->m_requestedDays = dateListFromDate(fromDate, toDate);
    // Fixed here and never shrunk; progress and the one-day failure rule rely on it.
    session->m_dataListCount = session->m_requestedDays.size();
    session->m_progress = std::move(progress);
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->loginDevice(device, kCommandPort);
    return session;
}

void ZTDeviceLogSession::loginDeviceSuccessWithStatus(int)
{
    // A new login after a lost connection fetches the whole range again.
    m_dateList = m_requestedDays;
    m_data.clear();
    m_beforeDataLength = 0;
    m_dataLength = 0;
    downloadLogFile();
}

void ZTDeviceLogSession::socketDidReadData(const QByteArray &data, long tag)
{
    ZTDeviceLoginSession::socketDidReadData(data, tag);
    if (tag == kDownloadLengthTag)
        getDownloadDataLengthWithData(data);
    else if (tag == kDownloadDataTag)
        downloadedSubData(data);
}

void ZTDeviceLogSession::downloadLogFile()
{
    if (m_dateList.isEmpty()) {
        const DownloadBlock success = std::exchange(m_success, nullptr);
        setFailureBlock(nullptr);
        if (success)
            success(m_data);
        close();
        return;
    }
    // The server's log folder path holds one backslash.
    writeString(QStringLiteral("<ACTION>DOWN_FILE</ACTION><FILE>$STG_DIR$log\\%1.log</FILE><BUFSIZE>%2</BUFSIZE>")
                    .arg(m_dateList.first())
                    .arg(ZTFileTransfer::kBlockSize),
                kDownloadLengthTag);
    readDataWithTag(kDownloadLengthTag);
}

void ZTDeviceLogSession::getDownloadDataLengthWithData(const QByteArray &data)
{
    const QByteArray reply = checkStringData(data, kDownloadLengthTag);
    if (reply.isEmpty())
        return;
    const QString answer = ZTData::utf16LittleEndianString(reply);
    const std::optional<qint64> length = ZTFileTransfer::acceptedFileLength(answer);
    // A missing length, or one pushing the joined data past kMaxFileLength, drops the day. Only a
    // one-day request fails for it; a longer range just skips that day.
    if (!length || m_dataLength + *length > ZTFileTransfer::kMaxFileLength) {
        dropCurrentDay();
        if (m_dataListCount == 1) {
            m_success = nullptr;
            performFailureBlockWithError(ZTFileTransfer::errorText(answer));
            close();
            return;
        }
        downloadLogFile();
        return;
    }
    // A day with an empty log is skipped without asking for data.
    if (*length < 1) {
        dropCurrentDay();
        downloadLogFile();
        return;
    }
    // Cumulative counters: with 800 bytes from earlier days and a 500-byte day, m_beforeDataLength
    // becomes 800 and m_dataLength becomes 1300.
    m_beforeDataLength = m_dataLength;
    m_dataLength += *length;
    sendReturn();
}

void ZTDeviceLogSession::downloadedSubData(const QByteArray &data)
{
    m_data.append(data);
    // Compared with the cumulative length, since m_data holds every day fetched so far.
    if (m_data.size() < m_dataLength) {
        reportProgress();
        sendReturn();
        return;
    }
    // Bytes beyond the announced length belong to the day: keep the count in step.
    m_dataLength = m_data.size();
    dropCurrentDay();
    downloadLogFile();
}

void ZTDeviceLogSession::sendReturn()
{
    writeData(ZTFileTransfer::returnMessage(), kDownloadDataTag);
    readDataWithTag(kDownloadDataTag);
}

void ZTDeviceLogSession::dropCurrentDay()
{
    if (!m_dateList.isEmpty())
        m_dateList.removeFirst();
    // Skipped days count as done too, so a range always ends at 100.
    reportProgress();
}

void ZTDeviceLogSession::reportProgress()
{
    // No callback or no days means no report, which also keeps the day-count division off zero.
    if (!m_progress || m_dataListCount <= 0)
        return;
    // With four days, one done and 500 of the current 1000 bytes in, current is 0.125. (0.125 +
    // 0.25) × 100 gives 37 percent.
    const float share = 1.0f / float(m_dataListCount);
    const qint64 dayLength = m_dataLength - m_beforeDataLength;
    // The finished day counts among the days done, not again as the current one.
    const float current = dayLength > 0 && m_data.size() < m_dataLength
        ? float(m_data.size() - m_beforeDataLength) / float(dayLength) * share
        : 0.0f;
    // Counted from the list, so the day being fetched is not yet among those done.
    const qint64 daysDone = m_dataListCount - m_dateList.size();
    const int percent = std::clamp(int((current + share * float(daysDone)) * 100.0f), 0, 100);
    m_progress(daysDone, m_dataListCount, percent);
}

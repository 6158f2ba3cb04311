/*
 * Walks a server's fax history backwards in day windows, from the end date towards
 * m_beginDateLimit. queryDevice sets the first window and the filters, then logs in. Each login
 * success sends a "query history" command for the current window. A reply with items either
 * narrows a crowded window and asks again, or adds its count to m_amount and fetches the items. An
 * empty reply moves the window earlier and widens it. The walk calls finish once the window
 * reaches the limit or more matching faxes than m_countDesired have been gathered.
 */
#include "Network/Fax/ZTQueryFaxHistorySession.h"

#include "Expand/Date/ZTDate.h"
#include "Expand/Language/ZTDateFormatter.h"
#include "Expand/Language/ZTDateFormatters.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTSessionStatus.h"
#include "Model/Fax/ZTFaxModel.h"

namespace {

// A reply of at least this many faxes counts as crowded and may narrow the window before fetching.
constexpr qint64 kCrowdedWindow = 60;
// The target number of faxes per window, used as the divisor when narrowing a crowded window.
constexpr qint64 kFaxesPerWindow = 30;
// Days added to the window for each empty window in the current run of empty replies.
constexpr qint64 kEmptyWindowGrowth = 30;

QDateTime dayStart(const QDateTime &date)
{
    // A window's first second is 00:00:01, so a window that follows can end at 23:59:59 of the day
    // before without overlapping.
    return ZTDate::dateByResetHour(date, 0, 0, 1);
}

QDateTime dayEnd(const QDateTime &date)
{
    return ZTDate::dateByResetHour(date, 23, 59, 59);
}

} // namespace

ZTQueryFaxHistorySession *ZTQueryFaxHistorySession::queryDevice(
    const std::shared_ptr<ZTDeviceModel> &device, const QString &user, const QDateTime &beginDate,
    const QDateTime &endDate, const QString &faxNumber, bool receive, bool send, qint64 countDesired,
    HistorySuccessBlock success, FailureBlock failure)
{
    // Without both callbacks nothing could be reported, so no session is made and neither callback
    // runs.
    if (!success || !failure)
        return nullptr;
    if (!device) {
        performFailureBlock(failure, ZTSessionStatus::CommandFailed);
        return nullptr;
    }
    auto *session = sessionWithDeviceID<ZTQueryFaxHistorySession>(device->hexID());
    // A countDesired of 0 picks the default: 1 when a fax number is given, otherwise
    // kDefaultCountDesired (30).
    session->m_countDesired = countDesired != 0 ? countDesired : (faxNumber.isEmpty() ? kDefaultCountDesired : 1);
    session->m_success = std::move(success);
    session->setFailureBlock(std::move(failure));
    session->m_faxNumber = faxNumber;
    // Seconds since the epoch, with the milliseconds kept as the fraction.
    session->m_startQueryTimestamp = QDateTime::currentMSecsSinceEpoch() / 1000.0;

    QDateTime begin = beginDate;
    QDateTime end = endDate;
    // Reversed dates are swapped so the walk still runs from the later date back to the earlier
    // one.
    if (begin.isValid() && end.isValid() && begin > end)
        std::swap(begin, end);
    // Without a begin date the walk may go back as far as 2000-01-01 00:00:01.
    session->m_beginDateLimit = begin.isValid() ? dayStart(begin) : ZTDate::dateWithYear(2000, 1, 1, 0, 0, 1);
    if (end.isValid()) {
        session->m_endDate = dayEnd(end);
        // With an end date but no begin date, the first window spans kMaxDayIncrement (365) days
        // before the end's 23:59:59. With a begin date it covers the whole range at once, and
        // validateDate then marks it as the last window.
        session->m_beginDate = begin.isValid() ? session->m_beginDateLimit
                                               : ZTDate::dateByAddingYear(session->m_endDate, 0, 0, -int(kMaxDayIncrement));
    } else {
        // Without an end date the first window is open-ended into the future. It starts at the
        // begin date, or at the start of today.
        session->m_endDate = ZTDate::dateWithYear(2999, 1, 1, 23, 59, 59);
        session->m_beginDate = begin.isValid() ? session->m_beginDateLimit : dayStart(QDateTime::currentDateTime());
    }
    session->m_dayIncrement = kMaxDayIncrement;
    // Both flags true or both false give "recvsend". Otherwise the one flag that is set picks the
    // type.
    session->m_queryType = receive == send ? QStringLiteral("recvsend")
                                           : (receive ? QStringLiteral("recv") : QStringLiteral("send"));
    // A null user is turned into an empty string, so QY_USER is always filled in.
    session->m_user = user.isNull() ? QString(QLatin1String("")) : user;
    session->loginDevice(device, kCommandPort);
    return session;
}

QString ZTQueryFaxHistorySession::windowText(const QDateTime &date)
{
    // Wire texts are always Gregorian with Western digits, whatever the user's locale.
    return ZTGMTDateFormatterWithFormat(QStringLiteral("yyyy-M-d HH:mm:ss"))->stringFromDate(date);
}

void ZTQueryFaxHistorySession::loginDeviceSuccessWithStatus(int)
{
    // A fetch was underway when this login came. The list and the counters are restored to what
    // they were before that window, so fetching the window again does not add its faxes twice.
    if (m_fetching) {
        m_faxList = m_fetching->faxList;
        m_amount = m_fetching->amount;
        m_validItemCount = m_fetching->validItemCount;
        m_fetching.reset();
    }
    m_dataBuffer.clear();
    sendCommand();
}

void ZTQueryFaxHistorySession::validateDate()
{
    // A begin date earlier than the limit is clamped to the limit. Reaching the limit makes this
    // window the last one, and queryFaxItemContinue then calls finish instead of moving further
    // back.
    if (m_beginDate < m_beginDateLimit)
        m_beginDate = m_beginDateLimit;
    m_isLastQuery = m_beginDate <= m_beginDateLimit;
}

void ZTQueryFaxHistorySession::sendCommand()
{
    validateDate();
    sendStatusCommand(commandText(QStringLiteral("query history"),
                                  {{QStringLiteral("QY_USER"), m_user},
                                   {QStringLiteral("QY_DTBGN"), windowText(m_beginDate)},
                                   {QStringLiteral("QY_DTEND"), windowText(m_endDate)},
                                   {QStringLiteral("QY_TYPE"), m_queryType}}));
}

void ZTQueryFaxHistorySession::didReceiveStatusReply(const QString &reply)
{
    // A reply with at least one item ends the run of empty windows. A reply that is neither items
    // nor a refusal counts as one more empty window. A refusal clears m_success first, so only the
    // failure callback can still report.
    const StatusReply status = parseStatusReply(reply);
    if (status.kind == StatusReply::Items && status.amount >= 1) {
        m_faxItemNotFoundCount = 0;
        queriedFaxItemAmount(status.amount);
    } else if (status.kind != StatusReply::Refused) {
        ++m_faxItemNotFoundCount;
        queryFaxItemContinue();
    } else {
        m_success = nullptr;
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
    }
}

void ZTQueryFaxHistorySession::queriedFaxItemAmount(qint64 amount)
{
    // Worked example: a reply of 120 faxes with a 365-day window gives 365 / (120 / 30) = 91 days.
    // The window is re-asked from the day 91 days before its end. Since amount is at least 60, the
    // divisor is at least 2. If the result is under 2 days, for example 60 faxes in a 3-day window
    // (3 / 2 = 1), the window is fetched as it is.
    if (amount >= kCrowdedWindow && m_dayIncrement >= 2) {
        const qint64 days = m_dayIncrement / (amount / kFaxesPerWindow);
        if (days >= 2) {
            // Too many faxes for one window: ask for a narrower one before fetching any.
            m_beginDate = dayStart(ZTDate::dateByAddingYear(m_endDate, 0, 0, -int(days)));
            m_dayIncrement = days;
            sendCommand();
            return;
        }
    }
    if (!canFetch(amount)) {
        m_success = nullptr;
        performFailureBlock(ZTSessionStatus::CommandFailed);
        close();
        return;
    }
    // Snapshot taken before m_amount grows, so a new login can restart this window cleanly.
    m_fetching = WindowStart{m_faxList, m_amount, m_validItemCount};
    // m_amount is the running total of faxes expected across all windows so far, and the fetch
    // loop compares the list size against it.
    m_amount += amount;
    sendReturn();
}

void ZTQueryFaxHistorySession::didReceiveItemData(const QByteArray &data)
{
    m_dataBuffer.append(data);
    for (const QByteArray &item : takeWholeItems(m_dataBuffer)) {
        // Items beyond the announced total are not parsed.
        if (m_faxList.size() < m_amount)
            parseItemData(item);
    }
    // Fewer faxes than announced so far: another return asks the server for more.
    if (m_faxList.size() < m_amount) {
        sendReturn();
        return;
    }
    m_fetching.reset();
    m_dataBuffer.clear();
    // The test is strictly greater than. With countDesired 30, the walk stops only after a window
    // that brings the matching count to 31 or more.
    if (m_validItemCount > m_countDesired)
        finish();
    else
        queryFaxItemContinue();
}

void ZTQueryFaxHistorySession::parseItemData(const QByteArray &item)
{
    const ZTFaxModelPtr fax = ZTFaxModel::initWithFaxItem(item);
    // Data that does not make a fax model is dropped without counting.
    if (!fax)
        return;
    // Every parsed fax goes into the list, but only faxes whose number contains m_faxNumber count
    // towards m_countDesired. An empty filter counts every fax.
    if (m_faxNumber.isEmpty() || fax->getFaxNumber().contains(m_faxNumber))
        ++m_validItemCount;
    // Newest first; among equal times the later arrival goes first.
    qsizetype index = m_faxList.size() - 1;
    // Worked example: times [9,7,7,3] and a new 7. The scan steps back past 3, 7 and 7 and stops
    // at 9, so the new fax is inserted at index 1, giving [9,7new,7,7,3].
    while (index >= 0 && m_faxList.at(index)->dateTime() <= fax->dateTime())
        --index;
    m_faxList.insert(index + 1, fax);
}

void ZTQueryFaxHistorySession::queryFaxItemContinue()
{
    // The window just read reached the limit, so finish reports noMoreData as true.
    if (m_isLastQuery) {
        finish();
        return;
    }
    // The widening grows with the length of the run of empty windows and is capped at 365 days.
    // For example, 91 days becomes 121 after one empty window, then 181 after a second. After a
    // window with items the run is 0, so the width stays the same.
    if (m_dayIncrement < kMaxDayIncrement)
        m_dayIncrement = std::min(kMaxDayIncrement, m_dayIncrement + kEmptyWindowGrowth * m_faxItemNotFoundCount);
    // When the current begin is at 00:00:01, the next window ends at 23:59:59 on the day before.
    m_endDate = m_beginDate.addSecs(-2);
    // The new begin may fall before the limit, and validateDate clamps it when the command is
    // sent.
    m_beginDate = ZTDate::dateByAddingYear(m_beginDate, 0, 0, -int(m_dayIncrement));
    sendCommand();
}

void ZTQueryFaxHistorySession::finish()
{
    // Both callbacks are detached and the results copied before close(), and success runs last,
    // from these copies rather than the members.
    const HistorySuccessBlock success = std::exchange(m_success, nullptr);
    setFailureBlock(nullptr);
    const FaxList faxes = m_faxList;
    const bool noMoreData = m_isLastQuery;
    close();
    if (success)
        success(faxes, noMoreData);
}

/*
 * Finds the next local moment that matches a KKDateComponents pattern. It walks days forward from
 * the start and, on each matching day, tries the candidate hours, minutes and seconds in ascending
 * order. candidates turns each time component into its allowed values, and the first valid
 * candidate strictly after the start is the answer.
 */
#include "Notification/KKDateComponents.h"

#include <QTimeZone>
#include <vector>

namespace {

// Years searched ahead: enough for 29 February to come round.
constexpr int kSearchYears = 9;

// A set value outside [first, last] gives no candidates, so a pattern with hour 25 never matches.
// A free unit that counts as 0 gives only first.
std::vector<int> candidates(const std::optional<int> &set, bool zeroWhenFree, int first, int last)
{
    if (set)
        return (*set >= first && *set <= last) ? std::vector<int>{*set} : std::vector<int>{};
    if (zeroWhenFree)
        return {first};
    std::vector<int> all;
    for (int value = first; value <= last; ++value)
        all.push_back(value);
    return all;
}

} // namespace

KKDateComponents KKDateComponents::fromDateTime(const QDateTime &dateTime)
{
    KKDateComponents c;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    c.year = date.year();
    c.month = date.month();
    c.day = date.day();
    c.hour = time.hour();
    c.minute = time.minute();
    c.second = time.second();
    return c;
}

std::optional<QDateTime> KKDateComponents::nextDateAfter(const QDateTime &after) const
{
    if (isEmpty())
        return std::nullopt;
    const QDateTime start = after.toLocalTime();
    // Units below the smallest one set are 0, not free.
    const bool secondFixed = !second && (minute || hour || day || month || year);
    const bool minuteFixed = !minute && (hour || day || month || year);
    const bool hourFixed = !hour && (day || month || year);
    const std::vector<int> hours = candidates(hour, hourFixed, 0, 23);
    const std::vector<int> minutes = candidates(minute, minuteFixed, 0, 59);
    const std::vector<int> seconds = candidates(second, secondFixed, 0, 59);
    if (hours.empty() || minutes.empty() || seconds.empty())
        return std::nullopt;

    const QDate firstDay = start.date();
    // The walk covers kSearchYears from the start, stretched to the end of a set year that lies
    // further out.
    QDate lastDay = firstDay.addYears(kSearchYears);
    if (year && QDate(*year, 12, 31) > lastDay)
        lastDay = QDate(*year, 12, 31);
    for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
        if (year && day.year() != *year) {
            if (day.year() > *year)
                return std::nullopt;
            // Before the set year, the walk jumps to the day before its 1 January so that the next
            // step lands on it; once past that year nothing can match.
            day = QDate(*year, 1, 1).addDays(-1);
            continue;
        }
        if ((month && day.month() != *month) || (this->day && day.day() != *this->day))
            continue;
        for (int h : hours) {
            for (int m : minutes) {
                for (int s : seconds) {
                    const QDateTime candidate(day, QTime(h, m, s), Qt::LocalTime);
                    // A time skipped by a clock change does not exist that day.
                    if (!candidate.isValid() || candidate.time() != QTime(h, m, s))
                        continue;
                    if (candidate > start)
                        return candidate;
                }
            }
        }
    }
    return std::nullopt;
}

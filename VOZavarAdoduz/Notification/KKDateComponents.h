#pragma once

#include <QDateTime>
#include <optional>

// A calendar pattern in local time: the components that are set must match,
// the larger ones that are not set are free, and the smaller ones that are
// not set count as 0 (so {minute 30} is hh:30:00 of every hour).
struct KKDateComponents
{
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;

    bool isEmpty() const { return !year && !month && !day && !hour && !minute && !second; }

    // The components of a moment, down to the second.
    static KKDateComponents fromDateTime(const QDateTime &dateTime);

    // The first moment after `after` that matches; none when no moment ever
    // will (a year gone by, 31 February) or for an empty pattern.
    std::optional<QDateTime> nextDateAfter(const QDateTime &after) const;
};

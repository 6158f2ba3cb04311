#pragma once

#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>

// Texts of the fax lists that come from servers and fax machines.
namespace MVFaxListText {

// The widths two texts on one line get in `room`: both whole when they fit;
// otherwise the shorter stays whole when it needs no more than half and the
// longer takes the rest, or each gets half.
inline std::pair<int, int> sharedWidths(int first, int second, int room)
{
    room = std::max(0, room);
    if (first + second <= room)
        return {first, second};
    const int half = room / 2;
    if (first <= half)
        return {first, room - first};
    if (second <= half)
        return {room - second, second};
    return {half, room - half};
}

// The width of a row's text column beside its page thumbnails: `narrow` in a
// narrow row, two fifths of the room in a wider one, never more than `wide`.
inline int textColumnWidth(int room, int narrow, int wide)
{
    return std::clamp(room * 2 / 5, narrow, wide);
}

} // namespace MVFaxListText

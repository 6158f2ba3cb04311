#pragma once

#include <QList>

// Which columns of a server's fax table show, and how wide, in the room the
// table has. The columns a user reads always show at a width that reads
// whole; a technical identifier (server, task, file) shows only where the
// others leave room for it, unless the user chose to show or hide it. What
// does not fit scrolls sideways; room to spare goes to the last column.
class ZTDeviceFaxColumnPlan
{
public:
    enum class Choice { Automatic, Shown, Hidden };
    struct Need
    {
        int readable = 0;        // the width its title and texts read whole at
        bool technical = false;  // an identifier few users read
        Choice choice = Choice::Automatic;
    };

    // The width of each column in order, 0 for a hidden one; a room of 0 or
    // less (not laid out yet) shows every automatic column.
    static QList<int> widths(const QList<Need> &needs, int room);
};

/*
 * Shares the table's width among its columns in three passes. Readable or shown columns take their
 * width first, then automatic identifiers take theirs in order wherever they still fit; hidden
 * columns stay at 0. Any spare width goes to the last column that has a width.
 */
#include "Device/ZTDeviceFaxColumnPlan.h"

QList<int> ZTDeviceFaxColumnPlan::widths(const QList<Need> &needs, int room)
{
    QList<int> widths(needs.size(), 0);
    int used = 0;
    // First what the user reads (or chose), then the identifiers in order
    // while they fit.
    for (qsizetype i = 0; i < needs.size(); ++i) {
        const Need &need = needs.at(i);
        if (need.choice == Choice::Shown || (need.choice == Choice::Automatic && !need.technical)) {
            widths[i] = need.readable;
            used += need.readable;
        }
    }
    for (qsizetype i = 0; i < needs.size(); ++i) {
        const Need &need = needs.at(i);
        if (need.choice != Choice::Automatic || !need.technical)
            continue;
        // A misfit does not end the pass, so a narrower identifier later may still fit. With room
        // 200, a readable 100 and identifiers of 80 and 60, the 80 fits, the 60 gets 0, and the
        // spare 20 widens the 80 to 100.
        if (room <= 0 || used + need.readable <= room) {
            widths[i] = need.readable;
            used += need.readable;
        }
    }
    if (room > used) {
        for (qsizetype i = widths.size() - 1; i >= 0; --i) {
            if (widths.at(i) > 0) {
                widths[i] += room - used;
                break;
            }
        }
    }
    return widths;
}

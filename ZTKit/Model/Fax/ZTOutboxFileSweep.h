#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// Removes outbox files that no fax row names. A send killed after writing
// its files and before storing its rows, or between claiming a file name and
// writing it, leaves such files behind, and nothing else ever removes them.
//
// The outbox folder is shared by every account of this data folder, so a
// file stays whenever an outbox row of any account names it; files a send of
// this run has claimed stay as well (ZTFaxFiles::removeUnclaimedOutboxFiles).
// Only files made under the present store are taken: one written before it
// was made (ZTStoreBirth) may be named by a store set aside, whose rows
// cannot be asked.
class ZTOutboxFileSweep
{
public:
    // Lists the folder on the shared queue; then, on the main thread, asks
    // the store once which of the listed files rows name, and removes the
    // others. `done` hears how many file IDs went.
    static void sweep(std::function<void(int removed)> done = {});

    // Of the listed file IDs, those no outbox row names and whose files were
    // written since the store was made; none when the store cannot be read
    // (then nothing is removed). Main thread.
    static QStringList fileIDsWithoutRow(const QStringList &listed);
};

#pragma once

#include <QString>
#include <optional>

class ZTDAO;

// When the store was made, on the clock that stamps files. A file last
// written before then was not made under this store: it belongs to a store
// set aside (its folders moved back by hand, or left behind by a set-aside
// that failed half-way) or to a store of an earlier version. Code that
// removes files because no row of this store names them leaves such a file
// alone, whatever the other store's rows say (a damaged store cannot be asked).
class ZTStoreBirth
{
public:
    static inline const QString kTableName = QStringLiteral("StoreBirth");

    // Records the birth once, on the set-up worker: the present time for a
    // new store, and likewise for a store made before births were recorded,
    // whose older files are then never taken for its own.
    static bool setUp(ZTDAO &dao);
    // Milliseconds since 1970; nullopt when the store cannot say. Main thread.
    static std::optional<qint64> read(ZTDAO &dao);
    // Whether the file at `path` was last written before `birth`; true too
    // when its time cannot be read, so that a doubt keeps the file.
    static bool predates(const QString &path, qint64 birth);
    // The present time as the file system stamps files: its coarse clock,
    // which may run a tick behind the precise one. A file written after the
    // birth is then never stamped earlier than it.
    static qint64 fileClockNow();
};

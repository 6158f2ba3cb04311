#pragma once

#include <QString>

struct sqlite3;

// Store files that are intact but cannot be used, made so that root meets them
// too: tests run as root in CI, and root ignores permission bits.

// Makes a file or folder refuse writes while it lives: the file system's
// immutable flag, which binds root as well; for another user, where the flag
// needs a privilege it lacks, the write permission bits are taken away instead.
class ZTWriteProtection
{
public:
    explicit ZTWriteProtection(const QString &path);
    ~ZTWriteProtection();
    ZTWriteProtection(const ZTWriteProtection &) = delete;
    ZTWriteProtection &operator=(const ZTWriteProtection &) = delete;

    // True only when a write to the path (or a new file in the folder) was
    // seen to fail; otherwise `failure()` says why not.
    bool isInForce() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }

private:
    bool refusesWrites() const;

    QString m_path;
    bool m_immutable = false;
    bool m_permissions = false;
    QString m_failure;
};

// Holds an exclusive lock on a store through a second SQLite connection, as
// another program would, until it is destroyed.
class ZTStoreLock
{
public:
    explicit ZTStoreLock(const QString &path);
    ~ZTStoreLock();
    ZTStoreLock(const ZTStoreLock &) = delete;
    ZTStoreLock &operator=(const ZTStoreLock &) = delete;

    bool isHeld() const { return m_held; }

private:
    sqlite3 *m_connection = nullptr;
    bool m_held = false;
};

namespace ZTUnusableStore {

// Writes a sound store with one table and one row, in the write-ahead-log mode
// the program leaves its store in, or with a rollback journal.
bool writeIntactStore(const QString &path, bool writeAheadLog = true);
// The same store in write-ahead-log mode, its "-wal" and "-shm" files left
// beside it, as a program that ended without folding them back leaves them.
bool writeIntactStoreWithItsLog(const QString &path);

} // namespace ZTUnusableStore

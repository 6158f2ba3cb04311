/*
 * Builds SQLite stores that are intact but cannot be used, plus the conditions that make them so.
 * ZTWriteProtection first tries the file system's immutable flag. If that fails and the user is
 * not root, it clears the write permission bits instead. It then confirms by probing that a write
 * really fails, and its destructor undoes only what it set. ZTStoreLock keeps a second connection
 * inside an exclusive transaction until it is destroyed. Both writeIntact functions go through
 * writeStore, which differs only in journal mode and in whether the log files are kept after
 * close.
 */
#include "support/Database/ZTUnusableStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The immutable flag on or off; false (errno set) where the file system or the
// caller's privileges do not allow it.
bool setImmutable(const QString &path, bool on)
{
    // A read-only descriptor is enough for the flag ioctls, so a folder is opened the same way as
    // a file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; every other inode flag read back is written unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // errno is saved across close because the constructor puts strerror(errno) into its failure
    // text.
    const int error = errno;
    ::close(fd);
    errno = error;
    return done;
}

bool execute(sqlite3 *connection, const char *sql)
{
    // With no callback and no error pointer, only success or failure comes back.
    return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool writeStore(const QString &path, bool writeAheadLog, bool keepLog)
{
    sqlite3 *connection = nullptr;
    bool written = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   == SQLITE_OK;
    // The && chain runs each statement only if the one before it succeeded. The journal mode is
    // set before the table exists, so the file is first written in the chosen mode.
    written = written && execute(connection, writeAheadLog ? "PRAGMA journal_mode=WAL;" : "PRAGMA journal_mode=DELETE;")
              && execute(connection, "CREATE TABLE Kept(text TEXT);")
              && execute(connection, "INSERT INTO Kept VALUES('only here');");
    if (written && keepLog) {
        // A persist value of 1 makes the close below keep the "-wal" and "-shm" files.
        int persist = 1;
        written = sqlite3_file_control(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &persist) == SQLITE_OK;
    }
    // Closing folds the log back and removes it, as the program's end does,
    // unless it is kept.
    return sqlite3_close_v2(connection) == SQLITE_OK && written;
}

} // namespace

ZTWriteProtection::ZTWriteProtection(const QString &path)
    : m_path(path)
{
    // The flag is tried first because it also refuses root, which permission bits cannot do.
    if (setImmutable(m_path, true)) {
        m_immutable = true;
    } else if (::geteuid() != 0) {
        // Root skips this branch, because clearing bits would not stop it; m_permissions then
        // stays false.
        const QFileDevice::Permissions writable =
            QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // m_permissions records whether the bits changed, so the destructor restores them only in
        // that case.
        m_permissions = QFile::setPermissions(m_path, QFile::permissions(m_path) & ~writable);
    }
    // A failure is recorded when neither mechanism took. Otherwise a real write attempt must fail
    // before isInForce can return true.
    if (!m_immutable && !m_permissions)
        m_failure = QStringLiteral("the immutable flag cannot be set on %1 (%2), and permission bits do not bind root")
                        .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    else if (!refusesWrites())
        m_failure = QStringLiteral("%1 still takes writes").arg(m_path);
}

ZTWriteProtection::~ZTWriteProtection()
{
    if (m_immutable)
        setImmutable(m_path, false);
    // Only the owner's write bit is given back, not the four bits that were removed.
    if (m_permissions)
        QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::WriteOwner);
}

bool ZTWriteProtection::refusesWrites() const
{
    // A folder is probed by creating a new file. O_EXCL keeps an existing file of that name from
    // counting as success, and a successful probe is deleted again.
    if (QFileInfo(m_path).isDir()) {
        const QString probe = QDir(m_path).filePath(QStringLiteral(".write-probe"));
        const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(QFile::encodeName(probe).constData());
        return false;
    }
    // A write-only open with no truncate flag changes nothing. It fails both under the immutable
    // flag and without write bits.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    ::close(fd);
    return false;
}

ZTStoreLock::ZTStoreLock(const QString &path)
{
    // The open has no CREATE flag, so a missing store leaves m_held false instead of creating a
    // file.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return;
    // In exclusive locking mode the lock outlives the transaction and shuts
    // out readers of a write-ahead-log store too.
    m_held = execute(m_connection, "PRAGMA locking_mode=EXCLUSIVE;") && execute(m_connection, "BEGIN EXCLUSIVE;");
}

ZTStoreLock::~ZTStoreLock()
{
    // The empty exclusive transaction is rolled back before closing, which releases the lock.
    if (m_held)
        execute(m_connection, "ROLLBACK;");
    sqlite3_close_v2(m_connection);
}

bool ZTUnusableStore::writeIntactStore(const QString &path, bool writeAheadLog)
{
    return writeStore(path, writeAheadLog, false);
}

bool ZTUnusableStore::writeIntactStoreWithItsLog(const QString &path)
{
    // Both side files are checked after the close, which confirms they persisted.
    return writeStore(path, true, true) && QFileInfo::exists(path + QStringLiteral("-wal"))
           && QFileInfo::exists(path + QStringLiteral("-shm"));
}

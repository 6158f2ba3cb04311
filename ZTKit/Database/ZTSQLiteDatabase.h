#pragma once

#include "Database/ZTSQLiteResultSet.h"

#include <QMutex>
#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
class QThread;
class ZTSQLiteStatementCache;

// One SQLite connection. Statements are plain SQL texts whose values always
// travel bound to their "?" markers; their prepared forms are kept for reuse
// while the connection is open.
//
// The connection belongs to one thread at a time: the thread that opened it,
// until handOver() releases it and takeOver() claims it on another thread.
// Used from any other thread (or while released), every call fails.
class ZTSQLiteDatabase
{
public:
    explicit ZTSQLiteDatabase(const QString &path);
    ~ZTSQLiteDatabase();
    ZTSQLiteDatabase(const ZTSQLiteDatabase &) = delete;
    ZTSQLiteDatabase &operator=(const ZTSQLiteDatabase &) = delete;

    QString databasePath() const { return m_path; }

    // Why the last open() failed, as far as the user can mend it: only a file
    // that is not a database, or a corrupt one, is damaged; one that is intact
    // but cannot be written, is locked by another program or cannot be opened
    // at all must not be taken for damaged.
    enum class OpenFailure {
        None,
        Damaged,    // not a database, or corrupt
        ReadOnly,   // the file, its log or shared memory, or its folder cannot be written
        InUse,      // locked by another connection or program
        CannotOpen, // missing permission, a folder in its place, no room, ...
    };
    // The kind of failure behind an SQLite result code (extended codes too).
    static OpenFailure openFailureOf(int resultCode);

    // Opens the file, creating it (private to the user) when missing, and
    // proves it readable and writable: a write that reaches the journal,
    // whatever the journal mode, and changes nothing. The calling thread
    // becomes the owner.
    bool open();
    OpenFailure openFailure() const { return m_openFailure; }
    bool isOpen() const { return m_connection != nullptr; }
    void close();

    bool executeUpdate(const QString &sql, const QVariantList &values = {});
    // Null on failure; the caller reads the rows and closes the set.
    std::unique_ptr<ZTSQLiteResultSet> executeQuery(const QString &sql, const QVariantList &values = {});

    bool beginTransaction();
    bool commit();
    bool rollback();
    bool isInTransaction() const;

    qint64 lastInsertRowId() const;
    int changes() const;
    QString lastErrorMessage() const;

    // The thread handover: the owner releases, another thread claims.
    void handOver();
    bool takeOver();
    bool isOwnedByCurrentThread() const;

    // Table and column names are written into statement texts as they are, so
    // only plain identifiers from the program's own code are accepted.
    static bool isValidIdentifier(const QString &name);

private:
    bool usable(const QString &sql);
    void fail(const QString &sql, const QString &message);

    bool failOpen(OpenFailure failure, const QString &message);

    const QString m_path;
    sqlite3 *m_connection = nullptr;
    OpenFailure m_openFailure = OpenFailure::None;
    std::shared_ptr<ZTSQLiteStatementCache> m_statements;
    QString m_lastError;

    mutable QMutex m_ownerMutex;
    QThread *m_owner = nullptr;
};

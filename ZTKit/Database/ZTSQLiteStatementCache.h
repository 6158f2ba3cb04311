#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <list>

struct sqlite3_stmt;

// Prepared statements of one connection kept for reuse, keyed by their text.
// Parsing and planning a statement costs far more than running it, and the
// program runs the same few texts again and again (one fax row after
// another). A statement comes out of the cache for one use and goes back
// reset, with its values cleared, so an idle statement never holds a read
// lock or a table. The least recently used text goes when the cache is full.
class ZTSQLiteStatementCache
{
public:
    explicit ZTSQLiteStatementCache(int capacity = 64);
    ~ZTSQLiteStatementCache();
    ZTSQLiteStatementCache(const ZTSQLiteStatementCache &) = delete;
    ZTSQLiteStatementCache &operator=(const ZTSQLiteStatementCache &) = delete;

    // An idle statement of that text, now the caller's; null when none.
    sqlite3_stmt *take(const QString &sql);
    // Resets the statement and keeps it (or finalises it when one of that
    // text is already kept).
    void giveBack(const QString &sql, sqlite3_stmt *statement);
    // Finalises every idle statement.
    void clear();
    int idleCount() const;

private:
    struct Entry
    {
        QString sql;
        sqlite3_stmt *statement;
    };

    const int m_capacity;
    mutable QMutex m_mutex;
    std::list<Entry> m_order; // most recently given back first
    QHash<QString, std::list<Entry>::iterator> m_idle;
};

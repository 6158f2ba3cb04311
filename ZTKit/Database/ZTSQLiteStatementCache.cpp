/*
 * Keeps idle prepared statements in a list ordered by when they were given back, with a hash from
 * text to list position so no lookup scans. take removes the entry, so the same handle is never
 * out twice. giveBack resets the statement, puts it at the front and evicts from the back. The
 * mutex guards only the list and the hash; the SQLite calls run outside it.
 */
#include "Database/ZTSQLiteStatementCache.h"

#include <QMutexLocker>

#include <algorithm>

#include <sqlite3.h>

ZTSQLiteStatementCache::ZTSQLiteStatementCache(int capacity)
    : m_capacity(std::max(1, capacity))
{
}

ZTSQLiteStatementCache::~ZTSQLiteStatementCache()
{
    clear();
}

sqlite3_stmt *ZTSQLiteStatementCache::take(const QString &sql)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_idle.constFind(sql);
    if (found == m_idle.constEnd())
        return nullptr;
    sqlite3_stmt *statement = (*found)->statement;
    m_order.erase(*found);
    m_idle.erase(found);
    return statement;
}

void ZTSQLiteStatementCache::giveBack(const QString &sql, sqlite3_stmt *statement)
{
    if (!statement)
        return;
    // The result of the last step is not wanted again here.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    sqlite3_stmt *surplus = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (m_idle.contains(sql)) {
            surplus = statement; // the same text used twice at once
        } else {
            m_order.push_front({sql, statement});
            m_idle.insert(sql, m_order.begin());
            // With capacity 64, giving back a 65th distinct text evicts the one given back longest
            // ago.
            if (m_order.size() > size_t(m_capacity)) {
                surplus = m_order.back().statement;
                m_idle.remove(m_order.back().sql);
                m_order.pop_back();
            }
        }
    }
    // SQLite treats finalising a null pointer as a no-op, so this line runs whether or not
    // anything was surplus.
    sqlite3_finalize(surplus);
}

void ZTSQLiteStatementCache::clear()
{
    std::list<Entry> order;
    {
        QMutexLocker lock(&m_mutex);
        // The entries are moved out under the lock and finalised only after it is released.
        order.swap(m_order);
        m_idle.clear();
    }
    for (const Entry &entry : order)
        sqlite3_finalize(entry.statement);
}

int ZTSQLiteStatementCache::idleCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_idle.size());
}

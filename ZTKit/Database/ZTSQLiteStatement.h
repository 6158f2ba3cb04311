#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class ZTSQLiteStatementCache;

// One prepared SQLite statement with its values bound, finalised when it goes
// (or, when it came through a cache that still exists, given back to it).
//
// Values are bound by kind: integers and booleans as 64-bit integers, floating
// point as doubles, text as text, byte arrays as blobs; an invalid variant, a
// null pointer, a null QString or QByteArray, and every other kind as NULL.
// The number of values must equal the number of "?" markers.
class ZTSQLiteStatement
{
public:
    enum class Step { Row, Done, Error };

    ZTSQLiteStatement() = default;
    ZTSQLiteStatement(ZTSQLiteStatement &&other) noexcept;
    ZTSQLiteStatement &operator=(ZTSQLiteStatement &&other) noexcept;
    ~ZTSQLiteStatement();

    // Prepares one statement (a second statement after the first is refused)
    // and binds `values`. On failure the statement is null and `error` says why.
    // With a cache, an idle statement of the same text is reused and the
    // statement goes back to the cache when done.
    static ZTSQLiteStatement prepare(sqlite3 *connection, const QString &sql, const QVariantList &values,
                                     QString *error, const std::shared_ptr<ZTSQLiteStatementCache> &cache = {});

    enum class ValueKind { Null, Integer, Real, Text, Blob };
    // How a value is bound (see above).
    static ValueKind valueKind(const QVariant &value);
    // True for values that travel as themselves; the rest are written as NULL.
    static bool isBindableValue(const QVariant &value) { return valueKind(value) != ValueKind::Null; }

    bool isNull() const { return m_statement == nullptr; }
    sqlite3_stmt *handle() const { return m_statement; }
    Step step();
    void finalize();

private:
    explicit ZTSQLiteStatement(sqlite3_stmt *statement) : m_statement(statement) {}
    bool bind(const QVariantList &values, QString *error);

    sqlite3_stmt *m_statement = nullptr;
    std::weak_ptr<ZTSQLiteStatementCache> m_cache;
    QString m_sql; // the cache's key
};

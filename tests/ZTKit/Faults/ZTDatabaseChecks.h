#pragma once

// What every fault scenario asks of the database afterwards.

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Database/ZTSQLiteResultSet.h"

#include <QString>

namespace ZTDatabaseChecks {

// SQLite's own verdict on the file: "ok", else the first problem it found.
inline QString integrity(ZTDAO &dao)
{
    auto rows = dao.database().executeQuery(QStringLiteral("PRAGMA integrity_check"));
    return rows && rows->next() ? rows->stringForColumn(QStringLiteral("integrity_check")) : QStringLiteral("no answer");
}

// The number a query gives in its column "n"; -1 when it fails.
inline qint64 number(ZTDAO &dao, const QString &sql)
{
    auto rows = dao.database().executeQuery(sql);
    return rows && rows->next() ? rows->stringForColumn(QStringLiteral("n")).toLongLong() : -1;
}

} // namespace ZTDatabaseChecks

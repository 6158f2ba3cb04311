/*
 * Records the store's creation time in a one-row table, and compares a file's modification time
 * against it.
 */
#include "Database/ZTStoreBirth.h"

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Database/ZTSQLiteResultSet.h"

#include <QDateTime>
#include <QFileInfo>

#include <ctime>

bool ZTStoreBirth::setUp(ZTDAO &dao)
{
    ZTSQLiteDatabase &database = dao.database();
    // The INSERT adds a row only while the table is empty, so later calls keep the first recorded
    // birth.
    return database.executeUpdate(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(createdAt INTEGER NOT NULL);")
                                      .arg(kTableName))
           && database.executeUpdate(
               QStringLiteral("INSERT INTO %1(createdAt) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM %1);").arg(kTableName),
               {fileClockNow()});
}

std::optional<qint64> ZTStoreBirth::read(ZTDAO &dao)
{
    auto rows = dao.database().executeQuery(QStringLiteral("SELECT createdAt FROM %1;").arg(kTableName));
    // Only the first row is read. A missing table, no row or a NULL value all give nullopt.
    if (!rows || !rows->next() || rows->columnIsNull(QStringLiteral("createdAt")))
        return std::nullopt;
    return rows->longLongIntForColumn(QStringLiteral("createdAt"));
}

bool ZTStoreBirth::predates(const QString &path, qint64 birth)
{
    const QDateTime written = QFileInfo(path).lastModified();
    return !written.isValid() || written.toMSecsSinceEpoch() < birth;
}

qint64 ZTStoreBirth::fileClockNow()
{
    timespec now{};
    // If the coarse clock cannot be read, Qt's wall clock is used instead.
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return QDateTime::currentMSecsSinceEpoch();
    // Nanoseconds are truncated to milliseconds: 5 s and 999999999 ns give 5999.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

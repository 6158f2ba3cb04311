#pragma once

#include "Database/ZTSQLiteStatement.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// A forward-only cursor over the rows of a query. Call next() before reading
// the first row; getters by name ignore the case of the name, and an unknown
// name reads as 0 / null. Read it on the thread that ran the query.
class ZTSQLiteResultSet
{
public:
    explicit ZTSQLiteResultSet(ZTSQLiteStatement statement);

    // Moves to the next row; false at the end or on an error (see hadError()).
    bool next();
    void close();
    bool hadError() const { return m_error; }

    int columnCount() const;
    QStringList columnNames() const;
    int columnIndexForName(const QString &name) const;

    int intForColumn(const QString &name) const;
    qint64 longLongIntForColumn(const QString &name) const;
    quint64 unsignedLongLongIntForColumn(const QString &name) const;
    bool boolForColumn(const QString &name) const;
    double doubleForColumn(const QString &name) const;
    // Null for SQL NULL.
    QString stringForColumn(const QString &name) const;
    QByteArray dataForColumn(const QString &name) const;
    bool columnIsNull(const QString &name) const;

    int intForColumnIndex(int index) const;
    qint64 longLongIntForColumnIndex(int index) const;
    // Null for SQL NULL.
    QString stringForColumnIndex(int index) const;
    quint64 unsignedLongLongIntForColumnIndex(int index) const;

private:
    bool hasColumn(int index) const;
    void readColumnNames() const;

    ZTSQLiteStatement m_statement;
    // Read at the first lookup by name, after the first step: a kept
    // statement whose table changed is prepared again by that step.
    mutable QHash<QString, int> m_columns; // name as stored and lower-case name -> index
    mutable bool m_columnsRead = false;
    bool m_onRow = false;
    bool m_error = false;
};

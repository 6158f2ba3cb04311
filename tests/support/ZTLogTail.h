#pragma once

#include <QByteArray>
#include <QString>

// What the program's daily log gained since this object was made: tests check
// that an operation wrote (or did not write) its log line.
class ZTLogTail
{
public:
    ZTLogTail();
    QString newText() const;

private:
    static QString currentFilePath();
    QString m_path;
    qint64 m_offset = 0;
};

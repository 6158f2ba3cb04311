#include "support/ZTLogTail.h"

#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogHelper.h"

#include <QFile>
#include <QFileInfo>

ZTLogTail::ZTLogTail()
{
    // A mark entry opens the day's file, so the offset below is its true end.
    ZTLog(QStringLiteral("--- test log mark ---"));
    m_path = currentFilePath();
    m_offset = QFileInfo(m_path).size();
}

QString ZTLogTail::currentFilePath()
{
    return ZTFileHelper::logFilePathWithDateString(ZTLogHelper::helper().fileName());
}

QString ZTLogTail::newText() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    // A day that ended meanwhile continues in the next file.
    const QString now = currentFilePath();
    if (now != m_path) {
        QFile next(now);
        if (next.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(next.readAll());
    }
    return text;
}

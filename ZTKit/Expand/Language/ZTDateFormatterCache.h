#pragma once

#include "Expand/Language/ZTDateFormatter.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

// Formatters of one kind, one per format text, kept for the life of the cache.
// Safe from any thread; the pointers it hands out stay valid.
class ZTDateFormatterCache
{
public:
    ZTDateFormatterCache(const QString &localeIdentifier, ZTDateFormatter::Calendar calendar,
                         ZTDateFormatter::Zone zone);

    // A null format gives a null formatter.
    ZTDateFormatter *formatterWithFormat(const QString &format);
    // Moves every cached formatter, and those made later, to the locale.
    void setLocaleIdentifier(const QString &localeIdentifier);

private:
    mutable QMutex m_mutex;
    QString m_localeIdentifier;
    ZTDateFormatter::Calendar m_calendar;
    ZTDateFormatter::Zone m_zone;
    QHash<QString, std::shared_ptr<ZTDateFormatter>> m_formatters;
};

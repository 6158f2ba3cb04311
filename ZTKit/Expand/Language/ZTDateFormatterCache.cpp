/*
 * Hands out one formatter per format text, all sharing the cache's locale, calendar and zone.
 * Formatters are never removed, so the returned pointers stay valid while the cache lives.
 */
#include "Expand/Language/ZTDateFormatterCache.h"

#include <QMutexLocker>

ZTDateFormatterCache::ZTDateFormatterCache(const QString &localeIdentifier, ZTDateFormatter::Calendar calendar,
                                           ZTDateFormatter::Zone zone)
    : m_localeIdentifier(localeIdentifier)
    , m_calendar(calendar)
    , m_zone(zone)
{
}

ZTDateFormatter *ZTDateFormatterCache::formatterWithFormat(const QString &format)
{
    if (format.isNull())
        return nullptr;
    QMutexLocker lock(&m_mutex);
    // For a new format, operator[] inserts an empty slot, which is filled here under the lock.
    auto &slot = m_formatters[format];
    if (!slot)
        slot = std::make_shared<ZTDateFormatter>(format, m_localeIdentifier, m_calendar, m_zone);
    return slot.get();
}

void ZTDateFormatterCache::setLocaleIdentifier(const QString &localeIdentifier)
{
    QMutexLocker lock(&m_mutex);
    m_localeIdentifier = localeIdentifier;
    for (const auto &formatter : std::as_const(m_formatters))
        formatter->setLocaleIdentifier(localeIdentifier);
}

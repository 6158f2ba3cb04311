#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Runs a test in another system time zone and puts the old one back.
class ZTSystemTimeZone
{
public:
    explicit ZTSystemTimeZone(const char *zone)
        : m_wasSet(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZTSystemTimeZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZTSystemTimeZone(const ZTSystemTimeZone &) = delete;
    ZTSystemTimeZone &operator=(const ZTSystemTimeZone &) = delete;

private:
    bool m_wasSet;
    QByteArray m_old;
};

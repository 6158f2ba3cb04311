#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of the process can grow beyond the limit, as on a
// full disk: writes past it fail instead of raising SIGXFSZ. Output of the
// test itself is cut off meanwhile too, so check results after it has gone.
class ZTFileSizeLimit
{
public:
    explicit ZTFileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ZTFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    ZTFileSizeLimit(const ZTFileSizeLimit &) = delete;
    ZTFileSizeLimit &operator=(const ZTFileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

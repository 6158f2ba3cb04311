/*
 * Throttles and filters store lookups. checkIfNeeded runs the injected lookup at most once per
 * kCheckInterval. showUpdateWindowIfNeeded passes a newer version to the result callback unless
 * the user skipped it or it was already offered. Both ignore methods keep the skipped version in
 * user defaults.
 */
#include "Service/Version/ZTVersionManager.h"

#include "Foundation/ZTUserDefaults.h"

#include <QPointer>

ZTVersionManager::ZTVersionManager(Clock clock, Lookup lookup, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_lookup(std::move(lookup))
{
}

ZTVersionManager &ZTVersionManager::defaultManager()
{
    // Lives for the whole process.
    static ZTVersionManager *manager = new ZTVersionManager();
    return *manager;
}

ZTVersionManager &ZTVersionManager::managerWithCheckResult(CheckResult checkResult)
{
    ZTVersionManager &manager = defaultManager();
    manager.setResultBlock(std::move(checkResult));
    manager.checkIfNeeded();
    return manager;
}

void ZTVersionManager::checkIfNeeded()
{
    // Example: an answer at 10:00 makes a call at 10:30 return here, while a call at 11:00 runs,
    // since the difference is then not less than the interval.
    if (m_lastCheckTimestamp && m_clock() - *m_lastCheckTimestamp < kCheckInterval)
        return;
    // The guard drops an answer that arrives after this manager is destroyed.
    QPointer<ZTVersionManager> guard(this);
    m_lookup([guard](ZTVersionCheckStatus status, const std::optional<ZTVersion> &version) {
        if (!guard)
            return;
        // Any answer, Failed included, starts a new interval.
        guard->m_lastCheckTimestamp = guard->m_clock();
        if (status == ZTVersionCheckStatus::NewerVersion && version)
            guard->showUpdateWindowIfNeeded(*version);
    });
}

void ZTVersionManager::showUpdateWindowIfNeeded(const ZTVersion &version)
{
    m_lastCheckTimestamp = m_clock();
    if (version.version() == ZTUserDefaults::value(kZTAppIgnoredVersionKey).toString())
        return;
    if (m_version && version.version() == m_version->version())
        return;
    // Stored before the callback runs, so the callback can read it through version(), and a repeat
    // of the same version is held back.
    m_version = version;
    if (m_resultBlock)
        m_resultBlock(version);
}

void ZTVersionManager::ignore(const ZTVersion &version)
{
    if (!version.version().isEmpty())
        ZTUserDefaults::setValue(kZTAppIgnoredVersionKey, version.version());
}

void ZTVersionManager::ignore()
{
    if (m_version)
        ZTUserDefaults::setValue(kZTAppIgnoredVersionKey, m_version->version());
    else
        ZTUserDefaults::removeValue(kZTAppIgnoredVersionKey);
}

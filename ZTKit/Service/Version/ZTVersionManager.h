#pragma once

#include "Service/Version/ZTVersion.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

// The user default holding the store version the user chose to skip.
inline const QString kZTAppIgnoredVersionKey = QStringLiteral("kZTAppIgnoredVersion");

// Offers a newer store version to the application at most once per version:
// automatic checks run at most once an hour (monotonic clock), and versions
// the user skipped or was already offered in this run are held back.
// Main thread only.
class ZTVersionManager : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using CheckResult = std::function<void(const ZTVersion &version)>;
    // Runs one store lookup; ZTVersion::check in production.
    using Lookup = std::function<void(ZTVersion::Result result)>;

    static constexpr std::chrono::seconds kCheckInterval{3600};

    // Tests give their own clock and lookup.
    explicit ZTVersionManager(Clock clock = &std::chrono::steady_clock::now, Lookup lookup = &ZTVersion::check,
                              QObject *parent = nullptr);

    // The process-wide manager.
    static ZTVersionManager &defaultManager();
    // The process-wide manager, after making the callback its resultBlock and
    // running checkIfNeeded.
    static ZTVersionManager &managerWithCheckResult(CheckResult checkResult);

    const CheckResult &resultBlock() const { return m_resultBlock; }
    void setResultBlock(CheckResult resultBlock) { m_resultBlock = std::move(resultBlock); }
    // The version last handed to the result callback.
    const std::optional<ZTVersion> &version() const { return m_version; }
    // When the last automatic check was answered; none before the first.
    std::optional<std::chrono::steady_clock::time_point> lastCheckTimestamp() const { return m_lastCheckTimestamp; }

    // Looks the store up unless an answer came in less than an hour ago. The
    // time is taken when the answer arrives, so checks asked for before the
    // first answer each send a request.
    void checkIfNeeded();
    // Hands the version to the result callback unless it is the skipped one or
    // the one already offered.
    void showUpdateWindowIfNeeded(const ZTVersion &version);
    // Skips the offered version for good; with nothing offered, forgets the
    // skipped one.
    void ignore();
    // Stores that version as the one to skip (the one the user was shown).
    static void ignore(const ZTVersion &version);

private:
    Clock m_clock;
    Lookup m_lookup;
    CheckResult m_resultBlock;
    std::optional<ZTVersion> m_version;
    std::optional<std::chrono::steady_clock::time_point> m_lastCheckTimestamp;
};

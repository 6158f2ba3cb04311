#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"

#include <QString>
#include <optional>

inline const QString kZTIsLockAdjust = QStringLiteral("kZTIsLockAdjust");
inline const QString kZTLockBinaryzationType = QStringLiteral("kZTLockBinaryzationType");
inline const QString kZTLockDarknessValue = QStringLiteral("kZTLockDarknessValue");

// The darkness value the user locked in the page editor: it then applies to
// every page of the same binary type, and only to that type. Kept in the user
// defaults, so it is safe from any thread.
class ZTDarknessLock
{
public:
    static void lock(ZTBinaryType type, double darkness);
    static void unlock();
    static bool isLocked();
    // The binary type new pages take while a lock is set; none without a lock.
    static std::optional<ZTBinaryType> lockedType();
    // The locked value when a lock is set for exactly this type.
    static std::optional<double> lockedValue(ZTBinaryType type);
};

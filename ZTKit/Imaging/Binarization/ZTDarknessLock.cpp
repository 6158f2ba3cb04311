/*
 * Keeps one darkness lock in the user defaults as three keys: the flag, the binary type as its int
 * and the darkness. Readers check the flag first, then check the stored type, and return the value
 * only for the matching type.
 */
#include "Imaging/Binarization/ZTDarknessLock.h"

#include "Foundation/ZTUserDefaults.h"

void ZTDarknessLock::lock(ZTBinaryType type, double darkness)
{
    ZTUserDefaults::setValue(kZTLockBinaryzationType, int(type));
    ZTUserDefaults::setValue(kZTLockDarknessValue, darkness);
    ZTUserDefaults::setValue(kZTIsLockAdjust, true);
}

void ZTDarknessLock::unlock()
{
    ZTUserDefaults::removeValue(kZTIsLockAdjust);
    ZTUserDefaults::removeValue(kZTLockBinaryzationType);
    ZTUserDefaults::removeValue(kZTLockDarknessValue);
}

bool ZTDarknessLock::isLocked()
{
    return ZTUserDefaults::value(kZTIsLockAdjust, false).toBool();
}

std::optional<ZTBinaryType> ZTDarknessLock::lockedType()
{
    if (!isLocked())
        return std::nullopt;
    bool ok = false;
    const int type = ZTUserDefaults::value(kZTLockBinaryzationType).toInt(&ok);
    // A stored number outside 0 .. 2, such as 3, or one that is not an int, reads as no lock even
    // while the flag is set.
    if (!ok || type < int(ZTBinaryType::TextPriority) || type > int(ZTBinaryType::InkSaving))
        return std::nullopt;
    return ZTBinaryType(type);
}

std::optional<double> ZTDarknessLock::lockedValue(ZTBinaryType type)
{
    // A nullopt from lockedType is unequal to every type, so no lock and a lock for another type
    // both give nothing.
    if (lockedType() != type)
        return std::nullopt;
    bool ok = false;
    const double value = ZTUserDefaults::value(kZTLockDarknessValue).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

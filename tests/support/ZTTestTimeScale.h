#pragma once

#include "Foundation/ZTAppSettings.h"

#include <QString>
#include <QVariant>

// Shrinks every protocol time-out for the helper's life (a fixture member or
// a local); the scale found before comes back on destruction, so no test
// leaves its scale to the next one.
class ZTTestTimeScale
{
public:
    explicit ZTTestTimeScale(double scale)
        : m_previous(ZTAppSettings::protocolTimeScale())
    {
        set(scale);
    }
    ~ZTTestTimeScale() { ZTAppSettings::setValue(key(), m_previous == 1.0 ? QVariant() : QVariant(m_previous)); }
    ZTTestTimeScale(const ZTTestTimeScale &) = delete;
    ZTTestTimeScale &operator=(const ZTTestTimeScale &) = delete;

    // A new scale until the next change or the end.
    void set(double scale) { ZTAppSettings::setValue(key(), scale); }

private:
    static QString key() { return QStringLiteral("ProtocolTimeScale"); }

    const double m_previous;
};

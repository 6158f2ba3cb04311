#pragma once

#include <QtGlobal>

// The level of a stretch of audio: its smallest and its largest 16-bit
// sample. A stretch without samples keeps the starting values, a minimum
// above the maximum.
struct ZTAudioVolume
{
    qint64 minValue = 32767;
    qint64 maxValue = -32768;

    void add(qint64 sample)
    {
        minValue = std::min(minValue, sample);
        maxValue = std::max(maxValue, sample);
    }
    bool operator==(const ZTAudioVolume &other) const = default;
};

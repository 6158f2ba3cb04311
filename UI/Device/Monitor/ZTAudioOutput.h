#pragma once

#include <QByteArray>
#include <memory>

// Where the audio player sends its sound: 16-bit signed little-endian mono
// PCM at 11025 samples a second. The system's output by default; tests give
// their own.
class ZTAudioOutput
{
public:
    virtual ~ZTAudioOutput() = default;

    // False when no sound can be played now (the player tries again later).
    virtual bool start() = 0;
    // Plays the bytes after those given before.
    virtual void enqueue(const QByteArray &pcm) = 0;
    // Bytes played so far.
    virtual qint64 playedBytes() const = 0;
    virtual void pause() = 0;
    virtual bool resume() = 0;
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    // Stops at once; what was queued is dropped.
    virtual void stop() = 0;

    // The system's output.
    static std::unique_ptr<ZTAudioOutput> systemOutput();
};

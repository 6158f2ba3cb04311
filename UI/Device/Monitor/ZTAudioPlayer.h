#pragma once

#include "Device/Monitor/ZTAudioOutput.h"
#include "Device/Monitor/ZTAudioVolume.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class ZTAudioPlayerDelegate;

// Plays a live stream of raw PCM chunks (a server line's audio: 11025 Hz,
// 16-bit signed little-endian, mono), holding the first chunks back until
// more than five have arrived so playback runs smoothly. Its class
// operations make a WAV image of such PCM and measure levels for the level
// views.
class ZTAudioPlayer
{
public:
    static constexpr int kSampleRate = 11025;
    static constexpr int kWavHeaderSize = 44;

    using OutputMaker = std::function<std::unique_ptr<ZTAudioOutput>()>;
    // Where new players play (the system's output unless set; null restores it).
    static void setOutputMaker(OutputMaker maker);

    ZTAudioPlayer();
    ~ZTAudioPlayer();
    ZTAudioPlayer(const ZTAudioPlayer &) = delete;
    ZTAudioPlayer &operator=(const ZTAudioPlayer &) = delete;

    void setDelegate(ZTAudioPlayerDelegate *delegate) { m_delegate = delegate; }
    ZTAudioPlayerDelegate *delegate() const { return m_delegate; }

    // Empty chunks are ignored.
    void playPCM(const QByteArray &pcm) { playWithData(pcm); }
    void playWithData(const QByteArray &pcm);

    bool isStart() const { return m_isStart; }
    bool isPlaying() const { return m_isPlaying; }
    int heldChunkCount() const { return int(m_dataBuffers.size()); }
    int firstPlayCacheCount() const { return m_firstPlayCacheCount; }

    void setVolume(double volume);
    double volume() const;
    // Seconds of audio played (0 before playing starts).
    double currentTime() const;
    // Seconds since playing started.
    double deviceTime() const;
    void pause();
    void resume();
    // Stops at once; nothing more is played.
    void close();
    bool hasOutput() const { return m_output != nullptr; }

    // The WAV image of the PCM: a 44-byte header for 11025 Hz 16-bit mono,
    // then the bytes unchanged; empty for empty input.
    static QByteArray convertPcmToWav(const QByteArray &pcm);
    // The level of the samples from the first byte offset up to and
    // including the sample at the last one, in steps of the sample size (1:
    // unsigned bytes, 2: signed 16-bit little-endian).
    static ZTAudioVolume volumeWithData(const QByteArray &data, qint64 beginIndex, qint64 endIndex, int bytesPerChannel);
    // framesPerSecond levels per second of mono audio of 8 to 23 bits.
    static QList<ZTAudioVolume> volumesWithData(const QByteArray &data, double sampleRate, int channelsPerFrame,
                                                int bitsPerChannel, double framesPerSecond);
    static QList<ZTAudioVolume> volumesWithWaveData(const QByteArray &wav, double framesPerSecond);
    // The levels of equal slices of 16-bit samples.
    static QList<ZTAudioVolume> getMeters(const QByteArray &data) { return getMeters(data, 3); }
    static QList<ZTAudioVolume> getMeters(const QByteArray &data, qint64 slices);
    static std::optional<ZTAudioVolume> getMetersFromData(const QByteArray &data, qint64 index, qint64 size);
    static QList<ZTAudioVolume> getMetersFromWaveData(const QByteArray &wav, qint64 slices);

private:
    void enqueue(const QByteArray &pcm);

    std::unique_ptr<ZTAudioOutput> m_output;
    QList<QByteArray> m_dataBuffers;
    double m_startTimestamp = 0;
    bool m_isPlaying = false;
    bool m_isStart = false;
    int m_firstPlayCacheCount = 5;
    ZTAudioPlayerDelegate *m_delegate = nullptr;
};

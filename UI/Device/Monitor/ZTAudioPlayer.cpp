#include "Device/Monitor/ZTAudioPlayer.h"

#include "Device/Monitor/ZTAudioPlayerDelegate.h"

#include <QDateTime>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

ZTAudioPlayer::OutputMaker &outputMaker()
{
    static ZTAudioPlayer::OutputMaker maker;
    return maker;
}

double nowSeconds()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

qint64 sampleAt(const QByteArray &data, qint64 offset, int bytesPerChannel)
{
    if (bytesPerChannel == 1)
        return quint8(data.at(offset));
    return qFromLittleEndian<qint16>(data.constData() + offset);
}

} // namespace

void ZTAudioPlayer::setOutputMaker(OutputMaker maker)
{
    outputMaker() = std::move(maker);
}

ZTAudioPlayer::ZTAudioPlayer()
    : m_output(outputMaker() ? outputMaker()() : ZTAudioOutput::systemOutput())
{
    if (m_output)
        m_output->setVolume(1.0);
}

ZTAudioPlayer::~ZTAudioPlayer()
{
    close();
}

void ZTAudioPlayer::playWithData(const QByteArray &pcm)
{
    if (pcm.isEmpty() || !m_output)
        return;
    if (m_isStart) {
        enqueue(pcm);
        return;
    }
    m_dataBuffers.append(pcm);
    if (m_dataBuffers.size() <= m_firstPlayCacheCount || !m_output->start())
        return;
    m_isStart = true;
    m_isPlaying = true;
    m_startTimestamp = nowSeconds();
    const QList<QByteArray> held = std::exchange(m_dataBuffers, {});
    for (const QByteArray &chunk : held)
        enqueue(chunk);
    if (m_delegate)
        m_delegate->audioPlayerDidStart(this);
}

void ZTAudioPlayer::enqueue(const QByteArray &pcm)
{
    if (!pcm.isEmpty() && m_output)
        m_output->enqueue(pcm);
}

void ZTAudioPlayer::setVolume(double volume)
{
    if (m_output)
        m_output->setVolume(volume);
}

double ZTAudioPlayer::volume() const
{
    return m_output ? m_output->volume() : 0;
}

double ZTAudioPlayer::currentTime() const
{
    if (!m_output || !m_isStart)
        return 0;
    return double(m_output->playedBytes() / 2) / kSampleRate;
}

double ZTAudioPlayer::deviceTime() const
{
    return m_isStart ? nowSeconds() - m_startTimestamp : 0;
}

void ZTAudioPlayer::pause()
{
    if (m_output)
        m_output->pause();
    m_isPlaying = false;
}

void ZTAudioPlayer::resume()
{
    if (m_output && m_output->resume())
        m_isPlaying = true;
}

void ZTAudioPlayer::close()
{
    if (m_output) {
        m_output->stop();
        m_output.reset();
    }
    m_dataBuffers.clear();
    m_isPlaying = false;
}

QByteArray ZTAudioPlayer::convertPcmToWav(const QByteArray &pcm)
{
    if (pcm.isEmpty())
        return {};
    QByteArray wav(kWavHeaderSize, '\0');
    char *h = wav.data();
    const quint32 length = quint32(pcm.size());
    memcpy(h, "RIFF", 4);
    qToLittleEndian<quint32>(length + 36, h + 4);
    memcpy(h + 8, "WAVE", 4);
    memcpy(h + 12, "fmt ", 4);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(1, h + 22);
    qToLittleEndian<quint32>(kSampleRate, h + 24);
    qToLittleEndian<quint32>(kSampleRate * 2, h + 28);
    qToLittleEndian<quint16>(2, h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(length, h + 40);
    return wav + pcm;
}

ZTAudioVolume ZTAudioPlayer::volumeWithData(const QByteArray &data, qint64 beginIndex, qint64 endIndex,
                                            int bytesPerChannel)
{
    ZTAudioVolume volume;
    if (bytesPerChannel != 1 && bytesPerChannel != 2)
        return volume;
    for (qint64 offset = std::max<qint64>(beginIndex, 0); offset <= endIndex; offset += bytesPerChannel) {
        if (offset + bytesPerChannel > data.size())
            break;
        volume.add(sampleAt(data, offset, bytesPerChannel));
    }
    return volume;
}

QList<ZTAudioVolume> ZTAudioPlayer::volumesWithData(const QByteArray &data, double sampleRate, int channelsPerFrame,
                                                    int bitsPerChannel, double framesPerSecond)
{
    QList<ZTAudioVolume> volumes;
    if (data.isEmpty() || channelsPerFrame != 1 || bitsPerChannel < 8 || bitsPerChannel > 23 || sampleRate <= 0)
        return volumes;
    const int b = bitsPerChannel / 8;
    const qint64 length = data.size();
    const qint64 n = qint64(std::trunc(framesPerSecond * double(length) / (sampleRate * b)));
    if (n < 1)
        return volumes;
    qint64 start = 0;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 end = i == n - 1 ? length : qint64(std::trunc(double(i + 1) * double(length) / double(n)));
        qint64 last = end - b;
        last -= last % b;
        volumes.append(volumeWithData(data, start, last, b));
        start = last + b;
    }
    return volumes;
}

QList<ZTAudioVolume> ZTAudioPlayer::volumesWithWaveData(const QByteArray &wav, double framesPerSecond)
{
    if (wav.size() <= kWavHeaderSize)
        return {};
    const double rate = qFromLittleEndian<quint32>(wav.constData() + 24);
    const int channels = qFromLittleEndian<quint16>(wav.constData() + 22);
    const int bits = qFromLittleEndian<quint16>(wav.constData() + 34);
    return volumesWithData(wav.mid(kWavHeaderSize), rate, channels, bits, framesPerSecond);
}

QList<ZTAudioVolume> ZTAudioPlayer::getMeters(const QByteArray &data, qint64 slices)
{
    QList<ZTAudioVolume> meters;
    const qint64 length = data.size();
    if (length == 0)
        return meters;
    qint64 n = std::max<qint64>(slices, 1);
    qint64 s = length / n;
    if (s % 2 != 0) {
        s -= 1;
        n = s > 0 ? length / s : 0;
    }
    if (s <= 0 || n <= 0)
        return meters;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 end = i == n - 1 ? length - 1 : (i + 1) * s;
        ZTAudioVolume volume;
        for (qint64 offset = i * s; offset < end && offset + 1 < length; offset += 2)
            volume.add(qFromLittleEndian<qint16>(data.constData() + offset));
        meters.append(volume);
    }
    return meters;
}

std::optional<ZTAudioVolume> ZTAudioPlayer::getMetersFromData(const QByteArray &data, qint64 index, qint64 size)
{
    const qint64 start = index * size;
    if (size <= 0 || index < 0 || start >= data.size())
        return std::nullopt;
    const QList<ZTAudioVolume> meters = getMeters(data.mid(start, size), 1);
    if (meters.isEmpty())
        return std::nullopt;
    return meters.first();
}

QList<ZTAudioVolume> ZTAudioPlayer::getMetersFromWaveData(const QByteArray &wav, qint64 slices)
{
    return getMeters(wav.mid(kWavHeaderSize), slices);
}

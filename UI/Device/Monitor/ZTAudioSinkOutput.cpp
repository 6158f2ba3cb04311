#include "Device/Monitor/ZTAudioSinkOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

std::unique_ptr<ZTAudioOutput> ZTAudioOutput::systemOutput()
{
    return std::make_unique<ZTAudioSinkOutput>();
}

ZTAudioSinkOutput::ZTAudioSinkOutput()
{
    m_feedTimer = new QTimer(this);
    m_feedTimer->setInterval(20);
    connect(m_feedTimer, &QTimer::timeout, this, [this] { feed(); });
}

ZTAudioSinkOutput::~ZTAudioSinkOutput()
{
    stop();
}

bool ZTAudioSinkOutput::start()
{
    if (m_sink)
        return m_device != nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(11025);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    m_sink = new QAudioSink(device, format, this);
    m_sink->setVolume(m_volume);
    m_device = m_sink->start();
    if (!m_device || m_sink->error() != QAudio::NoError) {
        delete m_sink;
        m_sink = nullptr;
        return false;
    }
    m_feedTimer->start();
    feed();
    return true;
}

void ZTAudioSinkOutput::enqueue(const QByteArray &pcm)
{
    m_pending.append(pcm);
    feed();
}

void ZTAudioSinkOutput::feed()
{
    if (!m_sink || !m_device || m_pending.isEmpty())
        return;
    const qint64 room = m_sink->bytesFree();
    if (room <= 0)
        return;
    const qint64 written = m_device->write(m_pending.constData(), std::min<qint64>(room, m_pending.size()));
    if (written > 0)
        m_pending.remove(0, written);
}

qint64 ZTAudioSinkOutput::playedBytes() const
{
    // Microseconds of sound processed, as bytes of 11025 two-byte samples a second.
    return m_sink ? m_sink->processedUSecs() * 22050 / 1000000 : 0;
}

void ZTAudioSinkOutput::pause()
{
    if (m_sink)
        m_sink->suspend();
}

bool ZTAudioSinkOutput::resume()
{
    if (!m_sink)
        return false;
    m_sink->resume();
    return m_sink->error() == QAudio::NoError;
}

void ZTAudioSinkOutput::setVolume(double volume)
{
    m_volume = volume;
    if (m_sink)
        m_sink->setVolume(volume);
}

double ZTAudioSinkOutput::volume() const
{
    return m_volume;
}

void ZTAudioSinkOutput::stop()
{
    m_feedTimer->stop();
    m_pending.clear();
    if (m_sink) {
        m_sink->reset();
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    m_device = nullptr;
}

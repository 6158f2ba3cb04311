#pragma once

#include "Device/Monitor/ZTAudioOutput.h"

#include <QObject>
#include <QPointer>

class QAudioSink;
class QIODevice;
class QTimer;

// The system's sound output through QtMultimedia: bytes wait in a buffer of
// ours and are handed to the sink as it takes them.
class ZTAudioSinkOutput : public QObject, public ZTAudioOutput
{
    Q_OBJECT
public:
    ZTAudioSinkOutput();
    ~ZTAudioSinkOutput() override;

    bool start() override;
    void enqueue(const QByteArray &pcm) override;
    qint64 playedBytes() const override;
    void pause() override;
    bool resume() override;
    void setVolume(double volume) override;
    double volume() const override;
    void stop() override;

private:
    void feed();

    QAudioSink *m_sink = nullptr;
    QPointer<QIODevice> m_device;
    QTimer *m_feedTimer = nullptr;
    QByteArray m_pending;
    double m_volume = 1.0;
};

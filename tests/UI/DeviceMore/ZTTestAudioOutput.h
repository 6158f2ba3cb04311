#pragma once

// An audio output for tests: records what the player sends and plays as much
// as the test says, so played time can be driven without a sound card.

#include "Device/Monitor/ZTAudioOutput.h"
#include "Device/Monitor/ZTAudioPlayer.h"

#include <memory>

struct ZTTestAudioState
{
    bool startSucceeds = true;
    int startCalls = 0;
    QByteArray enqueued;
    qint64 played = 0;
    bool stopped = false;
    int outputs = 0;
};

class ZTTestAudioOutput : public ZTAudioOutput
{
public:
    explicit ZTTestAudioOutput(std::shared_ptr<ZTTestAudioState> state)
        : m_state(std::move(state))
    {
        ++m_state->outputs;
    }
    bool start() override
    {
        ++m_state->startCalls;
        return m_state->startSucceeds;
    }
    void enqueue(const QByteArray &pcm) override { m_state->enqueued.append(pcm); }
    qint64 playedBytes() const override { return m_state->played; }
    void pause() override {}
    bool resume() override { return true; }
    void setVolume(double volume) override { m_volume = volume; }
    double volume() const override { return m_volume; }
    void stop() override { m_state->stopped = true; }

    // Makes every new player play into `state` while the guard lives.
    struct Install
    {
        explicit Install(const std::shared_ptr<ZTTestAudioState> &state)
        {
            ZTAudioPlayer::setOutputMaker([state] { return std::make_unique<ZTTestAudioOutput>(state); });
        }
        ~Install() { ZTAudioPlayer::setOutputMaker({}); }
    };

private:
    std::shared_ptr<ZTTestAudioState> m_state;
    double m_volume = 1;
};

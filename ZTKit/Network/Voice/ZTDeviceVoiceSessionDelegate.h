#pragma once

#include <QByteArray>

class ZTDeviceVoiceSession;

// The voice monitor page: hears when the monitor runs, every datagram of line
// audio (signed 16-bit little-endian mono PCM, 11025 samples a second) and
// when the monitor stops. Called on the main thread; every call is optional.
class ZTDeviceVoiceSessionDelegate
{
public:
    virtual void deviceVoiceSessionDidStart(ZTDeviceVoiceSession *session) {}
    virtual void deviceVoiceSession(ZTDeviceVoiceSession *session, const QByteArray &data) {}
    virtual void deviceVoiceSessionDidStop(ZTDeviceVoiceSession *session) {}

protected:
    ~ZTDeviceVoiceSessionDelegate() = default;
};

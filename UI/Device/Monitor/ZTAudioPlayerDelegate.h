#pragma once

class ZTAudioPlayer;

// What the audio player tells its owner; optional.
class ZTAudioPlayerDelegate
{
public:
    // The first chunks were buffered and playing began.
    virtual void audioPlayerDidStart(ZTAudioPlayer *) {}

protected:
    ~ZTAudioPlayerDelegate() = default;
};

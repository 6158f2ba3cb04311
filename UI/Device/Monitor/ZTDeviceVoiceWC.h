#pragma once

#include "Base/Window/ZTWindowController.h"
#include "Model/Device/ZTDeviceModel.h"

class ZTDeviceVoiceVC;

// The voice monitor window of one server: a small fixed-width window holding
// the monitor page, titled "text_device_voice_log" (with the server's ID when
// the user has several servers). Closing it ends monitoring without asking
// and discards what was recorded.
class ZTDeviceVoiceWC : public ZTWindowController
{
    Q_OBJECT
public:
    ZTDeviceVoiceWC();
    ~ZTDeviceVoiceWC() override;

    // The title for a server, with the number of servers the user has.
    static QString titleForDevice(const ZTDeviceModel &device, qsizetype deviceCount);

    ZTDeviceModelPtr device() const { return m_device; }
    void setDevice(const ZTDeviceModelPtr &device);
    ZTDeviceVoiceVC *vc() const { return m_vc; }
    void cleanup();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void didBuild() override;
    bool windowShouldClose() override;

private:
    ZTDeviceVoiceVC *m_vc = nullptr;
    ZTDeviceModelPtr m_device;
};

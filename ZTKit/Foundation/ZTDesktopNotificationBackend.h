#pragma once

#include "Foundation/ZTDesktopNotice.h"

#include <functional>

// Where desktop notices go: the desktop's notification service, or a recorder
// in tests. A back-end reports the user's answers through the handler the
// notification centre installs, on the main thread.
class ZTDesktopNotificationBackend
{
public:
    using ActivationHandler = std::function<void(const ZTDesktopNotice &, ZTNoticeActivationType)>;

    virtual ~ZTDesktopNotificationBackend() = default;

    // Shows the notice at once.
    virtual void deliver(const ZTDesktopNotice &notice) = 0;
    // Takes every notice of the program off the desktop's list.
    virtual void removeAllDelivered() = 0;

    void setActivationHandler(ActivationHandler handler) { m_activationHandler = std::move(handler); }

protected:
    void reportActivation(const ZTDesktopNotice &notice, ZTNoticeActivationType type) const
    {
        if (m_activationHandler)
            m_activationHandler(notice, type);
    }

private:
    ActivationHandler m_activationHandler;
};

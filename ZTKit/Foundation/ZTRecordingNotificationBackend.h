#pragma once

#include "Foundation/ZTDesktopNotificationBackend.h"

#include <QList>

// Keeps the notices it is given instead of showing them; a test answers one
// with activate().
class ZTRecordingNotificationBackend : public ZTDesktopNotificationBackend
{
public:
    void deliver(const ZTDesktopNotice &notice) override;
    void removeAllDelivered() override;

    // Notices delivered and not removed, oldest first.
    QList<ZTDesktopNotice> deliveredNotices() const { return m_delivered; }
    int removeAllCount() const { return m_removeAllCount; }

    // Answers the delivered notice at that index as the user would.
    void activate(int index, ZTNoticeActivationType type);

private:
    QList<ZTDesktopNotice> m_delivered;
    int m_removeAllCount = 0;
};

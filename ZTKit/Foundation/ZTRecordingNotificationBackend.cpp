/*
 * Test back-end that keeps delivered notices in a list, counts removeAllDelivered calls, and
 * answers a kept notice through reportActivation.
 */
#include "Foundation/ZTRecordingNotificationBackend.h"

void ZTRecordingNotificationBackend::deliver(const ZTDesktopNotice &notice)
{
    m_delivered << notice;
}

void ZTRecordingNotificationBackend::removeAllDelivered()
{
    m_delivered.clear();
    ++m_removeAllCount;
}

void ZTRecordingNotificationBackend::activate(int index, ZTNoticeActivationType type)
{
    // An out-of-range index is ignored.
    if (index >= 0 && index < m_delivered.size())
        reportActivation(m_delivered.at(index), type);
}

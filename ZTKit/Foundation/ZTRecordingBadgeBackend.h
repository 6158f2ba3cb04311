#pragma once

#include "Foundation/ZTBadgeBackend.h"

#include <QStringList>

// Keeps every label it is given, in order.
class ZTRecordingBadgeBackend : public ZTBadgeBackend
{
public:
    void setBadgeLabel(const QString &label) override { m_labels << label; }
    QStringList labels() const { return m_labels; }
    QString lastLabel() const { return m_labels.isEmpty() ? QString() : m_labels.last(); }

private:
    QStringList m_labels;
};

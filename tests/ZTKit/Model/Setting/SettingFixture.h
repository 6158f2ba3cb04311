#pragma once

#include <QFile>
#include <QString>

// A stored server reply of the settings tests, as text.
inline QString settingFixture(const char *name)
{
    QFile file(QStringLiteral(MEROVA_TEST_DATA_DIR "/Model/Setting/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

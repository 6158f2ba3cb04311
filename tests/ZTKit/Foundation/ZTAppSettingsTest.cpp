#include "Foundation/ZTAppSettings.h"
#include "Foundation/ZTUserDefaults.h"

#include <gtest/gtest.h>

namespace {

// The scale is read for every time-out armed and kept between reads: each
// change must still show at the next read, and an unusable value means 1.
TEST(ZTAppSettingsTest, ProtocolTimeScaleFollowsEveryChange)
{
    const QString key = QStringLiteral("ProtocolTimeScale");
    const struct
    {
        QVariant stored;
        double scale;
    } steps[] = {
        {0.05, 0.05}, {0.5, 0.5}, {QVariant(), 1.0}, {0.25, 0.25}, {0, 1.0}, {-2, 1.0}, {QStringLiteral("fast"), 1.0}, {2.0, 2.0},
    };
    for (const auto &step : steps) {
        ZTAppSettings::setValue(key, step.stored);
        EXPECT_DOUBLE_EQ(ZTAppSettings::protocolTimeScale(), step.scale) << qPrintable(step.stored.toString());
        EXPECT_DOUBLE_EQ(ZTAppSettings::protocolTimeScale(), step.scale);
    }
    ZTUserDefaults::removeValue(QStringLiteral("Settings/") + key);
    EXPECT_DOUBLE_EQ(ZTAppSettings::protocolTimeScale(), 1.0);
}

} // namespace

#include "List/KKScrollBar.h"

#include "support/ZTContrastRatio.h"

#include <gtest/gtest.h>

TEST(KKScrollBarTest, TheHandleStandsOffItsTrackInBothAppearancesIdleOrActive)
{
    for (const bool light : {true, false}) {
        for (const bool active : {false, true}) {
            SCOPED_TRACE(std::string(light ? "light" : "dark") + (active ? ", active" : ", idle"));
            EXPECT_GE(ZTContrastRatio(KKScrollBar::handleColor(light, active), KKScrollBar::trackColor(light)), 3.0);
        }
        // The handle under the pointer reads as a change from the idle one.
        EXPECT_NE(KKScrollBar::handleColor(light, true), KKScrollBar::handleColor(light, false));
    }
}

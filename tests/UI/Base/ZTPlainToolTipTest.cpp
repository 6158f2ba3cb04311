/*
 * Sets texts with markup, entities, an image tag, ampersands, doubled spaces and a newline as tool
 * tips. Each must be shown exactly as given and be copied into the accessible description.
 */
#include "Base/ZTPlainToolTip.h"

#include "support/ZTShownToolTip.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ZTPlainToolTipTest, AnyTextShowsAsItStands)
{
    const QString texts[] = {
        QStringLiteral("<img src=\"file:///etc/passwd.png\">"),
        QStringLiteral("<b>Front</b> desk"),
        QStringLiteral("R&D &amp; sales"),
        QStringLiteral("two  spaces\nand a line"),
        QStringLiteral("plain"),
    };
    for (const QString &text : texts) {
        QLabel label;
        ZTPlainToolTip::set(&label, text);
        EXPECT_EQ(ZTShownToolTip(label.toolTip()), text);
        EXPECT_EQ(label.accessibleDescription(), text);
    }
    EXPECT_TRUE(ZTPlainToolTip::text(QString()).isEmpty()) << "no text, no tool tip";
}

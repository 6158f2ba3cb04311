// Flags no font can draw are shown by their letters, never as empty boxes.
#include "Base/Selector/ZTFlagText.h"
#include "Expand/Locale/ZTLocale.h"

#include <QFont>
#include <gtest/gtest.h>

TEST(ZTFlagText, AFlagBecomesItsLettersAndTheRestStays)
{
    const QString japan = ZTLocale::emojiFlagForISOCountryCode(QStringLiteral("JP"));
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {japan + QStringLiteral(" Japan"), QStringLiteral("JP Japan")},
        {QStringLiteral(" %1 +81 ").arg(japan), QStringLiteral(" JP +81 ")},
        {QStringLiteral("Chloé Martin"), QStringLiteral("Chloé Martin")},
        {QStringLiteral("东京 ") + japan, QStringLiteral("东京 JP")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZTFlagText::withLetters(c.text), c.expected) << c.text.toStdString();
}

TEST(ZTFlagText, AFontWithoutFlagGlyphsShowsLetters)
{
    // DejaVu Sans has no regional indicator glyphs of its own.
    QFont font(QStringLiteral("DejaVu Sans"));
    const QString text = ZTLocale::emojiFlagForISOCountryCode(QStringLiteral("DE")) + QStringLiteral(" Deutschland");
    if (ZTFlagText::canDrawFlags(font))
        EXPECT_EQ(ZTFlagText::displayed(text, font), text);
    else
        EXPECT_EQ(ZTFlagText::displayed(text, font), QStringLiteral("DE Deutschland"));
}

/*
 * Checks that the support contact helpers build fixed mailto, tel and https links from setting
 * values and return an empty URL for values they refuse.
 */
#include "Foundation/ZTAppSettings.h"
#include "Settings/ZTSupportContacts.h"

#include <gtest/gtest.h>

TEST(ZTSupportContactsTest, LinksKeepTheirFixedFormsAndRefuseOddValues)
{
    using namespace ZTSupportContacts;
    EXPECT_EQ(emailURL(QStringLiteral("help@merova.example")), QUrl(QStringLiteral("mailto:help@merova.example")));
    // A setting cannot add recipients or headers to the mail.
    EXPECT_TRUE(emailURL(QStringLiteral("a@b.example?bcc=c@d.example")).isEmpty());
    // A comma-separated second address is refused, just like an empty value.
    EXPECT_TRUE(emailURL(QStringLiteral("a@b.example,c@d.example")).isEmpty());
    EXPECT_TRUE(emailURL(QString()).isEmpty());

    // Every non-digit is dropped, so spaces, brackets, the dash and the plus sign leave
    // 8675512345678.
    EXPECT_EQ(telephoneURL(QStringLiteral("+86 (755) 1234-5678")), QUrl(QStringLiteral("tel:8675512345678")));
    // A value without any digits gives an empty URL.
    EXPECT_TRUE(telephoneURL(QStringLiteral("none")).isEmpty());

    EXPECT_EQ(websiteURL(QStringLiteral("https://merova.example/")), QUrl(QStringLiteral("https://merova.example/")));
    // File and javascript schemes are refused, while the https value is kept unchanged, trailing
    // slash included.
    EXPECT_TRUE(websiteURL(QStringLiteral("file:///etc/passwd")).isEmpty());
    EXPECT_TRUE(websiteURL(QStringLiteral("javascript:alert(1)")).isEmpty());

    // The dialled hotline is the same digit string that the settings page's phone row opens as a
    // tel link.
    EXPECT_EQ(hotlineDialling(), QStringLiteral("15550100200"));
}

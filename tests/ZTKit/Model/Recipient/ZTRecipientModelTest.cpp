/*
 * Checks a new recipient record's starting state and how fullFaxNumber joins the calling code to
 * the fax number. Each case builds a fresh record from a fax string, an optional country code and
 * the disable flag.
 */
#include "Model/Recipient/ZTRecipientModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ZTRecipientModelTest, NewRecordLeavesTheCoverPageAlone)
{
    const ZTRecipientModel recipient;
    // A new record starts with the calling code switched off and no country code attached.
    EXPECT_TRUE(recipient.disabledCountryCode());
    EXPECT_FALSE(recipient.countryCode());
    EXPECT_TRUE(recipient.fax().isNull());
    EXPECT_TRUE(recipient.name().isNull());
    EXPECT_FALSE(recipient.isCustomized() || recipient.disabledCoverPage() || recipient.isUrgent()
                 || recipient.forReview() || recipient.pleaseComment() || recipient.pleaseReply()
                 || recipient.pleaseRecycle());
    EXPECT_TRUE(recipient.carbonCopy().isNull() && recipient.subject().isNull() && recipient.comment().isNull());
}

TEST(ZTRecipientModelTest, FullFaxNumberWithCallingCodeOnAndOff)
{
    const struct
    {
        const char *what;
        QString fax;
        qint64 code; // -1: no calling code set
        bool disabled;
        QString expected;
    } cases[] = {
        {"new record", QString(), -1, true, ""},
        {"code off", "12345", 86, true, "12345"},
        {"code 1 on", "12345", 1, false, "+1 12345"},
        {"code 86 on", "12345", 86, false, "+86 12345"},
        {"code on, no number", QString(), 86, false, "+86 "},
        {"on without a code", "12345", -1, false, "12345"},
    };
    for (const auto &c : cases) {
        ZTRecipientModel recipient;
        recipient.setFax(c.fax);
        // A code of -1 in the table means setCountryCode is never called; the name "XX" appears in
        // no expected number.
        if (c.code >= 0)
            recipient.setCountryCode(std::make_shared<ZTCountryCodeModel>(c.code, QStringLiteral("XX")));
        recipient.setDisabledCountryCode(c.disabled);
        // "+<code> " goes in front only when a code is set and not disabled. Code 86 with fax
        // 12345 gives "+86 12345"; with no fax the trailing space stays, giving "+86 ".
        const QString number = recipient.fullFaxNumber();
        EXPECT_EQ(number, c.expected) << c.what;
        // Even a record with no fax yields an empty string, never a null one.
        EXPECT_FALSE(number.isNull()) << c.what;
    }
}

} // namespace

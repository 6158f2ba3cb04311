/*
 * noticeTarget turns a clicked notice's user info into an optional target. "new_fax" leads to the
 * inbox, either send result leads to the outbox, and other types, including an empty one, lead
 * nowhere. The "id" entry becomes faxID.
 */
#include "FaxPage/MVFaxPageActions.h"

#include <gtest/gtest.h>

TEST(MVFaxPageNoticeTarget, AClickedNoticeLeadsToTheListOfItsKind)
{
    struct Case {
        const char *type;
        bool leads;
        bool inbox;
    };
    for (const Case &c : {Case{"new_fax", true, true}, Case{"send_fax_successfully", true, false},
                          Case{"send_fax_failed", true, false}, Case{"update", false, false},
                          Case{"", false, false}}) {
        SCOPED_TRACE(c.type);
        const auto target = MVFaxPageActions::noticeTarget(
            {{QStringLiteral("type"), QString::fromLatin1(c.type)}, {QStringLiteral("id"), qint64(42)}});
        ASSERT_EQ(target.has_value(), c.leads);
        if (c.leads) {
            EXPECT_EQ(target->inbox, c.inbox);
            EXPECT_EQ(target->faxID, 42);
        }
    }
}

TEST(MVFaxPageNoticeTarget, ANoticeWithoutAFaxLeadsToTheTopOfTheList)
{
    // With no "id" entry, the target still exists and faxID is 0.
    const auto target = MVFaxPageActions::noticeTarget({{QStringLiteral("type"), QStringLiteral("new_fax")}});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->faxID, 0);
}

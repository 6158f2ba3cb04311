#include "Base/Alert/ZTAlertCenter.h"
#include "Compose/ZTComposeCloseQuestion.h"
#include "Compose/ZTFaxPageGrid.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "support/ZTTestWait.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

#include <optional>

TEST(ZTFaxPageGridTest, ColumnsFitTheWidthBetweenTheInsetsAndRowsRunDown)
{
    const ZTFaxPageGrid grid{QSize(80, 100), 10, 20, 15};
    const struct
    {
        const char *name;
        qsizetype count;
        int width;
        QList<QRect> frames;
    } cases[] = {
        {"none", 0, 400, {}},
        // 400 - 2 * 20 = 360 wide: four columns of 80 with 10 between.
        {"one row", 2, 400, {QRect(20, 15, 80, 100), QRect(110, 15, 80, 100)}},
        {"wraps after four", 5, 400,
         {QRect(20, 15, 80, 100), QRect(110, 15, 80, 100), QRect(200, 15, 80, 100), QRect(290, 15, 80, 100),
          QRect(20, 125, 80, 100)}},
        {"narrower than an item keeps one column", 2, 50, {QRect(20, 15, 80, 100), QRect(20, 125, 80, 100)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.frames(c.count, c.width), c.frames);
    }
}

namespace {

class ZTComposeCloseQuestionTest : public testing::Test
{
protected:
    void TearDown() override
    {
        while (ZTAlertCenter::shared().answerTop(true))
            QTest::qWait(0);
    }

    QWidget window;
    int cancelled = 0;
    QList<bool> answers;
    std::function<void()> cancel = [this] { ++cancelled; };
    std::function<void(bool)> record = [this](bool mayClose) { answers << mayClose; };
};

} // namespace

TEST_F(ZTComposeCloseQuestionTest, StayingKeepsTheWorkAndLeavingCancelsItFirst)
{
    ZTComposeCloseQuestion question;
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "stay");
        answers.clear();
        question.ask(&window, cancel, record);
        EXPECT_TRUE(question.isAsking());
        EXPECT_EQ(ZTAlertCenter::shared().topText(),
                  ZTLocalizedString(QStringLiteral("tips_sure_to_exit_the_editor")));
        ASSERT_TRUE(ZTAlertCenter::shared().answerTop(!leave)); // yes: keep editing
        QTest::qWait(0);
        EXPECT_EQ(answers, QList<bool>{leave});
        EXPECT_EQ(cancelled, leave ? 1 : 0);
        EXPECT_FALSE(question.isAsking());
    }
}

TEST_F(ZTComposeCloseQuestionTest, ASecondAskerHearsStayWhileTheFirstQuestionIsOpen)
{
    ZTComposeCloseQuestion question;
    question.ask(&window, cancel, record);
    question.ask(&window, cancel, record);
    EXPECT_EQ(answers, QList<bool>{false});
    EXPECT_EQ(ZTAlertCenter::shared().count(), 1);
}

TEST_F(ZTComposeCloseQuestionTest, AQuestionWhoseOwnerIsGoneLetsTheWindowClose)
{
    auto question = std::make_unique<ZTComposeCloseQuestion>();
    question->ask(&window, cancel, record);
    question.reset();
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    QTest::qWait(0);
    EXPECT_EQ(answers, QList<bool>{true});
    EXPECT_EQ(cancelled, 0);
}

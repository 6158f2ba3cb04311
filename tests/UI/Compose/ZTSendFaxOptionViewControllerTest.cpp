/*
 * Tests the send-options dialog. The fixture deletes the user's default-options file, takes
 * ZTFaxModel::defaultOption as the record and shows the controller on it. Tests read the controls
 * after setOption, change them, and call okButtonClick or cancelButtonClick. They then check the
 * record's sendOptions and whether the defaults file exists. One test covers the static
 * deviceTitles naming and the server list chosen from devices added to the logged-in account.
 */
#include "Base/TextField/ZTBaseTextField.h"
#include "Compose/ZTSendFaxOptionViewController.h"
#include "Base/Button/ZTStepper.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Fax/ZTFaxModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ZTSendFaxOptionViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        account.user->initUserDirectorys();
        // With no defaults file, defaultOption builds the record from built-in values, which the
        // first test expects.
        QFile::remove(optionFile());
        option = ZTFaxModel::defaultOption();
        controller = KKMake<ZTSendFaxOptionViewController>();
        controller->resize(ZTSendFaxOptionViewController::kWidth, ZTSendFaxOptionViewController::kHeight);
        controller->setOption(option);
        controller->show();
    }
    void TearDown() override { delete controller; }

    QString optionFile() const { return account.user->getDefaultFaxOptionSettingFilePath(); }

    // A bare device model carrying only an id and a name, enough for titles and list selection.
    static ZTDeviceModelPtr device(const QString &id, const QString &name)
    {
        auto d = std::make_shared<ZTDeviceModel>();
        d->setHexID(id);
        d->setName(name);
        return d;
    }

    ZTTestDAO db;
    ZTLoggedInAccount account{db};
    ZTFaxModelPtr option;
    ZTSendFaxOptionViewController *controller = nullptr;
};

TEST_F(ZTSendFaxOptionViewControllerTest, AFreshRecordShowsTheBuiltInOptions)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Built-in choices: the second priority entry and the first quality entry.
    EXPECT_EQ(controller->priorityButton()->currentIndex(), 1);
    EXPECT_EQ(controller->qualityButton()->currentIndex(), 0);
    EXPECT_FALSE(controller->disableServerHeaderButton()->isChecked());
    EXPECT_FALSE(controller->disableDialPrefixButton()->isChecked());
    EXPECT_FALSE(controller->dateTimePlanButton()->isChecked());
    EXPECT_FALSE(controller->dateTimePlanDatePicker()->isEnabled());
    // The plan picker starts at now and the stop picker one day later; 120 seconds of slack allows
    // for a slow run.
    EXPECT_LE(std::abs(controller->dateTimePlanDatePicker()->dateTime().secsTo(now)), 120);
    EXPECT_LE(std::abs(controller->dateTimeStopDatePicker()->dateTime().secsTo(now.addSecs(86400))), 120);
    EXPECT_EQ(controller->timeLimitStartDatePicker()->time(), QTime(9, 0));
    EXPECT_EQ(controller->timeLimitEndDatePicker()->time(), QTime(18, 0));
    EXPECT_EQ(controller->totalDialTextField()->text(), QStringLiteral("3"));
    EXPECT_EQ(controller->dialRetryTimeTextField()->text(), QStringLiteral("1"));
    EXPECT_FALSE(controller->setAsDefaultButton()->isChecked());
    EXPECT_TRUE(controller->autoButton()->isChecked());
    // The account has no devices here, so the server list stays disabled and "auto" is ticked.
    EXPECT_FALSE(controller->deviceListButton()->isEnabled()) << "no server";
}

TEST_F(ZTSendFaxOptionViewControllerTest, OKStoresTheControlsAndCancelLeavesTheRecord)
{
    controller->priorityButton()->setCurrentIndex(3);
    controller->qualityButton()->setCurrentIndex(1);
    controller->disableDialPrefixButton()->setChecked(true);
    controller->cancelButtonClick();
    // A default-constructed ZTFaxSendOptions is what the fresh record holds, so equality shows
    // that cancel wrote none of the changed controls.
    EXPECT_EQ(option->sendOptions(), ZTFaxSendOptions()) << "cancel changes nothing";

    // setOption reloads the controls from the record, which cancel left unchanged, before the
    // second attempt.
    controller->setOption(option);
    controller->priorityButton()->setCurrentIndex(3);
    controller->qualityButton()->setCurrentIndex(1);
    controller->timeLimitButton()->setChecked(true);
    controller->dateTimeStopButton()->setChecked(true);
    // The shown stop time is captured, because OK must store exactly the value the picker holds.
    const qint64 shown = controller->dateTimeStopDatePicker()->dateTime().toSecsSinceEpoch();
    bool answered = false;
    controller->setCompletion([&](bool ok) { answered = ok; });
    controller->okButtonClick();
    EXPECT_TRUE(answered);
    const ZTFaxSendOptions o = option->sendOptions();
    // Priority index 3 is stored as 4 and quality index 1 as 2, so in both cases the stored value
    // is the index plus one.
    EXPECT_EQ(o.priority, 4);
    EXPECT_EQ(o.quality, 2u);
    // The plan time was not ticked, so it is stored as 0 while the ticked stop time keeps its
    // value.
    EXPECT_EQ(o.dateTimePlan, 0);
    EXPECT_EQ(o.dateTimeStop, shown);
    // The time window is stored as times of day on the fixed date 2000-01-01 in local time, so
    // only the clock time carries meaning.
    EXPECT_EQ(o.timeLimitStart, QDateTime(QDate(2000, 1, 1), QTime(9, 0)).toSecsSinceEpoch());
    EXPECT_EQ(o.timeLimitEnd, QDateTime(QDate(2000, 1, 1), QTime(18, 0)).toSecsSinceEpoch());
    // Without "set as default" no defaults file is left.
    EXPECT_FALSE(QFile::exists(optionFile()));

    // Reloading a record that holds a window shows its tick set.
    controller->setOption(option);
    EXPECT_TRUE(controller->timeLimitButton()->isChecked()) << "a stored window shows ticked";
    controller->setAsDefaultButton()->setChecked(true);
    // OK with "set as default" ticked writes the file that defaultOption then reads; OK without
    // the tick removes the file again.
    controller->okButtonClick();
    EXPECT_TRUE(QFile::exists(optionFile()));
    EXPECT_EQ(ZTFaxModel::defaultOption()->sendOptions().priority, 4) << "the next compose starts from them";
    controller->setAsDefaultButton()->setChecked(false);
    controller->okButtonClick();
    EXPECT_FALSE(QFile::exists(optionFile()));
}

TEST_F(ZTSendFaxOptionViewControllerTest, CountFieldsTakeDigitsAndFollowTheirSteppers)
{
    QLineEdit *dial = controller->totalDialTextField()->textField();
    struct Case
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"07", "7"}, {"123", "12"}, {"4x", "4"}};
    // Typed text is kept to digits: a leading zero is dropped ("07" to "7"), a third digit is
    // refused ("123" to "12") and a letter is ignored ("4x" to "4"). The stepper takes each
    // result.
    for (const Case &c : cases) {
        dial->clear();
        QTest::keyClicks(dial, QString::fromLatin1(c.typed));
        EXPECT_EQ(dial->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(controller->totalDialStepper()->value(), dial->text().toInt());
    }
    dial->selectAll();
    // A cleared field shows 0 rather than nothing.
    QTest::keyClick(dial, Qt::Key_Backspace);
    EXPECT_EQ(dial->text(), QStringLiteral("0"));

    // From 998, two steps end at 999: the first reaches the limit and the second is held there.
    controller->dialRetryTimeStepper()->setValue(998);
    controller->dialRetryTimeStepper()->stepBy(1);
    controller->dialRetryTimeStepper()->stepBy(1);
    EXPECT_EQ(controller->dialRetryTimeTextField()->text(), QStringLiteral("999")) << "the stepper stops at 999";
}

TEST_F(ZTSendFaxOptionViewControllerTest, AlikeServerNamesShowTheirIDs)
{
    // Unique names are shown as they are; when names repeat, each entry gets its id in
    // parentheses, e.g. "Office(A1)".
    EXPECT_EQ(ZTSendFaxOptionViewController::deviceTitles({device("A1", "Office"), device("B2", "Lab")}),
              (QStringList{"Office", "Lab"}));
    EXPECT_EQ(ZTSendFaxOptionViewController::deviceTitles({device("A1", "Office"), device("B2", "Office")}),
              (QStringList{"Office(A1)", "Office(B2)"}));

    // With devices in the account, a record naming device B2 unticks "auto", enables the list and
    // selects index 1, B2's place in the list.
    account.devices->list << device("A1", "Office") << device("B2", "Lab");
    option->setDeviceHexID(QStringLiteral("B2"));
    controller->setOption(option);
    EXPECT_FALSE(controller->autoButton()->isChecked());
    EXPECT_TRUE(controller->deviceListButton()->isEnabled());
    EXPECT_EQ(controller->deviceListButton()->currentIndex(), 1);
}

} // namespace

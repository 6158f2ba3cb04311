/*
 * Covers MVUserInfoViewController, the page that completes a cloud account with name and password,
 * both for a new account given only its address and for the upgrade of an existing local user.
 * Completions are recorded in completed, and fill() types the three fields. A success sends one
 * users/completeUserInfo request, stores the user, and runs the completion and the pop only after
 * the HUD. Failures leave the page usable, and each retry builds a new user object; an answer that
 * arrives after the page is deleted must do nothing.
 */
#include "ZTAccountMoreFixture.h"

#include "Account/MVUserInfoViewController.h"

#include <optional>

namespace {

class MVUserInfoViewControllerTest : public ZTAccountMoreFixture
{
protected:
    MVUserInfoViewController *openNew(const QString &account)
    {
        // A new-account page; every completion appends the user it reports.
        return push(MVUserInfoViewController::initWithAccount(account, [this](const ZTUserModelPtr &user) {
            completed.push_back(user);
        }));
    }

    MVUserInfoViewController *openUpgrade(const ZTUserModelPtr &user)
    {
        // An upgrade page for an existing user, given an empty string as its second argument.
        return push(MVUserInfoViewController::initWithUpgradeUser(user, QString(), [this](const ZTUserModelPtr &done) {
            completed.push_back(done);
        }));
    }

    static void fill(MVUserInfoViewController *page, const QString &name, const QString &password,
                     const QString &again)
    {
        typeInto(page->nameTextField()->textField(), name);
        typeInto(page->passwordTextField()->textField(), password);
        typeInto(page->confirmPasswordTextField()->textField(), again);
    }

    // Users reported by completions, in order.
    QList<ZTUserModelPtr> completed;
};

TEST_F(MVUserInfoViewControllerTest, StartsEmptyWithTheNameFocusedAndConfirmOff)
{
    MVUserInfoViewController *page = openNew(QStringLiteral("13800000000"));
    EXPECT_EQ(page->title(), text("text_complete_info"));
    EXPECT_TRUE(page->nameTextField()->textField()->hasFocus());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_TRUE(page->passwordTextField()->textField()->echoMode() == QLineEdit::Password);
    EXPECT_TRUE(page->confirmPasswordTextField()->textField()->echoMode() == QLineEdit::Password);
    // The password field's bottom stands 5 above the middle of the page.
    EXPECT_EQ(page->passwordTextField()->geometry().bottom() + 1, page->height() / 2 - 5);
    // The confirm button has the same width as the fields, kFieldWidth.
    EXPECT_EQ(page->confirmButton()->width(), MVUserInfoViewController::kFieldWidth);
}

TEST_F(MVUserInfoViewControllerTest, ConfirmNeedsAllThreeFields)
{
    MVUserInfoViewController *page = openNew(QStringLiteral("13800000000"));
    typeInto(page->nameTextField()->textField(), QStringLiteral("A"));
    typeInto(page->passwordTextField()->textField(), QStringLiteral("p"));
    // Name and password alone leave confirm off.
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    // Return with the repetition still empty sends nothing.
    QTest::keyClick(page->nameTextField()->textField(), Qt::Key_Return);
    drain();
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/completeUserInfo")), 0);
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr);
    typeInto(page->confirmPasswordTextField()->textField(), QStringLiteral("p"));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
}

TEST_F(MVUserInfoViewControllerTest, DifferentPasswordsAreRefusedWithoutARequest)
{
    MVUserInfoViewController *page = openNew(QStringLiteral("13800000000"));
    // The repetition has a trailing space, so the texts are compared untrimmed.
    fill(page, QStringLiteral("Ann"), QStringLiteral("secret"), QStringLiteral("secret "));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(topAlert(), text("tips_twice_password_incorrect"));
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/completeUserInfo")), 0);
    EXPECT_EQ(page->nameTextField()->text(), QStringLiteral("Ann"));
    // The refusal is local: nothing is loading and the name is kept.
    EXPECT_FALSE(page->confirmButton()->isLoading());
}

// The address to complete, and whether it should be stored as an e-mail or as a phone number.
struct NewAccountCase
{
    const char *account;
    bool isEmail;
};

class MVUserInfoNewAccountTest : public MVUserInfoViewControllerTest,
                                 public ::testing::WithParamInterface<NewAccountCase>
{
};

TEST_P(MVUserInfoNewAccountTest, CompletesAndStoresTheCloudAccountThenPops)
{
    const QString account = QString::fromLatin1(GetParam().account);
    // The service refuses addresses that are not verified, as the failure test below shows.
    verifyAccount(account);
    MVUserInfoViewController *page = openNew(account);
    QPointer<MVUserInfoViewController> guard(page);
    // One character each is enough: no rule on length.
    fill(page, QStringLiteral("A"), QStringLiteral("p"), QStringLiteral("p"));
    QTest::keyClick(page->confirmPasswordTextField()->textField(), Qt::Key_Return);
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr) << qPrintable(topAlert());

    const auto requests = m_cloud.requests(QStringLiteral("users/completeUserInfo"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(ZTCloudServiceDouble::accountText(requests.last()), account);
    // The name travels as the nickname form field.
    EXPECT_EQ(requests.last().formValue(QStringLiteral("nickname")), QStringLiteral("A"));

    // The tick first; the completion and the pop once it has gone.
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(isOnStack(page));
    runHUDs();
    ASSERT_EQ(completed.size(), 1);
    const ZTUserModelPtr user = completed.first();
    EXPECT_EQ(user->type(), quint64(ZTUserModel::TypeCloud));
    EXPECT_EQ(user->name(), QStringLiteral("A"));
    EXPECT_EQ(GetParam().isEmail ? user->email() : user->phoneNumber(), account);
    // The address lands only in the field that matches its kind; the other stays empty.
    EXPECT_TRUE(GetParam().isEmail ? user->phoneNumber().isEmpty() : user->email().isEmpty());
    ASSERT_GT(user->DBID(), 0);
    EXPECT_EQ(storedText(user->DBID(), QStringLiteral("type")), QStringLiteral("1"));
    // The user is stored with a positive row id and comes first in the stored user list.
    EXPECT_EQ(m_db.dao().userList().value(0), user);
    // Nobody is logged in by the page.
    EXPECT_EQ(m_db.dao().user(), nullptr);
    EXPECT_TRUE(!guard || !isOnStack(guard));
}

// One e-mail address and one phone number, named Email and Phone.
INSTANTIATE_TEST_SUITE_P(Accounts, MVUserInfoNewAccountTest,
                         ::testing::Values(NewAccountCase{"ann@example.com", true},
                                           NewAccountCase{"13800000000", false}),
                         [](const auto &info) { return std::string(info.param.isEmail ? "Email" : "Phone"); });

TEST_F(MVUserInfoViewControllerTest, FailuresLeaveThePageUsableAndARetryUsesAFreshAccountObject)
{
    const QString account = QStringLiteral("13900000000");
    MVUserInfoViewController *page = openNew(account);
    fill(page, QStringLiteral("Ann"), QStringLiteral("pw"), QStringLiteral("pw"));

    // Not verified yet: the service refuses.
    page->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    // The alert shows the text ZTUserModel::errorString gives for the service's refusal code.
    EXPECT_EQ(topAlert(), ZTUserModel::errorString(1001));
    // Kept to show that a retry does not reuse this object.
    const ZTUserModelPtr first = page->user();
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_TRUE(page->nameTextField()->textField()->isEnabled());
    EXPECT_EQ(page->passwordTextField()->text(), QStringLiteral("pw"));

    // The service out of reach.
    m_cloud.setFault(ZTCloudServiceDouble::Fault::ServerError, QStringLiteral("users/completeUserInfo"));
    page->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    EXPECT_EQ(topAlert(), text("tips_connect_server_failed"));
    ZTAlertCenter::shared().answerTop(true);
    const ZTUserModelPtr second = page->user();
    // Each attempt builds a new user object, and failed ones store nothing.
    EXPECT_NE(first, second);
    EXPECT_TRUE(m_db.dao().userList().isEmpty());

    m_cloud.setFault(ZTCloudServiceDouble::Fault::None, QStringLiteral("users/completeUserInfo"));
    // Verifying the account now lets the third attempt succeed.
    verifyAccount(account);
    page->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    runHUDs();
    ASSERT_EQ(completed.size(), 1);
    EXPECT_NE(completed.first(), first);
    EXPECT_NE(completed.first(), second);
    // Only the successful attempt's user is stored and reported.
    EXPECT_EQ(m_db.dao().userList().size(), 1);
}

TEST_F(MVUserInfoViewControllerTest, AnUpgradeKeepsTheRowAndSendsThePhoneNumberOverTheEmail)
{
    const ZTUserModelPtr local = localAccount(QStringLiteral("front-desk"), QStringLiteral("old"));
    const qint64 DBID = local->DBID();
    local->setPhoneNumber(QStringLiteral("13700000000"));
    local->setEmail(QStringLiteral("desk@example.com"));
    // Both phone and e-mail are set, but only the phone is verified; the request below carries the
    // phone.
    verifyAccount(QStringLiteral("13700000000"));
    MVUserInfoViewController *page = openUpgrade(local);
    fill(page, QStringLiteral("Front Desk"), QStringLiteral("new"), QStringLiteral("new"));
    page->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr) << qPrintable(topAlert());
    const auto requests = m_cloud.requests(QStringLiteral("users/completeUserInfo"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(ZTCloudServiceDouble::accountText(requests.last()), QStringLiteral("13700000000"));
    runHUDs();
    ASSERT_EQ(completed.size(), 1);
    // The completion reports the very object that was upgraded, on its old row.
    EXPECT_EQ(completed.first(), local);
    EXPECT_EQ(local->DBID(), DBID);
    EXPECT_EQ(local->type(), quint64(ZTUserModel::TypeCloud));
    EXPECT_EQ(storedText(DBID, QStringLiteral("name")), QStringLiteral("Front Desk"));
    EXPECT_EQ(storedText(DBID, QStringLiteral("type")), QStringLiteral("1"));
}

TEST_F(MVUserInfoViewControllerTest, AnAnswerAfterThePageIsGoneDoesNothing)
{
    // The service's answer will be a failure, which would raise an alert if anything still
    // listened.
    m_cloud.setFault(ZTCloudServiceDouble::Fault::ServerError, QStringLiteral("users/completeUserInfo"));
    // Off any stack, so that it can simply go.
    MVUserInfoViewController *page =
        MVUserInfoViewController::initWithAccount(QStringLiteral("13600000000"), [this](const ZTUserModelPtr &user) {
            completed.push_back(user);
        });
    page->resize(450, 400);
    page->show();
    fill(page, QStringLiteral("Ann"), QStringLiteral("pw"), QStringLiteral("pw"));
    page->confirmButtonClick();
    // While the request runs, an overlay blocks the page and the fields are locked.
    EXPECT_TRUE(page->confirmButton()->isLoading());
    EXPECT_TRUE(page->disabledUserInteractionView()->isVisible());
    EXPECT_FALSE(page->nameTextField()->textField()->isEnabled());
    delete page;
    // Waits until the request has reached the service, then gives its answer 100 ms to arrive.
    ASSERT_TRUE(ZTWaitUntil([this] { return m_cloud.requestCount(QStringLiteral("users/completeUserInfo")) == 1; }));
    QTest::qWait(100);
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr);
    // The answer for the deleted page raises no alert and runs no completion.
    EXPECT_TRUE(completed.isEmpty());
}

} // namespace

/*
 * Drives MVChangePasswordViewController on the navigation stack of ZTAccountMoreFixture, with
 * m_cloud standing in for the service. open() builds the page for one account and optionally sets
 * a completion that records the account it reports, and fill() types the password and its
 * repetition. The tests cover the empty start, local refusal of unequal passwords, a successful
 * reset that pops the page only after its HUD has run, and a table of service refusals that leave
 * the page usable.
 */
#include "ZTAccountMoreFixture.h"

#include "Account/MVChangePasswordViewController.h"

namespace {

class MVChangePasswordViewControllerTest : public ZTAccountMoreFixture
{
protected:
    // Pushes a page for the account; without a completion the page must still work, as the last
    // test shows.
    MVChangePasswordViewController *open(const QString &account, bool withCompletion = true)
    {
        auto *page = KKMake<MVChangePasswordViewController>();
        page->setAccount(account);
        if (withCompletion)
            page->setCompletion([this](const QString &done) { completed << done; });
        return push(page);
    }

    static void fill(MVChangePasswordViewController *page, const QString &password, const QString &again)
    {
        typeInto(page->passwordTextField()->textField(), password);
        typeInto(page->confirmPasswordTextField()->textField(), again);
    }

    // Accounts reported by completions, in order; still empty when no completion has run.
    QStringList completed;
};

TEST_F(MVChangePasswordViewControllerTest, StartsEmptyWithThePasswordFocusedAndConfirmOff)
{
    MVChangePasswordViewController *page = open(QStringLiteral("13800000000"));
    EXPECT_EQ(page->title(), text("text_change_password"));
    EXPECT_TRUE(page->passwordTextField()->textField()->hasFocus());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    // The password field's top sits at kTop.
    EXPECT_EQ(page->passwordTextField()->y(), MVChangePasswordViewController::kTop);
    // Return in the repetition with the password still empty does nothing.
    typeInto(page->confirmPasswordTextField()->textField(), QStringLiteral("x"));
    // A repetition alone does not enable confirm while the password is empty.
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    QTest::keyClick(page->confirmPasswordTextField()->textField(), Qt::Key_Return);
    drain();
    // Return was pressed in the repetition field, yet no reset request went out and no alert was
    // raised.
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/resetPassword")), 0);
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr);
}

TEST_F(MVChangePasswordViewControllerTest, PasswordsDifferingInLetterCaseAreRefused)
{
    MVChangePasswordViewController *page = open(QStringLiteral("13800000000"));
    // "Secret" and "secret" differ only in case, so the comparison is case-sensitive.
    fill(page, QStringLiteral("Secret"), QStringLiteral("secret"));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(topAlert(), text("tips_twice_password_incorrect"));
    EXPECT_EQ(m_cloud.requestCount(QStringLiteral("users/resetPassword")), 0);
}

TEST_F(MVChangePasswordViewControllerTest, SetsTheNewPasswordAtTheServiceOnlyThenPops)
{
    // The service knows the account with password "old", and a matching account is also stored
    // locally.
    m_cloud.addAccount({.number = QStringLiteral("13800000000"), .password = QStringLiteral("old")});
    const ZTUserModelPtr saved =
        storedCloudAccount(QStringLiteral("13800000000"), QStringLiteral("Ann"), QStringLiteral("old"));
    const QString storedBefore = storedText(saved->DBID(), QStringLiteral("password"));
    // The account is marked verified; the NotVerified case below shows that an unverified account
    // is refused.
    verifyAccount(QStringLiteral("13800000000"));
    MVChangePasswordViewController *page = open(QStringLiteral("13800000000"));
    QPointer<MVChangePasswordViewController> guard(page);
    // A one-character password is accepted.
    fill(page, QStringLiteral("n"), QStringLiteral("n"));
    QTest::keyClick(page->confirmPasswordTextField()->textField(), Qt::Key_Return);
    // While the request runs the button shows loading and the password field is locked.
    EXPECT_TRUE(page->confirmButton()->isLoading());
    EXPECT_FALSE(page->passwordTextField()->textField()->isEnabled());
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    EXPECT_EQ(ZTAlertCenter::shared().top(), nullptr) << qPrintable(topAlert());
    EXPECT_EQ(m_cloud.accountWithNumberOrEmail(QStringLiteral("13800000000"))->password, QStringLiteral("n"));
    // The service already holds the new password, but the completion waits for the success HUD.
    EXPECT_TRUE(completed.isEmpty());
    runHUDs();
    EXPECT_EQ(completed, QStringList{QStringLiteral("13800000000")});
    // Afterwards the page is either deleted or no longer on the stack.
    EXPECT_TRUE(!guard || !isOnStack(guard));
    // The saved account keeps what it had.
    EXPECT_EQ(storedText(saved->DBID(), QStringLiteral("password")), storedBefore);
}

// One refusal: name becomes the test name, fault is injected on users/resetPassword, verified and
// known set up the account, and messageKey is the alert text expected.
struct RefusalCase
{
    const char *name;
    ZTCloudServiceDouble::Fault fault;
    bool verified;
    bool known;
    const char *messageKey;
};

class MVChangePasswordRefusalTest : public MVChangePasswordViewControllerTest,
                                    public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(MVChangePasswordRefusalTest, ShowsTheMessageAndKeepsThePageUsable)
{
    const RefusalCase &param = GetParam();
    const QString account = QStringLiteral("ann@example.com");
    if (param.known)
        m_cloud.addAccount({.email = account, .password = QStringLiteral("old")});
    if (param.verified)
        verifyAccount(account);
    m_cloud.setFault(param.fault, QStringLiteral("users/resetPassword"));
    // Opened without a completion, so nothing can pop the page by accident.
    MVChangePasswordViewController *page = open(account, false);
    fill(page, QStringLiteral("new"), QStringLiteral("new"));
    page->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    EXPECT_EQ(topAlert(), text(param.messageKey));
    // Dismisses the alert before the page's state is checked.
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    EXPECT_TRUE(page->passwordTextField()->textField()->isEnabled());
    EXPECT_EQ(page->passwordTextField()->text(), QStringLiteral("new"));
    EXPECT_TRUE(isOnStack(page));
    // No success HUD is queued, so nothing will pop the page later.
    EXPECT_TRUE(pendingHUDs.empty());
}

// NotVerified and NoSuchAccount are answers from the service, ServerError shows the connection
// message, and MissingCode, an answer without a code, shows the unknown-error message.
INSTANTIATE_TEST_SUITE_P(
    Answers, MVChangePasswordRefusalTest,
    ::testing::Values(RefusalCase{"NotVerified", ZTCloudServiceDouble::Fault::None, false, true,
                                  "tips_please_get_verification_code"},
                      RefusalCase{"NoSuchAccount", ZTCloudServiceDouble::Fault::None, true, false,
                                  "text_account_inexistence"},
                      RefusalCase{"Unreachable", ZTCloudServiceDouble::Fault::ServerError, true, true,
                                  "tips_connect_server_failed"},
                      RefusalCase{"NoCode", ZTCloudServiceDouble::Fault::MissingCode, true, true,
                                  "tips_unknown_error"}),
    [](const auto &info) { return std::string(info.param.name); });

// Popping after success does not depend on a completion being set.
TEST_F(MVChangePasswordViewControllerTest, APageWithoutCompletionStillPops)
{
    m_cloud.addAccount({.number = QStringLiteral("13500000000"), .password = QStringLiteral("old")});
    verifyAccount(QStringLiteral("13500000000"));
    MVChangePasswordViewController *page = open(QStringLiteral("13500000000"), false);
    QPointer<MVChangePasswordViewController> guard(page);
    fill(page, QStringLiteral("new"), QStringLiteral("new"));
    page->confirmButtonClick();
    ASSERT_TRUE(waitForAnswer(page->confirmButton()));
    runHUDs();
    EXPECT_TRUE(!guard || !isOnStack(guard));
}

} // namespace

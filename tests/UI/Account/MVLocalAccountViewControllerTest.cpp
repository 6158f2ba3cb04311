/*
 * Drives the local-account creation page inside a real login window. Each test opens the window,
 * clicks the create-local button on the login page and takes the page the navigation controller
 * pushed on top. Tests fill the name and both password fields through fill, then submit by click
 * or Return. They check the alert on top, the stored user list, the creation notification and
 * which page ends on top. drain runs after actions that navigate or announce, so queued work has
 * finished before the checks read state.
 */
#include "ZTAccountScreensFixture.h"

#include "Account/MVLocalAccountViewController.h"
#include "Account/MVLoginRootViewController.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Base/Button/MVCheckBox.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Expand/File/ZTFileFunctions.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Navigation/KKNavigationBar.h"
#include "Navigation/KKNavigationBarBackButton.h"
#include "Navigation/KKNavigationController.h"

#include <QAbstractButton>
#include <QLabel>

#include <QDir>
#include <QPointer>

namespace {

// Holds the window and both pages across a test, so each test starts on the creation page with
// empty fields.
class MVLocalAccountViewControllerTest : public ZTAccountScreensFixture
{
protected:
    // The steps run in order: base fixture first, then an active window so the click reaches the
    // button, then drain so the pushed page is on top before it is read. If ASSERT_NE fails here,
    // gtest skips the test body.
    void SetUp() override
    {
        ZTAccountScreensFixture::SetUp();
        m_window = KKMake<MVLoginWindowController>();
        m_window->show();
        m_window->activateWindow();
        // EXPECT rather than ASSERT: a window that never activates is recorded as a failure, but
        // setup still goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window));
        login = m_window->loginRootViewController()->loginViewController();
        QTest::mouseClick(login->createLocalButton(), Qt::LeftButton);
        drain();
        page = qobject_cast<MVLocalAccountViewController *>(
            m_window->loginRootViewController()->navController()->topViewController());
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        // m_window is a QPointer, so this is null when the window was already destroyed during the
        // test.
        if (m_window)
            m_window->closeController();
        ZTAccountScreensFixture::TearDown();
    }

    // Each field is emptied with setText before typing, so its text ends up exactly as given and
    // not appended to old text. An empty string leaves the field blank, which the first test uses
    // to keep the confirm field empty.
    void fill(const QString &name, const QString &password, const QString &again)
    {
        for (auto [field, text] : {std::pair{page->nameTextField(), name}, std::pair{page->passwordTextField(), password},
                                   std::pair{page->confirmPasswordTextField(), again}}) {
            field->setText(QString());
            typeInto(field->textField(), text);
        }
    }

    QPointer<MVLoginWindowController> m_window;
    MVLoginViewController *login = nullptr;
    // A QPointer, because the page is popped after a successful creation and the deleted-account
    // test reassigns it to a new page.
    QPointer<MVLocalAccountViewController> page;
};

TEST_F(MVLocalAccountViewControllerTest, OpensWithTheButtonOffAndTheNameFieldFocused)
{
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_TRUE(page->nameTextField()->textField()->hasFocus());
    ASSERT_NE(page->navigationBar(), nullptr);
    EXPECT_TRUE(page->navigationBar()->isVisible());
    EXPECT_EQ(page->navigationBar()->titleLabel()->text(), text("action_create_local_account"));
    EXPECT_EQ(page->navigationBar()->height(), 55);
    EXPECT_TRUE(page->navigationBar()->backButton()->isVisible());
    EXPECT_TRUE(page->passwordTextField()->isSecureTextEntry());
    // The name and first password are filled but the confirm field is empty, so the button must
    // stay off.
    fill(QStringLiteral("nora"), QStringLiteral("pw"), QString());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    // Typing only the confirm field, with the other two kept, is enough to enable the button.
    typeInto(page->confirmPasswordTextField()->textField(), QStringLiteral("pw"));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
}

TEST_F(MVLocalAccountViewControllerTest, PasswordsThatDifferOnlyInCaseAreRefused)
{
    // Password and confirmation differ only in letter case, so they count as different.
    fill(QStringLiteral("nora"), QStringLiteral("Secret"), QStringLiteral("secret"));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(topAlert(), text("tips_twice_password_incorrect"));
    EXPECT_TRUE(m_db.dao().userList().isEmpty());
    // After the refusal the typed password stays in its field, and the page is not left.
    EXPECT_EQ(page->passwordTextField()->text(), QStringLiteral("Secret"));
    EXPECT_EQ(m_window->loginRootViewController()->navController()->topViewController(), page.data());
}

TEST_F(MVLocalAccountViewControllerTest, ANameDifferingOnlyInCaseIsTaken)
{
    localAccount(QStringLiteral("Oscar"), QStringLiteral("pw"));
    fill(QStringLiteral("oSCAR"), QStringLiteral("pw2"), QStringLiteral("pw2"));
    // Return in the confirm field submits the same way the button does.
    QTest::keyClick(page->confirmPasswordTextField()->textField(), Qt::Key_Return);
    EXPECT_EQ(topAlert(), text("tips_account_already_exists"));
    EXPECT_EQ(m_db.dao().userList().size(), 1);
    // After a refused name the fields are usable again and the button is not left loading.
    EXPECT_TRUE(page->nameTextField()->textField()->isEnabled());
    EXPECT_FALSE(page->confirmButton()->isLoading());
}

TEST_F(MVLocalAccountViewControllerTest, AStoreThatCannotTakeTheAccountIsNotCalledATakenName)
{
    fill(QStringLiteral("nora"), QStringLiteral("pw"), QStringLiteral("pw"));
    m_db.dao().close(); // every statement fails from here on
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    // A store failure gets its own message, kept apart from the taken-name alert of the previous
    // test.
    EXPECT_EQ(topAlert(), text("tips_account_not_stored"));
    EXPECT_EQ(m_window->loginRootViewController()->navController()->topViewController(), page.data());
}

TEST_F(MVLocalAccountViewControllerTest, NamesWithPatternCharactersAreComparedExactly)
{
    // The existing name holds an underscore, so a name matched as a pattern would wrongly equal
    // the new name.
    localAccount(QStringLiteral("a_c"), QStringLiteral("pw"));
    fill(QStringLiteral("abc"), QStringLiteral("pw"), QStringLiteral("pw"));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(m_db.dao().userList().size(), 2) << "'_' is no wildcard";
    // No alert of any kind, not just no taken-name alert.
    EXPECT_TRUE(ZTAlertCenter::shared().top() == nullptr);
}

TEST_F(MVLocalAccountViewControllerTest, SuccessAnnouncesTheAccountAndTheLoginPageShowsIt)
{
    localAccount(QStringLiteral("older"), QStringLiteral("pw"), true);
    ZTUserModelPtr announced;
    // Stack object passed as the observer's context; it lives for the whole test.
    QObject context;
    ZTObject::observeNotification(&context, kZTUserDidCreateNotification,
                                  [&](const ZTNotification &n) { announced = n.object.value<ZTUserModelPtr>(); });

    fill(QStringLiteral("Pia"), QStringLiteral("pw"), QStringLiteral("pw"));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    drain();

    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced->name(), QStringLiteral("Pia"));
    EXPECT_GT(announced->DBID(), 0);
    // The new account is first in the store's list, ahead of the older one seeded above.
    EXPECT_EQ(m_db.dao().userList().first()->name(), QStringLiteral("Pia"));
    // On success the creation page is popped back to the login page, and the login page shows the
    // new name with an empty password and both options off.
    EXPECT_EQ(m_window->loginRootViewController()->navController()->topViewController(), login);
    EXPECT_EQ(login->accountTextField()->text(), QStringLiteral("Pia"));
    EXPECT_TRUE(login->passwordTextField()->text().isEmpty());
    EXPECT_FALSE(login->rememberButton()->isChecked());
    EXPECT_FALSE(login->autoLoginButton()->isChecked());
    EXPECT_EQ(m_db.dao().user(), nullptr) << "nobody is logged in";
}

TEST_F(MVLocalAccountViewControllerTest, ADeletedAccountsIDAndFolderAreNeverReused)
{
    fill(QStringLiteral("quinn"), QStringLiteral("pw"), QStringLiteral("pw"));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    drain();
    const ZTUserModelPtr quinn = listed(QStringLiteral("quinn"));
    ASSERT_NE(quinn, nullptr);
    const qint64 oldID = quinn->DBID();
    const QString oldFolder = quinn->getUserDirectory();
    ASSERT_TRUE(QDir(oldFolder).exists());
    // A file left in the deleted account's folder shows whether a later account lands in the same
    // folder.
    QFile marker(oldFolder + QStringLiteral("/marker"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    login->deleteUser(quinn);

    // The old page was popped on success, so the test opens a new one and reassigns the QPointer.
    QTest::mouseClick(login->createLocalButton(), Qt::LeftButton);
    drain();
    page = qobject_cast<MVLocalAccountViewController *>(
        m_window->loginRootViewController()->navController()->topViewController());
    ASSERT_NE(page, nullptr);
    fill(QStringLiteral("rae"), QStringLiteral("pw"), QStringLiteral("pw"));
    QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
    drain();

    const ZTUserModelPtr rae = listed(QStringLiteral("rae"));
    ASSERT_NE(rae, nullptr);
    // A larger ID, not just a different one, so freed IDs are not handed out again.
    EXPECT_GT(rae->DBID(), oldID);
    EXPECT_NE(rae->getUserDirectory(), oldFolder);
    EXPECT_FALSE(QFile::exists(rae->getUserDirectory() + QStringLiteral("/marker")));
}

} // namespace

/*
 * Opens each generation of login window for real, forces light then dark appearance, and measures
 * on-screen contrast of the account fields' placeholders, the focus ring and the disabled sign-in
 * button's title. openOlder and openNewer each build, show and activate one window and return its
 * login form. TearDown clears the forced style, deletes the older window and closes the newer one;
 * the QPointers let it skip windows a test never opened. expectReadable takes each field from
 * resting to focused in both appearances, while expectDisabledTitleReads grabs the whole window as
 * an image and samples the middle of the button.
 */
#include "ZTAccountMoreFixture.h"

#include "Account/MVLocalAccountViewController.h"
#include "Account/MVLoginRootViewController.h"
#include "Account/MVLoginViewController.h"
#include "Account/MVLoginWindowController.h"
#include "Account/ZTLoginViewController.h"
#include "Account/ZTLoginWinCtrl.h"
#include "Account/ZTRegisterViewController.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Navigation/KKNavigationController.h"
#include "support/Widgets/ZTShownContrast.h"

#include <QPushButton>

namespace {

// The sign-in and create-account fields of both generations, in the real
// windows: the placeholder is their only label, so it reads at 4.5:1 on the
// fill, and the field being typed in shows a ring of 3:1 against the page.
class ZTAccountFieldContrastTest : public ZTAccountMoreFixture
{
protected:
    void TearDown() override
    {
        // The forced style lives on the shared manager, so without this reset the next test would
        // start in whatever appearance the last loop left, which is dark.
        KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
        // Deleting through data() of a null QPointer is a no-op, so tests that never opened the
        // older window pass straight through.
        delete m_older.data();
        // The newer window is closed through its controller rather than deleted; the check covers
        // tests that never called openNewer.
        if (m_newer)
            m_newer->closeController();
        ZTAccountMoreFixture::TearDown();
    }

    ZTLoginViewController *openOlder()
    {
        m_older = ZTLoginWinCtrl::createByStoryboard();
        m_older->showWindow();
        m_older->activateWindow();
        // EXPECT rather than ASSERT, so a window that fails to activate is reported but the form
        // is still returned and measured.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_older));
        drain();
        return m_older->loginViewController();
    }

    MVLoginViewController *openNewer()
    {
        m_newer = KKMake<MVLoginWindowController>();
        m_newer->show();
        m_newer->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_newer));
        drain();
        // The newer form sits two levels down, under the login root controller, unlike the older
        // window which hands it out directly.
        return m_newer->loginRootViewController()->loginViewController();
    }

    // Every field in both appearances: resting (placeholder), then typed in
    // (placeholder still shown, and the ring).
    static void expectReadable(const QList<KKTextField *> &fields)
    {
        // Only the active window's fields take the keyboard.
        QWidget *window = fields.value(0)->window();
        window->activateWindow();
        // An ASSERT in a void helper returns only from this helper; the calling test carries on
        // with its next step.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
            // Each appearance is forced before any field is measured, and drain lets the restyle
            // reach the widgets.
            KKAppearanceManager::shared()->setForcedStyle(style);
            drain();
            const char *appearance = style == KKAppearanceManager::Dark ? "dark" : "light";
            for (KKTextField *field : fields) {
                // The trace joins placeholder and appearance, for example "Password in dark", so a
                // failure names one field in one appearance.
                SCOPED_TRACE(field->placeholder().toStdString() + " in " + appearance);
                ASSERT_TRUE(field->isVisible());
                // A leftover typed value would hide the placeholder being measured, so the field
                // must start empty.
                ASSERT_TRUE(field->text().isEmpty());
                // Focus is cleared first so each field is measured at rest even if the previous
                // field or appearance left it focused.
                field->textField()->clearFocus();
                drain();
                ASSERT_FALSE(field->isEditing());
                EXPECT_GE(ZTPlaceholderContrast(field->textField()), 4.5) << "resting";

                // TabFocusReason gives the field focus the way keyboard navigation would, the
                // state in which the ring is expected.
                field->textField()->setFocus(Qt::TabFocusReason);
                drain();
                ASSERT_TRUE(field->isEditing());
                EXPECT_GE(ZTPlaceholderContrast(field->textField()), 4.5) << "typed in";
                // The ring is measured on the wrapper field, while both placeholder checks take
                // its inner text field.
                EXPECT_GE(ZTEdgeContrast(field), 3.0) << "the ring";
            }
        }
    }

    // The sign-in button, disabled while a field is empty: greyed, yet its
    // title reads at 4.5:1 on its fill in both appearances.
    static void expectDisabledTitleReads(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // The button must already be disabled; the caller ensures this by leaving the account
        // field empty.
        ASSERT_FALSE(button->isEnabled());
        for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
            SCOPED_TRACE(style == KKAppearanceManager::Dark ? "dark" : "light");
            KKAppearanceManager::shared()->setForcedStyle(style);
            drain();
            // The whole window is grabbed so the pixels are the button as drawn over its page.
            const QImage image = button->window()->grab().toImage();
            const int end = button->height() / 2;
            // Half the height is cut from each end and 3 px from top and bottom, keeping the
            // middle; a 200 x 40 button leaves a 160 x 34 rectangle.
            const QRect title = ZTRectInWindow(button).adjusted(end, 3, -end, -3);
            EXPECT_GE(ZTStrongestContrast(image, title), 4.5);
            // hsvSaturationF runs from 0 to 1; below 0.1 the most common colour in the rectangle
            // is close to grey.
            EXPECT_LT(ZTMostCommonColour(image, title).hsvSaturationF(), 0.1) << "a grey fill, not the accent";
        }
    }

    // These QPointers go null if their window is destroyed elsewhere, which keeps TearDown from
    // deleting it twice.
    QPointer<ZTLoginWinCtrl> m_older;
    QPointer<MVLoginWindowController> m_newer;
};

TEST_F(ZTAccountFieldContrastTest, TheOlderSignInAndCreateAccountFieldsReadInBothAppearances)
{
    ZTLoginViewController *login = openOlder();
    expectReadable({login->accountNameTextField(), login->pwdTextField()});

    // Looked up by object name, so renaming the button in the form breaks this test before any
    // contrast is measured.
    auto *create = login->findChild<QPushButton *>(QStringLiteral("createLocalAccountButton"));
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    drain();
    // The registration page must be a descendant of the login form after the click for this lookup
    // to find it.
    auto *register_ = login->findChild<ZTRegisterViewController *>();
    ASSERT_NE(register_, nullptr);
    ASSERT_TRUE(register_->isVisible());
    expectReadable({register_->accountNameTextField(), register_->enterPwdTextField(),
                    register_->enterPwdAgainTextField()});
}

TEST_F(ZTAccountFieldContrastTest, TheNewerSignInAndCreateAccountFieldsReadInBothAppearances)
{
    MVLoginViewController *login = openNewer();
    expectReadable({login->accountTextField(), login->passwordTextField()});

    QTest::mouseClick(login->createLocalButton(), Qt::LeftButton);
    drain();
    // The newer window shows create-account by pushing a page on its navigation controller; the
    // cast yields null if the top page is anything else.
    auto *create = qobject_cast<MVLocalAccountViewController *>(
        m_newer->loginRootViewController()->navController()->topViewController());
    ASSERT_NE(create, nullptr);
    expectReadable({create->nameTextField(), create->passwordTextField(), create->confirmPasswordTextField()});
}

// Both windows are opened in one test; each check runs on its own window, and the asserts confirm
// each starts with an empty account name so its sign-in is disabled.
TEST_F(ZTAccountFieldContrastTest, TheDisabledSignInOfBothGenerationsReadsInBothAppearances)
{
    ZTLoginViewController *older = openOlder();
    ASSERT_TRUE(older->accountNameTextField()->text().isEmpty());
    expectDisabledTitleReads(older->findChild<QAbstractButton *>(QStringLiteral("loginButton")));

    MVLoginViewController *newer = openNewer();
    ASSERT_TRUE(newer->accountTextField()->text().isEmpty());
    expectDisabledTitleReads(newer->findChild<QAbstractButton *>(QStringLiteral("loginButton")));
}

} // namespace

/*
 * Tests the device users page against the fixture's fax test server. It covers the user list read
 * by GET_USER_INFO, the built-in admin with fixed rights, adding, updating and deleting users,
 * password handling, the extension length rule, the email forwarding fields, keyboard access,
 * focus rings and layout. SetUp gives the login account extension 801 and seeds one more user
 * whose stored password is a digest. Tests call setDevice and wait until the page has no request
 * pending. Requests sent on Apply are parsed into tags, to check both what was sent and what was
 * left out, such as an untouched password.
 */
#include "Device/ZTDeviceUserVC.h"

#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Expand/Crypto/ZTCrypto.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/ZTContrastRatio.h"
#include "support/Widgets/ZTShownContrast.h"
#include "../Device/ZTDevicePageFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOption>
#include <QTest>

namespace {

using User = ZTDeviceUserModel;

class ZTDeviceUserVCTest : public ZTDevicePageFixture
{
protected:
    void SetUp() override
    {
        ZTDevicePageFixture::SetUp();
        // The admin row shows the login account's extension and the seeded user has 802, so a row
        // can be told apart by its extension.
        device->setUserExtensionNumber(QStringLiteral("801"));
        // The seeded USER_PWD is a stored digest. An update without a new password must leave it
        // in place on the server.
        admin.users.append({QStringLiteral("anna"), {{QStringLiteral("EXT_NUM"), QStringLiteral("802")},
                                                     {QStringLiteral("PERMISSION"), QStringLiteral("6")},
                                                     {QStringLiteral("EMAIL_OPT"), QStringLiteral("6")},
                                                     {QStringLiteral("USER_PWD"), QStringLiteral("old-digest")}}});
        page = KKMake<ZTDeviceUserVC>();
        page->resize(720, 620);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        ZTDevicePageFixture::TearDown();
    }

    // The page counts as settled when no request is outstanding.
    bool settled() const { return page->waitCount() == 0; }
    bool showRead()
    {
        page->setDevice(device);
        // Waits for at least one user list read and an idle page.
        return ZTWaitUntil([&] { return settled() && countOf(QStringLiteral("GET_USER_INFO")) >= 1; });
    }
    bool showUser(const QString &name)
    {
        // Returns false at once for a name that is not in the list, instead of waiting for the
        // whole timeout.
        const int row = int(page->userNames().indexOf(name));
        if (row < 0)
            return false;
        QListWidgetItem *item = page->userListView()->item(row);
        // Clicks the centre of the row's rectangle in the viewport, as a user would, rather than
        // setting the current row in code.
        QTest::mouseClick(page->userListView()->viewport(), Qt::LeftButton, {},
                          page->userListView()->visualItemRect(item).center());
        // Done once the page has read that user and no request is left.
        return ZTWaitUntil([&] { return settled() && page->user().name() == name; });
    }
    static void type(ZTTextField *field, const QString &text)
    {
        // Selecting all before typing replaces the text. For an empty text, Backspace deletes the
        // selection and leaves the field empty.
        field->textField()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->textField(), Qt::Key_Backspace);
        else
            QTest::keyClicks(field->textField(), text);
    }
    bool applyAndWait(const QString &action)
    {
        // Counting before the click means only a new request of that action ends the wait. The
        // pause after it lets the reply be handled.
        const int before = countOf(action);
        QTest::mouseClick(page->applyButton(), Qt::LeftButton);
        const bool sent = ZTWaitUntil([&] { return countOf(action) > before; });
        QTest::qWait(30);
        return sent;
    }
    QString sentValue(const QString &action, const QString &tag) const
    {
        for (const auto &[name, value] : ZTFaxTestServerAdmin::tags(lastRequestText(action))) {
            if (name == tag)
                return value;
        }
        return QString();
    }
    // Tells a missing tag apart from one sent empty, which sentValue cannot do.
    bool sentTag(const QString &action, const QString &tag) const
    {
        for (const auto &[name, value] : ZTFaxTestServerAdmin::tags(lastRequestText(action))) {
            if (name == tag)
                return true;
        }
        return false;
    }

    ZTDeviceUserVC *page = nullptr;
};

TEST_F(ZTDeviceUserVCTest, AFreshPageShowsAdminWhoseRightsCannotChange)
{
    // The admin comes first and is selected after the read. Its name field and five permission
    // boxes are disabled while forwarding to email stays enabled. It cannot be deleted, and its
    // password field shows the mask rather than a value.
    ASSERT_TRUE(showRead());
    EXPECT_EQ(page->userNames(), QStringList({QStringLiteral("admin"), QStringLiteral("anna")}));
    EXPECT_EQ(page->user().name(), QStringLiteral("admin"));
    EXPECT_EQ(page->highlightedRow(), 0);
    EXPECT_EQ(page->extensionField()->text(), QStringLiteral("801"));
    EXPECT_FALSE(page->userNameField()->isEnabled());
    for (User::Permission bit : {User::Administer, User::Distribute, User::SendFax, User::ReceiveFax, User::RemoteAccess})
        EXPECT_FALSE(page->permissionCheck(bit)->isEnabled()) << bit;
    EXPECT_TRUE(page->permissionCheck(User::ForwardToEmail)->isEnabled());
    EXPECT_FALSE(page->deleteUserButton()->isEnabled());
    EXPECT_EQ(page->passwordField()->text(), ZTDeviceUserVC::passwordMask());

    // Even when asked directly, the built-in account is not deleted.
    page->deleteUserButtonClicked();
    QTest::qWait(30);
    EXPECT_EQ(countOf(QStringLiteral("DELETE_USER")), 0);
}

TEST_F(ZTDeviceUserVCTest, TheAdminsFixedRightsReadInBothAppearances)
{
    // The administrator's rights are shown disabled: greyed, but their titles
    // read at 4.5:1 on the box.
    ASSERT_TRUE(showRead());
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        SCOPED_TRACE(style == KKAppearanceManager::Dark ? "dark" : "light");
        // Forcing a style and waiting lets the page repaint before it is grabbed.
        KKAppearanceManager::shared()->setForcedStyle(style);
        QTest::qWait(20);
        const QImage image = page->grab().toImage();
        for (User::Permission bit : {User::Administer, User::SendFax, User::RemoteAccess}) {
            QCheckBox *check = page->permissionCheck(bit);
            ASSERT_FALSE(check->isEnabled()) << bit;
            QStyleOptionButton option;
            option.initFrom(check);
            // The title's rectangle starts after the indicator and the label spacing, so only the
            // text area is measured. For example, a 16 px indicator and 4 px of spacing move the
            // left edge in by 20 px.
            const int indent = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, check)
                               + check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, check);
            const QRect title = QRect(check->mapTo(page, QPoint(0, 0)), check->size()).adjusted(indent, 0, 0, 0);
            EXPECT_GE(ZTStrongestContrast(image, title), 4.5) << check->text().toStdString();
        }
    }
    // The forced style is cleared so later tests see the normal appearance.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

TEST_F(ZTDeviceUserVCTest, AnUntouchedOrClearedPasswordIsNotSentOnUpdate)
{
    ASSERT_TRUE(showRead());
    ASSERT_TRUE(showUser(QStringLiteral("anna")));
    EXPECT_EQ(page->highlightedRow(), 1);
    EXPECT_TRUE(page->deleteUserButton()->isEnabled());
    // Applying without touching the password sends neither the user password nor the SMTP
    // password.
    ASSERT_TRUE(applyAndWait(QStringLiteral("MODIFY_USER")));
    EXPECT_FALSE(sentTag(QStringLiteral("MODIFY_USER"), QStringLiteral("USER_PWD")));
    EXPECT_FALSE(sentTag(QStringLiteral("MODIFY_USER"), QStringLiteral("SMTP_PWD")));

    // A cleared field is treated like an untouched one, and the stored digest on the server stays
    // as it was.
    type(page->passwordField(), QString());
    ASSERT_TRUE(applyAndWait(QStringLiteral("MODIFY_USER")));
    EXPECT_FALSE(sentTag(QStringLiteral("MODIFY_USER"), QStringLiteral("USER_PWD")));
    EXPECT_EQ(admin.user(QStringLiteral("anna"))->fields.value(QStringLiteral("USER_PWD")), QStringLiteral("old-digest"));

    type(page->passwordField(), QStringLiteral("fresh pass"));
    ASSERT_TRUE(applyAndWait(QStringLiteral("MODIFY_USER")));
    // A new password is sent as its MD5 digest, and the plain text appears nowhere in the request.
    EXPECT_EQ(sentValue(QStringLiteral("MODIFY_USER"), QStringLiteral("USER_PWD")), ZTString::ztMD5(QStringLiteral("fresh pass")));
    EXPECT_FALSE(lastRequestText(QStringLiteral("MODIFY_USER")).contains(QStringLiteral("fresh pass")));
}

TEST_F(ZTDeviceUserVCTest, AddingSendsTheDigestAndShowsTheNewUserHighlighted)
{
    ASSERT_TRUE(showRead());
    QTest::mouseClick(page->addUserButton(), Qt::LeftButton);
    // Add mode enables the name field, ticks send and receive by default and clears the row
    // highlight.
    ASSERT_TRUE(page->isAddUser());
    EXPECT_TRUE(page->userNameField()->isEnabled());
    EXPECT_TRUE(page->permissionCheck(User::SendFax)->isChecked());
    EXPECT_TRUE(page->permissionCheck(User::ReceiveFax)->isChecked());
    EXPECT_EQ(page->highlightedRow(), -1);
    type(page->userNameField(), QStringLiteral("bert"));
    type(page->passwordField(), QStringLiteral("b3rt-pass"));
    type(page->extensionField(), QStringLiteral("803"));
    // RemoteAccess is ticked on top of the defaults, and the permission value sent becomes 28.
    QTest::mouseClick(page->permissionCheck(User::RemoteAccess), Qt::LeftButton);
    ASSERT_TRUE(applyAndWait(QStringLiteral("ADD_USER")));

    EXPECT_EQ(sentValue(QStringLiteral("ADD_USER"), QStringLiteral("USER_PWD")), ZTString::ztMD5(QStringLiteral("b3rt-pass")));
    EXPECT_EQ(sentValue(QStringLiteral("ADD_USER"), QStringLiteral("PERMISSION")), QStringLiteral("28"));
    EXPECT_EQ(sentValue(QStringLiteral("ADD_USER"), QStringLiteral("EXT_NUM")), QStringLiteral("803"));
    // After the add the list is read again, and the new user is selected as the third row. The
    // page then leaves add mode, masks the password and keeps no password in the model.
    ASSERT_TRUE(ZTWaitUntil([&] { return settled() && page->userNames().contains(QStringLiteral("bert")) &&
                                         page->user().name() == QStringLiteral("bert"); }));
    EXPECT_FALSE(page->isAddUser());
    EXPECT_EQ(page->highlightedRow(), 2);
    EXPECT_EQ(page->passwordField()->text(), ZTDeviceUserVC::passwordMask());
    EXPECT_TRUE(page->user().password().isEmpty());
}

TEST_F(ZTDeviceUserVCTest, ANewUserWithoutPasswordOrNameIsRefused)
{
    ASSERT_TRUE(showRead());
    // In add mode Apply checks the name first, then the password, each with its own alert. No
    // ADD_USER is sent while either is missing, and the page stays in add mode.
    page->addUserButtonClicked();
    type(page->extensionField(), QStringLiteral("804"));
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedString(QStringLiteral("tips_user_name_cannot_be_empty")));
    ZTAlertCenter::shared().answerTop(true);

    type(page->userNameField(), QStringLiteral("carl"));
    QTest::mouseClick(page->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), ZTLocalizedString(QStringLiteral("tips_password_cannot_be_empty")));
    ZTAlertCenter::shared().answerTop(true);
    EXPECT_EQ(countOf(QStringLiteral("ADD_USER")), 0);
    EXPECT_TRUE(page->isAddUser());
}

TEST_F(ZTDeviceUserVCTest, TheExtensionMustBeAsLongAsTheLoginAccounts)
{
    struct Case
    {
        QString login;
        QString typed;
        bool accepted;
    };
    // The extension must have as many characters as the login account's. With 801, "12" is refused
    // and "999" accepted. With an empty login, "5" is refused and an empty extension accepted.
    const Case cases[] = {
        {QStringLiteral("801"), QStringLiteral("12"), false},
        {QStringLiteral("801"), QStringLiteral("999"), true},
        {QString(), QStringLiteral("5"), false},
        {QString(), QString(), true},
    };
    ASSERT_TRUE(showRead());
    ASSERT_TRUE(showUser(QStringLiteral("anna")));
    for (const Case &c : cases) {
        // The login extension changes on the device between cases without a reload, so the rule
        // uses the value current at Apply time.
        device->setUserExtensionNumber(c.login);
        type(page->extensionField(), c.typed);
        const int before = countOf(QStringLiteral("MODIFY_USER"));
        QTest::mouseClick(page->applyButton(), Qt::LeftButton);
        if (c.accepted) {
            EXPECT_TRUE(ZTWaitUntil([&] { return countOf(QStringLiteral("MODIFY_USER")) > before; })) << c.typed.toStdString();
            QTest::qWait(30);
        } else {
            ASSERT_TRUE(waitForAlert()) << c.typed.toStdString();
            // The refusal's alert names the required length, for example 3 for 801.
            EXPECT_TRUE(alertText().contains(QString::number(c.login.size()))) << alertText().toStdString();
            ZTAlertCenter::shared().answerTop(true);
            EXPECT_EQ(countOf(QStringLiteral("MODIFY_USER")), before);
        }
    }
}

TEST_F(ZTDeviceUserVCTest, ForwardingChoicesEnableTheirFields)
{
    ASSERT_TRUE(showRead());
    ASSERT_TRUE(showUser(QStringLiteral("anna")));
    // EMAIL_OPT 6: always, private SMTP.
    EXPECT_TRUE(page->smtpSettingPopUp()->isEnabled());
    EXPECT_TRUE(page->smtpAddressField()->isEnabled());
    page->emailOptionPopUp()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's pick
    // would emit it.
    emit page->emailOptionPopUp()->activated(0);
    // Choice 0 turns forwarding off and disables every mail field checked here.
    EXPECT_FALSE(page->smtpSettingPopUp()->isEnabled());
    EXPECT_FALSE(page->emailToField()->isEnabled());
    EXPECT_FALSE(page->smtpAddressField()->isEnabled());
    EXPECT_FALSE(page->emailFromField()->isEnabled());
    page->emailOptionPopUp()->setCurrentIndex(2);
    emit page->emailOptionPopUp()->activated(2);
    page->smtpSettingPopUp()->setCurrentIndex(0);
    emit page->smtpSettingPopUp()->activated(0);
    // With forwarding choice 2 and SMTP setting 0, the SMTP setting and the recipient field are
    // open but the SMTP user field stays closed.
    EXPECT_TRUE(page->smtpSettingPopUp()->isEnabled());
    EXPECT_TRUE(page->emailToField()->isEnabled());
    EXPECT_FALSE(page->smtpUserField()->isEnabled());
    ASSERT_TRUE(applyAndWait(QStringLiteral("MODIFY_USER")));
    // The chosen popup index is what goes out as EMAIL_OPT.
    EXPECT_EQ(sentValue(QStringLiteral("MODIFY_USER"), QStringLiteral("EMAIL_OPT")), QStringLiteral("2"));
}

TEST_F(ZTDeviceUserVCTest, CancellingAnAdditionGoesBackToAdminAndDeletingReadsTheListAgain)
{
    ASSERT_TRUE(showRead());
    page->addUserButtonClicked();
    const int reads = countOf(QStringLiteral("GET_USER_INFO"));
    // In add mode the delete button cancels the addition. It leaves add mode, reads the list again
    // and goes back to admin without sending ADD_USER.
    QTest::mouseClick(page->deleteUserButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTWaitUntil([&] { return settled() && countOf(QStringLiteral("GET_USER_INFO")) > reads; }));
    EXPECT_FALSE(page->isAddUser());
    EXPECT_EQ(page->user().name(), QStringLiteral("admin"));
    EXPECT_EQ(countOf(QStringLiteral("ADD_USER")), 0);

    ASSERT_TRUE(showUser(QStringLiteral("anna")));
    QTest::mouseClick(page->deleteUserButton(), Qt::LeftButton);
    // Deleting asks first (see DeletingAUserAsksFirstNamingTheUser); yes deletes.
    ASSERT_TRUE(waitForAlert());
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(true));
    // After the confirmed delete the list is read again, leaving only admin, and the user is gone
    // from the server.
    ASSERT_TRUE(ZTWaitUntil([&] { return settled() && page->userNames() == QStringList{QStringLiteral("admin")}; }));
    EXPECT_EQ(page->user().name(), QStringLiteral("admin"));
    EXPECT_FALSE(admin.user(QStringLiteral("anna")));
}

TEST_F(ZTDeviceUserVCTest, DeletingAUserAsksFirstNamingTheUser)
{
    ASSERT_TRUE(showRead());
    ASSERT_TRUE(showUser(QStringLiteral("anna")));
    QTest::mouseClick(page->deleteUserButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertText().contains(QStringLiteral("anna"))) << alertText().toStdString();
    // No: nothing is sent and the user stays.
    ASSERT_TRUE(ZTAlertCenter::shared().answerTop(false));
    QTest::qWait(30);
    EXPECT_EQ(countOf(QStringLiteral("DELETE_USER")), 0);
    EXPECT_TRUE(admin.user(QStringLiteral("anna")));
    // The chosen user stays selected after the refusal.
    EXPECT_EQ(page->user().name(), QStringLiteral("anna"));
}

TEST_F(ZTDeviceUserVCTest, ShowingThePageAgainLeavesAHalfTypedAddition)
{
    ASSERT_TRUE(showRead());
    page->addUserButtonClicked();
    ASSERT_TRUE(page->isAddUser());
    // Calling setDevice again while an addition is half typed drops add mode and goes back to
    // admin.
    ASSERT_TRUE(showRead());
    EXPECT_FALSE(page->isAddUser());
    EXPECT_EQ(page->user().name(), QStringLiteral("admin"));
}

// A keyboard user reaches the names with Tab and picks a user with the arrows,
// as a click does; the list keeps the keyboard for the next name and is read
// out by its name.
TEST_F(ZTDeviceUserVCTest, TheKeyboardReachesTheNamesAndArrowsPickAUser)
{
    // The window must be active for focus changes and key presses to reach the list.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    ASSERT_TRUE(showRead());
    QListWidget *list = page->userListView();
    EXPECT_EQ(list->accessibleName(), ZTLocalizedString(QStringLiteral("text_user_list")));
    EXPECT_FALSE(list->accessibleName().isEmpty());

    page->addUserButton()->setFocus(Qt::OtherFocusReason);
    // Backtab from the add button moves focus back to the list, whose current row matches the
    // highlighted row.
    QTest::keyClick(page->addUserButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), page->highlightedRow());

    const struct
    {
        Qt::Key key;
        const char *user;
    } steps[] = {{Qt::Key_Down, "anna"}, {Qt::Key_Down, "anna"}, {Qt::Key_Up, "admin"}, {Qt::Key_End, "anna"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.user);
        const QString name = QString::fromLatin1(step.user);
        // moves records whether the key should change the user, which decides whether a new
        // GET_USER_INFO is expected.
        const bool moves = page->user().name() != name;
        const int reads = countOf(QStringLiteral("GET_USER_INFO"));
        QTest::keyClick(list, step.key);
        ASSERT_TRUE(ZTWaitUntil([&] { return settled() && page->user().name() == name; }));
        // A key that stays on the last name asks for nothing.
        EXPECT_EQ(countOf(QStringLiteral("GET_USER_INFO")), reads + (moves ? 1 : 0));
        EXPECT_EQ(page->highlightedRow(), page->userNames().indexOf(name));
        EXPECT_EQ(list->currentRow(), page->highlightedRow());
        // The extension field confirms the form shows the picked user: 802 for the seeded user,
        // 801 for admin.
        EXPECT_EQ(page->extensionField()->text(), name == QStringLiteral("anna") ? QStringLiteral("802") : QStringLiteral("801"));
        EXPECT_TRUE(list->hasFocus());
    }

    // A click picks as before and leaves the keyboard where it was.
    page->applyButton()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(showUser(QStringLiteral("admin")));
    EXPECT_FALSE(list->hasFocus());

    // While a new user is typed the names are out of reach.
    page->addUserButtonClicked();
    // In add mode the list is disabled, so Backtab from the name field skips it.
    EXPECT_FALSE(list->isEnabled());
    page->userNameField()->textField()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(page->userNameField()->textField(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(list->hasFocus());
}

TEST_F(ZTDeviceUserVCTest, TheNamesShowARingWhileTheyHoldTheKeyboardInBothAppearances)
{
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    ASSERT_TRUE(showRead());
    QListWidget *list = page->userListView();
    auto *appearance = KKAppearanceManager::shared();
    for (const bool light : {true, false}) {
        SCOPED_TRACE(light ? "light" : "dark");
        appearance->setForcedStyle(light ? KKAppearanceManager::Light : KKAppearanceManager::Dark);
        QTest::qWait(20);
        // The list's own ground, and a point on its edge half way down.
        const auto edgeAndGround = [&] {
            const QImage image = page->listFrame()->grab().toImage();
            const QPoint origin = list->mapTo(page->listFrame(), QPoint(0, 0));
            const int middle = origin.y() + list->height() / 2;
            return std::pair{image.pixelColor(origin.x() + 1, middle),
                             image.pixelColor(origin.x() + list->width() / 2, origin.y() + list->height() - 6)};
        };
        page->applyButton()->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        const auto [restingEdge, ground] = edgeAndGround();
        // Without focus the edge is barely distinct from the list's ground, under 1.5:1.
        EXPECT_LT(ZTContrastRatio(restingEdge, ground), 1.5) << "no ring without the keyboard";

        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        QTest::qWait(20);
        const auto [focusedEdge, focusedGround] = edgeAndGround();
        // With tab focus the edge must reach 3:1 against the list's ground and also against the
        // frame's window colour.
        EXPECT_GE(ZTContrastRatio(focusedEdge, focusedGround), 3.0)
            << focusedEdge.name().toStdString() << " on " << focusedGround.name().toStdString();
        EXPECT_GE(ZTContrastRatio(focusedEdge, page->listFrame()->palette().color(QPalette::Window)), 3.0);
    }
    appearance->setForcedStyle(std::nullopt);
}

TEST_F(ZTDeviceUserVCTest, InANarrowPageTheNamesComeUnderTheirOwnHeading)
{
    // At 480 px wide the names' heading sits above the account section, and at 720 px it is level
    // with that section's title.
    const struct
    {
        int width;
        bool stacked;
    } cases[] = {{480, true}, {720, false}};
    ASSERT_TRUE(showRead());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        page->resize(c.width, 620);
        QTest::qWait(20);
        QLabel *heading = page->listTitleLabel();
        ASSERT_TRUE(heading->isVisible());
        EXPECT_EQ(heading->text(), QStringLiteral("Users"));
        const QRect names = page->listFrame()->geometry();
        // In both widths the heading reads "Users", lines up with the list's left edge and ends
        // above the list.
        EXPECT_LE(heading->geometry().bottom(), names.top());
        EXPECT_EQ(heading->x(), names.x());
        // Two levels up from the name field is the account section, whose top is compared with the
        // heading's.
        const QRect account = page->userNameField()->parentWidget()->parentWidget()->geometry();
        if (c.stacked)
            EXPECT_LT(heading->geometry().top(), account.top()) << "the first heading of the page";
        else
            EXPECT_EQ(heading->geometry().top(), account.top()) << "level with the account's title";
    }
}

} // namespace

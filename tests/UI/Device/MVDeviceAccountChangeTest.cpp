// "Change device account" from the home window's device page, against the
// real device manager of a local account and the loopback test fax server.
#include "../OlderDevice/ZTOlderDeviceFixture.h"

#include "Base/Button/MVConfirmButton.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVTextField.h"
#include "Device/Add/MVVerifyDevicePanel.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceNotifications.h"
#include "Device/MVDeviceRootViewController.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QApplication>
#include <QLabel>

namespace {

class MVDeviceAccountChangeTest : public ZTOlderDeviceFixture
{
protected:
    void SetUp() override
    {
        ZTOlderDeviceFixture::SetUp();
        // Stores the fixture's server under a display name before start, so the manager lists it
        // as its first device.
        storeServer(serverID, QStringLiteral("Front Office"), 15);
        start();
        window = std::make_unique<QWidget>();
        window->resize(1000, 640);
        root = KKMake<MVDeviceRootViewController>(window.get());
        root->resize(1000, 640);
        window->show();
        // Null if the manager lists no device, and the first test asserts it is set.
        device = manager->devicesList().value(0);
    }
    void TearDown() override
    {
        // The window owns root, so it is destroyed first and deferred deletes are flushed before
        // the fixture's own teardown.
        window.reset();
        flushDeletes();
        ZTOlderDeviceFixture::TearDown();
    }

    MVVerifyDevicePanel *openPanel()
    {
        // Selects the device, then calls the delegate method with the ChangeAccount tag directly
        // instead of clicking the row.
        root->selectDevice(device);
        root->deviceManageViewControllerDidSelectTag(root->deviceManageViewController(),
                                                     MVDeviceManageCellModel::ChangeAccount);
        // Null when no verify panel was opened.
        return window->findChild<MVVerifyDevicePanel *>();
    }

    std::unique_ptr<QWidget> window;
    MVDeviceRootViewController *root = nullptr;
    ZTDeviceModelPtr device;
};

TEST_F(MVDeviceAccountChangeTest, TheRightAccountIsStoredAsADigestAndShowsTheInbox)
{
    // Registers a clerk account whose password the server keeps as the MD5 digest of clerk-pass.
    server.addAccount({QStringLiteral("clerk"), ZTString::ztMD5(QStringLiteral("clerk-pass")), QStringLiteral("805"), 12});
    ASSERT_TRUE(device);
    QPointer<MVVerifyDevicePanel> panel = openPanel();
    ASSERT_TRUE(panel) << "the account panel opens instead of a notice";
    MVVerifyDeviceViewController *form = panel->verifyDeviceViewController();
    EXPECT_EQ(form->titleLabel()->text(), ZTLocalizedString(QStringLiteral("text_change_device_account")));

    // A refused password keeps the panel, with the server's reason, and stores nothing.
    type(form->accountTextField(), QStringLiteral("clerk"));
    type(form->passwordTextField(), QStringLiteral("wrong"));
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    // Waits up to 10 s for the server's reply, which on refusal fills the error label.
    ASSERT_TRUE(ZTWaitUntil([&] { return !form->errorMessageLabel()->text().isEmpty(); }, 10000));
    EXPECT_TRUE(panel);
    // The stored user is still the fixture's admin, so a refused login changed nothing.
    EXPECT_EQ(session.stored(serverID, QStringLiteral("userName")).toString(), QStringLiteral("admin"));

    // The account field still holds clerk, so only the password is typed again.
    type(form->passwordTextField(), QStringLiteral("clerk-pass"));
    QTest::mouseClick(form->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(ZTWaitUntil([&] { return !panel; }, 10000)) << "success closes the panel";
    EXPECT_EQ(session.stored(serverID, QStringLiteral("userName")).toString(), QStringLiteral("clerk"));
    EXPECT_EQ(session.stored(serverID, QStringLiteral("userPassword")).toString(),
              ZTString::ztMD5(QStringLiteral("clerk-pass")))
        << "only the digest is stored";
    // inboxShown counts the inbox requests the fixture saw, and exactly one is expected.
    EXPECT_TRUE(ZTWaitUntil([&] { return inboxShown == 1; }, 5000)) << "the success notice ends on the inbox";
}

TEST_F(MVDeviceAccountChangeTest, CancelChangesNothing)
{
    QPointer<MVVerifyDevicePanel> panel = openPanel();
    ASSERT_TRUE(panel);
    // The panel closes by deferred deletion, so deletes are flushed before the QPointer is checked
    // for null.
    panel->cancelButtonClick();
    flushDeletes();
    EXPECT_FALSE(panel);
    EXPECT_EQ(session.stored(serverID, QStringLiteral("userName")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(inboxShown, 0);
}

} // namespace

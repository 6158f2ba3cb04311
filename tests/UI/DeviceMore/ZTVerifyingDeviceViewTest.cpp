/*
 * Tests the account-and-password prompt that ZTVerifyingDeviceView::verifyViewAtView lays over a
 * host widget. The fixture shows a 600 by 400 host and gives the device a hex ID. Each prompt is
 * opened with a block that stores the device ID, account and password of every call in `calls`, so
 * a test can check what the prompt handed over and when. `prompt` is a QPointer, so it turns null
 * once the view is deleted, and the cancel test relies on that.
 */
#include "Device/ZTVerifyingDeviceView.h"

#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

class ZTVerifyingDeviceViewTest : public ::testing::Test
{
protected:
    // The host is shown and made the active window so that focus and key clicks reach the prompt's
    // fields. The hex ID is what the recording block reads back from the device.
    void SetUp() override
    {
        host.resize(600, 400);
        host.show();
        QApplication::setActiveWindow(&host);
        device->setHexID(QStringLiteral("00A1B2C3"));
    }
    // An empty titleKey leaves the title to the view's default. The block records a null QString
    // as the ID when it is given no device.
    ZTVerifyingDeviceView *open(const QString &titleKey = {})
    {
        prompt = ZTVerifyingDeviceView::verifyViewAtView(&host, titleKey, device,
                                                         [this](const ZTDeviceModelPtr &d, const QString &a, const QString &p) {
                                                             calls << QStringList{d ? d->hexID() : QString(), a, p};
                                                         });
        return prompt;
    }
    // Focus comes first and the text is then typed key by key, so the field reacts as it does to a
    // user's typing rather than to a set text.
    static void type(ZTTextField *field, const QString &text)
    {
        field->textField()->setFocus();
        QTest::keyClicks(field->textField(), text);
    }

    QWidget host;
    ZTDeviceModelPtr device = std::make_shared<ZTDeviceModel>();
    QPointer<ZTVerifyingDeviceView> prompt;
    QList<QStringList> calls;
};

TEST_F(ZTVerifyingDeviceViewTest, CoversItsHostWithACentredBoxAndTheRightTitle)
{
    open();
    // The prompt covers the whole host, and its 270 by 200 content box is centred: for the 600 by
    // 400 host the box's centre equals the host's centre.
    EXPECT_EQ(prompt->geometry(), host.rect());
    EXPECT_EQ(prompt->contentView()->size(), QSize(270, 200));
    EXPECT_EQ(prompt->contentView()->geometry().center(), host.rect().center());
    EXPECT_EQ(prompt->titleLabel()->text(), ZTLocalizedString(QStringLiteral("tips_please_enter_device_account_and_password")));
    // The first prompt is cancelled before a second, titled one is opened, so `prompt` then points
    // at the new view.
    prompt->cancel();
    open(QStringLiteral("text_change_device_account"));
    EXPECT_EQ(prompt->titleLabel()->text(), ZTLocalizedString(QStringLiteral("text_change_device_account")));
}

TEST_F(ZTVerifyingDeviceViewTest, ReturnActsOnlyWithBothFieldsAndHandsOverThePasswordAsTyped)
{
    open();
    EXPECT_FALSE(prompt->okButton()->isEnabled());
    type(prompt->accountTextField(), QStringLiteral("admin"));
    // Return with only the account filled must do nothing: no call is made and OK stays disabled.
    QTest::keyClick(prompt->accountTextField()->textField(), Qt::Key_Return);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(prompt->okButton()->isEnabled());
    // The leading and trailing spaces must reach the block unchanged, so the password is never
    // trimmed.
    type(prompt->passwordTextField(), QStringLiteral(" s3cret "));
    EXPECT_TRUE(prompt->okButton()->isEnabled());
    QTest::keyClick(prompt->passwordTextField()->textField(), Qt::Key_Return);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), QStringList({QStringLiteral("00A1B2C3"), QStringLiteral("admin"), QStringLiteral(" s3cret ")}));
    // After acting, the prompt is either gone or hidden.
    EXPECT_FALSE(prompt && prompt->isVisible());
}

TEST_F(ZTVerifyingDeviceViewTest, CancelNeverCallsTheBlock)
{
    open();
    type(prompt->accountTextField(), QStringLiteral("admin"));
    type(prompt->passwordTextField(), QStringLiteral("secret"));
    QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(prompt && prompt->isVisible());
    // The short wait lets the pending deletion run, after which the QPointer is null.
    QTest::qWait(10);
    EXPECT_TRUE(prompt.isNull());
}

TEST_F(ZTVerifyingDeviceViewTest, TabMovesBetweenTheTwoFields)
{
    open();
    prompt->accountTextField()->textField()->setFocus();
    // Tab moves from the account field to the password field, and a second Tab wraps back to the
    // account field.
    QTest::keyClick(prompt->accountTextField()->textField(), Qt::Key_Tab);
    EXPECT_TRUE(prompt->passwordTextField()->textField()->hasFocus());
    QTest::keyClick(prompt->passwordTextField()->textField(), Qt::Key_Tab);
    EXPECT_TRUE(prompt->accountTextField()->textField()->hasFocus());
}

} // namespace

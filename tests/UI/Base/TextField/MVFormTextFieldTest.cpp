/*
 * Exercises three form fields inside a real, shown window: the password field's eye button, the
 * phone number field's country code control and its click signal, and the SMS code field's send
 * button countdown. The countdown tests inject a clock through setClock and call countDown by
 * hand, so time passes only when the fixture's now is advanced. The last two tests grab the
 * rendered field and measure text contrast against the fill beside the send button under each
 * forced appearance.
 */
#include "Base/TextField/MVNumberTextField.h"
#include "Base/TextField/MVNumberTextFieldControl.h"
#include "Base/TextField/MVPasswordTextField.h"
#include "Base/TextField/MVSMSCodeTextField.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/ZTContrastRatio.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

TEST(MVPasswordTextField, EyeTogglesEchoKeepingTextAndCursor)
{
    QWidget window;
    window.resize(300, 80);
    // The field is parented to the window, so it is destroyed along with the stack window at the
    // end of the test.
    auto *field = KKMake<MVPasswordTextField>();
    field->setParent(&window);
    field->setGeometry(10, 10, 260, 36);
    window.show();
    // Clicks and focus need an exposed native window, so the test stops here if the window never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(field->textField()->echoMode(), QLineEdit::Password);
    field->textField()->setFocus();
    QTest::keyClicks(field->textField(), QStringLiteral("s3cret"));
    // The cursor is put mid-text at 2, so a toggle that moved it to the end (6) would be caught.
    field->textField()->setCursorPosition(2);

    QTest::mouseClick(field->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(field->textField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(field->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(field->textField()->cursorPosition(), 2);
    QTest::mouseClick(field->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(field->textField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->textField()->cursorPosition(), 2);
    // The one line edit holds the password: no copy anywhere else.
    EXPECT_EQ(field->findChildren<QLineEdit *>().size(), 1);

    // This third click leaves the text visible, so the next checks show that
    // setHiddenSecureButton(true) masks the text again and unchecks the eye, not only hides it.
    QTest::mouseClick(field->eyeButton(), Qt::LeftButton);
    field->setHiddenSecureButton(true);
    EXPECT_EQ(field->textField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(field->eyeButton()->isChecked());
    EXPECT_FALSE(field->eyeButton()->isVisible());
}

TEST(MVNumberTextField, ShowsFirstCountryCodeAndReportsClicks)
{
    QWidget window;
    window.resize(300, 80);
    auto *field = KKMake<MVNumberTextField>();
    field->setParent(&window);
    field->setGeometry(10, 10, 260, 36);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets queued events run before the control's text and geometry are read.
    QApplication::processEvents();
    // value(0) gives a null pointer on an empty list; the ASSERT turns that into a failure instead
    // of a crash.
    const ZTCountryCodeModelPtr first = ZTCountryCodeModel::countryCodes().value(0);
    ASSERT_TRUE(first);
    MVNumberTextFieldControl *control = field->countryCodeButton();
    // The expected text is a plus sign, the code and a trailing space, e.g. code 44 gives "+44 ".
    EXPECT_EQ(control->stringValue(), QStringLiteral("+%1 ").arg(first->code()));
    // The text begins right after the control.
    EXPECT_GE(field->textField()->geometry().left(), control->geometry().right());
    // Together with the line above, this accepts a left edge from the control's last pixel column
    // up to two columns past it.
    EXPECT_LE(field->textField()->geometry().left(), control->geometry().right() + 2);

    int clicks = 0;
    QObject::connect(field, &MVNumberTextField::countryCodeButtonClicked, [&](MVNumberTextField *sender) {
        EXPECT_EQ(sender, field);
        ++clicks;
    });
    // A press at a point inside the control dims both label and arrow to 0.7 as feedback.
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(control->labelOpacity(), 0.7);
    EXPECT_DOUBLE_EQ(control->arrowOpacity(), 0.7);
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
    // A release far outside the control must not count as a click, so the count stays at 1.
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(control->arrowOpacity(), 0);

    // Arrow at the left edge and the code right-aligned with position 2.
    control->resize(80, 20);
    // QRect::right() is left + width - 1, hence the + 1 to compare the title's far edge with the
    // width of 80.
    control->setImagePosition(2);
    EXPECT_EQ(control->arrowView()->geometry().left(), 0);
    EXPECT_EQ(control->titleLabel()->geometry().right() + 1, 80);
}

// The injected clock returns the member now, in milliseconds. The window is owned by the fixture
// and the field is its child.
class SMSCountDown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(320, 80);
        field = KKMake<MVSMSCodeTextField>();
        // The lambda captures this, so each call reads the current now and tests move time by
        // adding to it.
        field->setClock([this] { return now; });
        field->setParent(window.get());
        field->setGeometry(10, 10, 280, 36);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QString title() const { return field->sendButton()->text(); }
    qint64 now = 1'700'000'000'000;
    std::unique_ptr<QWidget> window;
    MVSMSCodeTextField *field = nullptr;
};

TEST_F(SMSCountDown, CountsSixtySecondsThenOffersSendingAgain)
{
    const QString send = ZTLocalizedString(QStringLiteral("text_send_code"));
    EXPECT_EQ(title(), send);
    // The send button starts disabled until setEnabledSendButton(true) is called.
    EXPECT_FALSE(field->isEnabledSendButton());
    field->setEnabledSendButton(true);
    EXPECT_TRUE(field->isEnabledSendButton());

    int sends = 0;
    QObject::connect(field, &MVSMSCodeTextField::sendButtonClicked, [&] { ++sends; });
    QTest::mouseClick(field->sendButton(), Qt::LeftButton);
    EXPECT_EQ(sends, 1);
    EXPECT_FALSE(field->isCountingDown()); // the owner starts the countdown

    field->startCountDown();
    EXPECT_EQ(title(), QStringLiteral("60s"));
    EXPECT_FALSE(field->isEnabledSendButton());
    EXPECT_TRUE(field->isTimerRunning());
    // Each pass adds 1000 ms; after second k the title reads 60 - k, so the loop ends on "1s".
    for (int second = 1; second <= 59; ++second) {
        now += 1000;
        field->countDown();
        EXPECT_EQ(title(), QStringLiteral("%1s").arg(60 - second));
    }
    // A second start while counting changes nothing.
    field->startCountDown();
    EXPECT_EQ(title(), QStringLiteral("1s"));
    now += 1000;
    field->countDown();
    EXPECT_EQ(title(), QStringLiteral("1s")); // exactly 60 s: still the last second
    // One millisecond past 60 000 ends the countdown. The button is enabled again because the
    // request made before the countdown still holds.
    now += 1;
    field->countDown();
    EXPECT_EQ(title(), send);
    EXPECT_TRUE(field->isEnabledSendButton());
    EXPECT_FALSE(field->isCountingDown());
    EXPECT_FALSE(field->isTimerRunning());
}

// An enable request made while counting is held back. 61 000 ms after the start, a single
// countDown ends the count and applies the request.
TEST_F(SMSCountDown, WishDuringCountdownWaitsForTheEnd)
{
    field->startCountDown();
    field->setEnabledSendButton(true);
    EXPECT_FALSE(field->isEnabledSendButton());
    now += 61'000;
    field->countDown();
    EXPECT_TRUE(field->isEnabledSendButton());
}

// The remaining time follows the start time, not the number of ticks: 10 s, then 20 s while
// detached, leaves 30 s.
TEST_F(SMSCountDown, RemovedAndShownAgainResumesFromItsStart)
{
    field->setEnabledSendButton(true);
    field->startCountDown();
    now += 10'000;
    field->countDown();
    EXPECT_EQ(title(), QStringLiteral("50s"));

    field->setParent(nullptr); // removed: the timer stops
    EXPECT_FALSE(field->isTimerRunning());
    now += 20'000;
    field->setParent(window.get());
    // In Qt, reparenting hides a widget, so it must be shown again.
    field->show();
    EXPECT_TRUE(field->isTimerRunning());
    EXPECT_EQ(title(), QStringLiteral("30s"));

    field->hide();
    now += 40'000; // ran out while hidden
    // 10 + 20 + 40 = 70 s since the start, so showing the field alone ends the countdown, without
    // any countDown call.
    field->show();
    EXPECT_EQ(title(), ZTLocalizedString(QStringLiteral("text_send_code")));
    EXPECT_TRUE(field->isEnabledSendButton());
    EXPECT_FALSE(field->isTimerRunning());
}

// The send button's strongest text contrast against the field's own fill
// beside it, as drawn.
double sendButtonContrast(MVSMSCodeTextField *field)
{
    // Lets queued events run so the grab reflects the latest style and state.
    QApplication::processEvents();
    const QImage image = field->grab().toImage();
    // The grabbed image uses the field's coordinates, so the button's origin is mapped into them.
    const QRect button(field->sendButton()->mapTo(field, QPoint(0, 0)), field->sendButton()->size());
    // The field's own fill beside the button, then the button's darkest or lightest text pixel.
    const QColor ground = image.pixelColor(button.left() - 6, button.center().y());
    // 1 is the floor, so a button drawn only in the ground colour scores 1 and fails the 4.5
    // threshold.
    double best = 1;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            best = std::max(best, ZTContrastRatio(image.pixelColor(x, y), ground));
    // This is the maximum over every button pixel, so one well-contrasted text pixel is enough to
    // pass.
    return best;
}

} // namespace

TEST_F(SMSCountDown, TheSendButtonReadsOnTheDarkField)
{
    field->setEnabledSendButton(true);
    for (const auto style : {KKAppearanceManager::Dark, KKAppearanceManager::Light}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        // The stream text names the failing appearance.
        EXPECT_GE(sendButtonContrast(field), 4.5) << (style == KKAppearanceManager::Dark ? "dark" : "light");
    }
}

// The disabled Send Code, and the countdown the user waits on, are text the
// user must read: 4.5:1 on the field's fill in both appearances.
TEST_F(SMSCountDown, TheDisabledSendAndTheCountdownReadInBothAppearances)
{
    const auto contrast = [this] { return sendButtonContrast(field); };
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        const std::string appearance = style == KKAppearanceManager::Dark ? " in dark" : " in light";
        // Each appearance checks the disabled state first, then the countdown at 60s.
        field->setEnabledSendButton(false);
        ASSERT_FALSE(field->sendButton()->isEnabled());
        EXPECT_GE(contrast(), 4.5) << "the disabled send" << appearance;
        field->setEnabledSendButton(true);
        field->startCountDown();
        ASSERT_FALSE(field->sendButton()->isEnabled());
        ASSERT_EQ(title(), QStringLiteral("60s"));
        EXPECT_GE(contrast(), 4.5) << "the countdown" << appearance;
        // Runs past the end so the next appearance starts idle with the button enabled.
        now += 61'000;
        field->countDown();
        ASSERT_TRUE(field->sendButton()->isEnabled());
    }
    // Clears the forced style so later tests do not inherit it.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

/*
 * Tests KKTextField and its layout helper KKTextFieldLayout. A parameterised suite feeds
 * KKTextFieldLayout::layout inputs built by field() and view() and compares the left, right and
 * text rectangles. Plain tests check the click area, per-state colours and widths, null text and
 * the editable flag. The widget fixture shows a window with one field and a left icon, activates
 * it and clears the initial focus, so each widget test starts from rest. Those tests then drive
 * the field with mouse, key, enter/leave and focus events.
 */
#include "TextField/KKTextField.h"
#include "TextField/KKTextFieldLayout.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

using TextFieldLayout = KKTextFieldLayout;

// A named layout input with its expected result; the name labels failures and becomes the
// test-name suffix.
struct LayoutCase
{
    const char *name;
    TextFieldLayout::Input input;
    TextFieldLayout::Result expected;
};

// Every case shares a 300 x 40 field with 16 px side padding, 5 px gaps and a 20 px text line, so
// the text sits at y = (40 − 20) / 2 = 10.
TextFieldLayout::Input field(std::optional<TextFieldLayout::Accessory> left,
                             std::optional<TextFieldLayout::Accessory> right)
{
    TextFieldLayout::Input input;
    input.size = QSizeF(300, 40);
    input.padding = QMarginsF(16, 3, 16, 3); // top and bottom play no part
    input.left = left;
    input.right = right;
    input.spacingLeft = 5;
    input.spacingRight = 5;
    input.textHeight = 20;
    return input;
}

// An accessory takes a frame size, a preferred size (empty by default) and an optional intrinsic
// size.
TextFieldLayout::Accessory view(QSizeF frame, QSizeF preferred = {}, std::optional<QSizeF> intrinsic = std::nullopt)
{
    return TextFieldLayout::Accessory{frame, preferred, intrinsic};
}

class KKTextFieldLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

class RecordingField : public KKTextField
{
public:
    // Counts stateDidChange calls, so tests can see that setting the same state twice notifies
    // only once.
    int stateChanges = 0;

protected:
    void stateDidChange() override { ++stateChanges; }
};

class ReturnHandler : public KKTextFieldDelegate
{
public:
    bool handleReturn = true;
    int tabs = 0;
    bool textFieldShouldInsertTab(KKTextField *) override
    {
        ++tabs;
        return true;
    }
    int returns = 0;
    int begins = 0;
    int changes = 0;
    bool textFieldShouldReturn(KKTextField *) override
    {
        ++returns;
        return handleReturn;
    }
    void textFieldDidBeginEditing(KKTextField *) override { ++begins; }
    void textFieldTextDidChange(KKTextField *) override { ++changes; }
};

// A shown, active window holding one field 300 x 40 with a 20 x 20 icon on the left.
class KKTextFieldWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(360, 120);
        // The field is parented to the window, so destroying the window in the unique_ptr takes
        // the field and its icon with it.
        textField = KKMake<RecordingField>();
        textField->setParent(window.get());
        textField->setGeometry(30, 40, 300, 40);
        textField->setCornerRadius(6);
        textField->setPadding(QMarginsF(16, 0, 16, 0));
        icon = new QLabel;
        icon->resize(20, 20);
        textField->setLeftView(icon);
        textField->setSpacingBetweenTextFieldAndLeftView(5);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The short wait and processEvents let the activation and focus events land before focus
        // is cleared.
        QTest::qWait(1);
        QCoreApplication::processEvents();
        // An activated window hands its first field the focus: start from rest.
        textField->textField()->clearFocus();
        // Guards the starting state that every widget test relies on.
        ASSERT_FALSE(textField->isEditing());
    }

    std::unique_ptr<QWidget> window;
    RecordingField *textField = nullptr;
    QLabel *icon = nullptr;
};

} // namespace

TEST_P(KKTextFieldLayoutTest, AccessoriesAndTextShareTheWidth)
{
    const LayoutCase &c = GetParam();
    const TextFieldLayout::Result result = TextFieldLayout::layout(c.input);
    EXPECT_EQ(result.left, c.expected.left) << c.name;
    EXPECT_EQ(result.right, c.expected.right) << c.name;
    EXPECT_EQ(result.text, c.expected.text) << c.name;
}

// Worked "both sides" case: left icon at x 16; right view at x 300 − 16 − 60 = 224 and y (40 − 24)
// / 2 = 8; text from 16 + 20 + 5 = 41 to 224 − 5 = 219, width 178. A 0-wide left view still keeps
// its 5 px gap, giving text at 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, KKTextFieldLayoutTest,
    ::testing::Values(
        LayoutCase{"no accessories", field(std::nullopt, std::nullopt), {{}, {}, {16, 10, 268, 20}}},
        LayoutCase{"left icon", field(view({20, 20}), std::nullopt), {{16, 10, 20, 20}, {}, {41, 10, 243, 20}}},
        LayoutCase{"both sides",
                   field(view({20, 20}), view({60, 24})),
                   {{16, 10, 20, 20}, {224, 8, 60, 24}, {41, 10, 178, 20}}},
        // A preferred size wins over the frame, even with a zero height.
        LayoutCase{"preferred width only", field(view({20, 20}, {30, 0}), std::nullopt),
                   {{16, 20, 30, 0}, {}, {51, 10, 233, 20}}},
        // A control fills the missing height from its own size.
        LayoutCase{"control fills in", field(view({20, 20}, {30, 0}, QSizeF(44, 24)), std::nullopt),
                   {{16, 8, 30, 24}, {}, {51, 10, 233, 20}}},
        LayoutCase{"sizeless plain view", field(view({0, 0}), std::nullopt), {{16, 20, 0, 0}, {}, {21, 10, 263, 20}}}),
    [](const auto &info) {
        // Makes each case name a valid test name by replacing non-alphanumerics with '_', so "left
        // icon" becomes "left_icon"; the unsigned char cast keeps std::isalnum defined for
        // negative chars.
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(KKTextFieldLayoutTest, ClickAreaKeepsClearOfAccessoriesAndCorners)
{
    // Each side keeps clear of its accessory width plus the corner radius: 20 + 6 = 26 on the left
    // and 60 + 6 = 66 on the right, leaving 300 − 92 = 208.
    EXPECT_EQ(TextFieldLayout::textArea({300, 40}, 20, 60, 6), QRectF(26, 0, 208, 40));
    EXPECT_EQ(TextFieldLayout::textArea({300, 40}, 0, 0, 0), QRectF(0, 0, 300, 40));
}

TEST(KKTextFieldStateTest, StatesFallBackToNormalUnlessSetToNoColour)
{
    std::unique_ptr<RecordingField> field(KKMake<RecordingField>());
    EXPECT_EQ(field->state(), KKTextField::StateNone);
    field->setBorderColor(QColor(Qt::blue));
    EXPECT_EQ(field->borderColor(KKTextField::StateNone), QColor(Qt::blue)); // the fresh field shows it
    // A state with no colour of its own falls back to the normal one. An invalid QColor set for a
    // state stays "no colour" rather than falling back.
    EXPECT_EQ(field->borderColor(KKTextField::StateMouseOver), QColor(Qt::blue));
    field->setBorderColor(QColor(), KKTextField::StateMouseOver);
    EXPECT_FALSE(field->borderColor(KKTextField::StateMouseOver).isValid());
    EXPECT_EQ(field->borderColor(KKTextField::StateEditing), QColor(Qt::blue));

    field->setBorderWidth(2, KKTextField::StateEditing);
    EXPECT_EQ(field->borderWidth(KKTextField::StateEditing), 2);
    // A width set only for editing leaves the normal width at 0.
    EXPECT_EQ(field->borderWidth(KKTextField::StateNormal), 0);

    field->setBackgroundColor(QColor());
    EXPECT_FALSE(field->backgroundColor(KKTextField::StateEditing).isValid());

    field->setState(KKTextField::StateMouseOver);
    field->setState(KKTextField::StateMouseOver);
    EXPECT_EQ(field->stateChanges, 1);
}

TEST(KKTextFieldStateTest, NullTextIsEmptyAndEditableReachesTheLineEdit)
{
    std::unique_ptr<KKTextField> field(KKMake<KKTextField>());
    field->setText(QString());
    // A null string comes back as an empty, non-null one.
    EXPECT_FALSE(field->text().isNull());
    field->setEditable(false);
    EXPECT_TRUE(field->textField()->isReadOnly());
}

TEST_F(KKTextFieldWidgetTest, SwitchingSecureWhileTypingKeepsTextCursorAndFocus)
{
    QTest::mouseClick(textField->textField(), Qt::LeftButton);
    ASSERT_TRUE(textField->isEditing());
    EXPECT_EQ(textField->state(), KKTextField::StateEditing);
    QTest::keyClicks(textField->textField(), QStringLiteral("secret"));
    QTest::keyClick(textField->textField(), Qt::Key_Left);
    QTest::keyClick(textField->textField(), Qt::Key_Left);

    textField->setSecureTextEntry(true);
    EXPECT_EQ(textField->textField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(textField->text(), QStringLiteral("secret"));
    // Two Left presses from the end of "secret" (6) leave the cursor at 4. The switch keeps it
    // there, so typing X gives "secrXet" and moves the cursor to 5.
    EXPECT_EQ(textField->textField()->cursorPosition(), 4);
    EXPECT_TRUE(textField->isEditing());
    QTest::keyClicks(textField->textField(), QStringLiteral("X"));
    EXPECT_EQ(textField->text(), QStringLiteral("secrXet"));

    // One line edit in the field: the password is never copied elsewhere.
    EXPECT_EQ(textField->findChildren<QLineEdit *>().size(), 1);

    textField->setSecureTextEntry(true); // the same value again: nothing moves
    textField->setSecureTextEntry(false);
    EXPECT_EQ(textField->textField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(textField->text(), QStringLiteral("secrXet"));
    EXPECT_EQ(textField->textField()->cursorPosition(), 5);
    EXPECT_TRUE(textField->isEditing());
}

TEST_F(KKTextFieldWidgetTest, SelectionSurvivesTheSwitch)
{
    textField->setText(QStringLiteral("password"));
    textField->textField()->setFocus();
    textField->textField()->setSelection(2, 3);
    textField->setSecureTextEntry(true);
    // The selection of 3 characters from index 2 stays intact across the echo-mode change.
    EXPECT_EQ(textField->textField()->selectionStart(), 2);
    EXPECT_EQ(textField->textField()->selectionLength(), 3);
}

TEST_F(KKTextFieldWidgetTest, ClicksOnTheAccessoryOrTheCornerStartNoEditing)
{
    // The icon sits at x 16, the left padding, and y (40 − 20) / 2 = 10; the line edit starts
    // after the 5 px gap, at 16 + 20 + 5 = 41.
    EXPECT_EQ(icon->geometry(), QRect(16, 10, 20, 20));
    EXPECT_EQ(textField->textField()->x(), 41);
    // The icon's right half lies beyond its width plus the corner radius: still the icon.
    for (const QPoint point : {QPoint(5, 10), QPoint(18, 10)}) {
        QTest::mouseClick(icon, Qt::LeftButton, {}, point);
        EXPECT_FALSE(textField->isEditing());
    }
    QTest::mouseClick(textField, Qt::LeftButton, {}, QPoint(3, 20)); // in the corner margin
    EXPECT_FALSE(textField->isEditing());
    // x 290 is inside 300 − 6 = 294, the click area's right edge with no right accessory and a 6
    // px radius.
    QTest::mouseClick(textField, Qt::LeftButton, {}, QPoint(290, 5)); // text area, outside the line edit
    EXPECT_TRUE(textField->isEditing());
}

TEST_F(KKTextFieldWidgetTest, HandledReturnGoesNoFurther)
{
    ReturnHandler handler;
    textField->setDelegate(&handler);
    QSignalSpy returned(textField->textField(), &QLineEdit::returnPressed);
    textField->textField()->setFocus();
    // Focusing the line edit counts as beginning to edit.
    EXPECT_GE(handler.begins, 1);
    QTest::keyClicks(textField->textField(), QStringLiteral("12"));
    // Each typed character reports one change.
    EXPECT_EQ(handler.changes, 2);
    QTest::keyClick(textField->textField(), Qt::Key_Return);
    EXPECT_EQ(handler.returns, 1);
    // When the delegate handles return, returnPressed is not emitted.
    EXPECT_EQ(returned.count(), 0);

    handler.handleReturn = false;
    QTest::keyClick(textField->textField(), Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);

    QTest::keyClick(textField->textField(), Qt::Key_Tab); // handled: the focus stays
    EXPECT_EQ(handler.tabs, 1);
    EXPECT_TRUE(textField->isEditing());
    // The handler is a local, so the test detaches it before it goes out of scope.
    textField->setDelegate(nullptr);
}

TEST_F(KKTextFieldWidgetTest, PointerAndFocusDriveTheState)
{
    QEnterEvent enter(QPointF(100, 20), QPointF(100, 20), QPointF(100, 20));
    QApplication::sendEvent(textField, &enter);
    EXPECT_EQ(textField->state(), KKTextField::StateMouseOver);
    textField->textField()->setFocus();
    EXPECT_EQ(textField->state(), KKTextField::StateEditing);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(textField, &leave);
    // Focus outranks the pointer: leaving while editing keeps StateEditing, and losing focus
    // afterwards gives StateNormal.
    EXPECT_EQ(textField->state(), KKTextField::StateEditing);
    textField->textField()->clearFocus();
    EXPECT_EQ(textField->state(), KKTextField::StateNormal);
}

TEST_F(KKTextFieldWidgetTest, BorderOfTheCurrentStateIsDrawn)
{
    textField->setBorderColor(QColor(0, 0, 255));
    textField->setBorderWidth(2);
    textField->setBorderColor(QColor(255, 0, 0), KKTextField::StateEditing);
    const QImage normal = textField->grab().toImage();
    // Pixel (150, 0) lies on the top edge inside the 2 px border, so its colour is the border of
    // the current state.
    EXPECT_EQ(QColor(normal.pixel(150, 0)).blue(), 255);
    textField->textField()->setFocus();
    const QImage editing = textField->grab().toImage();
    EXPECT_EQ(QColor(editing.pixel(150, 0)).red(), 255);
}

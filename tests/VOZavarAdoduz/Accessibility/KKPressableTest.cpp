/*
 * Checks that KKPressable::install makes a plain view act as a keyboard button. Tab reaches it, a
 * focus ring shows only while it has keyboard focus, and Space, Return and keypad Enter run its
 * callback. Readers see it as a named Button with a press action. The fixture puts a line edit
 * ahead of the view in one shown, active window, so Tab moves focus from the field to the view,
 * and presses counts each callback run.
 */
#include "Accessibility/KKPressable.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A view of the program's own, as the pressable views are.
class PlainView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class KKPressableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 120);
        auto *layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        view = new PlainView(&window);
        view->setMinimumHeight(40);
        view->setAccessibleName(QStringLiteral("Contacts"));
        layout->addWidget(field);
        layout->addWidget(view);
        KKPressable::install(view, [this] { ++presses; });
        window.show();
        // Activating the window lets the setFocus calls and Tab key clicks that follow move real
        // keyboard focus.
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }

    QWidget window;
    QLineEdit *field = nullptr;
    QWidget *view = nullptr;
    int presses = 0;
};

} // namespace

TEST_F(KKPressableTest, TabReachesTheViewShowsTheRingAndSpaceOrEnterPressesIt)
{
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_TRUE(KKPressable::of(view)->isRingShown());
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(presses, 3);
    // Other keys and chords are left to the window.
    QTest::keyClick(view, Qt::Key_A);
    // A modifier turns Space into a chord, so Ctrl+Space does not count as a press.
    QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(presses, 3);
    field->setFocus();
    EXPECT_FALSE(KKPressable::of(view)->isRingShown());
}

TEST_F(KKPressableTest, AClickDoesNotTakeTheFocusAndShowsNoRing)
{
    // With only TabFocus, a click gives no focus. Even focus set with a mouse reason leaves the
    // ring hidden, so the ring follows the focus reason.
    EXPECT_EQ(view->focusPolicy(), Qt::TabFocus);
    view->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(KKPressable::of(view)->isRingShown());
}

TEST_F(KKPressableTest, AReaderSeesANamedButtonItCanPress)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Contacts"));
    QAccessibleActionInterface *actions = reader->actionInterface();
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The reader's press runs the same callback that the keys run.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
}

#include "KKPressableTest.moc"

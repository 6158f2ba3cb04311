/*
 * Tests the ZT text field family: the pure filter functions for text and numbers, the pure
 * accessory layout calculation, and the ZTTextField widget's filtering, delegate callbacks, border
 * and underline colours, accessory views and style presets, plus the secure and base variants. The
 * widget tests share a fixture whose window holds the field and a second line edit, so focus can
 * be moved away to end editing. Typed and pasted input is filtered, while setText is not.
 */
#include "Base/TextField/ZTBaseTextField.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/TextField/ZTTextFieldDelegate.h"
#include "Base/TextField/ZTTextFieldFilter.h"
#include "Base/TextField/ZTTextFieldLayout.h"
#include "Base/ZTColorFunctions.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x93\xA0"); // a fax machine, two UTF-16 units

// One table row: a limit of 0 means no length cut, and name labels a failure.
struct FilterCase
{
    const char *name;
    QString input;
    bool allowNewline;
    int limit;
    QString expected;
};

TEST(ZTTextFieldFilter, TextRules)
{
    // Limits count UTF-16 units. "a" plus the emoji is 3 units and fits. "ab" plus the emoji is 4,
    // and a cut at 3 would split the pair, so the high half goes as well, leaving "ab". "joined
    // before cut": "ab\ncd\nef" becomes "abcdef", then "abc".
    const FilterCase cases[] = {
        {"no limit keeps all", QStringLiteral("abcdef"), false, 0, QStringLiteral("abcdef")},
        {"line feeds removed", QStringLiteral("a\nb\nc"), false, 0, QStringLiteral("abc")},
        {"line feeds allowed", QStringLiteral("a\nb"), true, 0, QStringLiteral("a\nb")},
        {"joined before cut", QStringLiteral("ab\ncd\nef"), false, 3, QStringLiteral("abc")},
        {"cut to limit", QStringLiteral("123456"), false, 4, QStringLiteral("1234")},
        {"emoji counts two", QStringLiteral("a") + kEmoji, false, 3, QStringLiteral("a") + kEmoji},
        {"no lone high surrogate", QStringLiteral("ab") + kEmoji, false, 3, QStringLiteral("ab")},
        {"emoji then text", kEmoji + QStringLiteral("xyz"), false, 3, kEmoji + QStringLiteral("x")},
    };
    for (const FilterCase &c : cases) {
        const QString out = ZTTextFieldFilter::filtered(c.input, c.allowNewline, c.limit);
        EXPECT_EQ(out, c.expected) << c.name;
        // Guards against a filter that erased everything when some text was expected.
        ASSERT_FALSE(out.isEmpty() && !c.expected.isEmpty()) << c.name;
        if (!out.isEmpty()) {
            // No result may end in half a surrogate pair.
            EXPECT_FALSE(out.back().isHighSurrogate()) << c.name;
        }
    }
}

TEST(ZTTextFieldFilter, NumberRules)
{
    struct Case
    {
        QString input;
        int limit;
        bool numberOnly;
        QString expected;
    } const cases[] = {
        {QStringLiteral("1a2"), 2, true, QStringLiteral("1")},   // the cut comes before the digits rule
        {QStringLiteral("05"), 0, true, QStringLiteral("5")},
        {QStringLiteral("007"), 0, true, QStringLiteral("07")}, // one leading zero per change
        {QStringLiteral(""), 0, true, QStringLiteral("0")},
        {QStringLiteral("-+x"), 0, true, QStringLiteral("0")},
        {QStringLiteral("12\n34"), 0, false, QStringLiteral("1234")},
        {QStringLiteral("ab1"), 0, false, QStringLiteral("ab1")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTTextFieldFilter::filteredNumber(c.input, c.limit, c.numberOnly), c.expected) << c.input.toStdString();
}

// Right view: the frame's x of 10 acts as a margin from the right edge, x = 200 - 10 - 20 = 170.
// It is centred vertically, y = (30 - 20) / 2 = 5, and the text stops 200 - 170 = 30 from the
// right. With no left view, the left inset is the 5 edge inset.
TEST(ZTTextFieldLayout, AccessoryFrames)
{
    // A right view with frame (10, 0, 20, 20) in a 200 x 30 field.
    ZTTextFieldLayout::Input in;
    in.size = QSizeF(200, 30);
    in.rightView = QRectF(10, 0, 20, 20);
    in.leftEdgeInsets = 5;
    ZTTextFieldLayout::Result r = ZTTextFieldLayout::layout(in);
    EXPECT_EQ(r.right, QRectF(170, 5, 20, 20));
    EXPECT_DOUBLE_EQ(r.textRightInset, 30);
    EXPECT_DOUBLE_EQ(r.textLeftInset, 5);

    // A left view with a zero frame: a square at the left end, text 3 pt after it.
    in = {};
    // A zero frame becomes a square of the field's height, 30, so the text inset is 30 + 3 = 33.
    in.size = QSizeF(200, 30);
    in.leftView = QRectF();
    in.rightEdgeInsets = 7;
    r = ZTTextFieldLayout::layout(in);
    EXPECT_EQ(r.left, QRectF(0, 0, 30, 30));
    EXPECT_DOUBLE_EQ(r.textLeftInset, 33);
    EXPECT_DOUBLE_EQ(r.textRightInset, 7);

    // A left view with a frame is centred vertically; a right one with none is a square.
    in = {};
    // y = (24 - 10) / 2 = 7 and the inset is 4 + 16 = 20. The zero right frame becomes a 24 square
    // at 120 - 24 = 96, with inset 24 + 3 = 27.
    in.size = QSizeF(120, 24);
    in.leftView = QRectF(4, 0, 16, 10);
    in.rightView = QRectF();
    r = ZTTextFieldLayout::layout(in);
    EXPECT_EQ(r.left, QRectF(4, 7, 16, 10));
    EXPECT_DOUBLE_EQ(r.textLeftInset, 20);
    EXPECT_EQ(r.right, QRectF(96, 0, 24, 24));
    EXPECT_DOUBLE_EQ(r.textRightInset, 27);
}

// Counts delegate callbacks and keeps the last text; allowBegin decides whether editing may begin.
class RecordingDelegate : public ZTTextFieldDelegate
{
public:
    bool allowBegin = true;
    int changes = 0;
    int selects = 0;
    QString lastText;
    bool textFieldShouldBeginEditing(ZTTextField *) override { return allowBegin; }
    void textFieldDidChange(ZTTextField *field) override
    {
        ++changes;
        lastText = field->text();
    }
    void textFieldDidSelectText(ZTTextField *) override { ++selects; }
};

class ZTTextFieldWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 100);
        field = KKMake<ZTTextField>();
        field->setParent(window.get());
        field->setGeometry(10, 10, 200, 30);
        other = new QLineEdit(window.get());
        other->setGeometry(10, 50, 100, 24);
        window->show();
        // The window is made active and the test waits for it, so setFocus calls produce real
        // focus changes.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Activation focused the first field; each case starts elsewhere.
        other->setFocus();
        QApplication::processEvents();
    }
    // Declared before the window: the field tells its delegate that editing
    // ended while the window closes, so the delegate must outlive it.
    RecordingDelegate delegate;
    std::unique_ptr<QWidget> window;
    ZTTextField *field = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(ZTTextFieldWidget, TypingIsFilteredAndReported)
{
    field->setFieldDelegate(&delegate);
    // Typing six characters with a limit of 3 keeps "abc".
    field->setMaxTextLength(3);
    field->textField()->setFocus();
    QTest::keyClicks(field->textField(), QStringLiteral("abcdef"));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    EXPECT_EQ(delegate.lastText, QStringLiteral("abc")); // told after the filters
    // At least three calls, one per accepted character; whether refused keys also call is left
    // open.
    EXPECT_GE(delegate.changes, 3);

    // Pasting several lines joins them, then cuts.
    field->setText(QString());
    field->setMaxTextLength(5);
    QApplication::clipboard()->setText(QStringLiteral("12\n34\n56"));
    field->textField()->paste();
    EXPECT_EQ(field->text(), QStringLiteral("12345"));

    // Text set by code is not filtered.
    field->setText(QStringLiteral("x\ny-long"));
    EXPECT_EQ(field->text(), QStringLiteral("x\ny-long"));
}

TEST_F(ZTTextFieldWidget, BorderColourFollowsEditing)
{
    field->setNormalBorderColor(QColor(Qt::red));
    field->setFocusRingBorderColor(QColor(Qt::blue));
    field->setFieldBorderWidth(1);
    EXPECT_EQ(field->currentBorderColor(), QColor(Qt::red));
    field->textField()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->currentBorderColor(), QColor(Qt::blue));
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->currentBorderColor(), QColor(Qt::red));
}

// Rows are style, editing, drawn and blue colour. 0 never draws; 1 draws grey when not editing; 2
// draws only while editing, in blue; 3 and 7 draw grey in both states.
TEST_F(ZTTextFieldWidget, UnderlineStyles)
{
    struct Case
    {
        unsigned style;
        bool editing;
        bool drawn;
        bool editingColour;
    } const cases[] = {
        {0, false, false, false}, {0, true, false, false}, {1, false, true, false},
        {2, false, false, false}, {2, true, true, true},   {3, false, true, false},
        {3, true, true, false},   {7, true, true, false},
    };
    for (const Case &c : cases) {
        field->setUnderlineStyle(c.style);
        if (c.editing)
            field->textField()->setFocus();
        else
            other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(field->drawsUnderline(), c.drawn) << c.style << " editing " << c.editing;
        if (c.drawn) {
            EXPECT_EQ(field->underlineColor(),
                      c.editingColour ? ZTColorWithHex(0x6DB4FF) : QColor::fromRgbF(0.5, 0.5, 0.5))
                << c.style;
            // The line lies on the bottom row.
            const QImage image = field->grab().toImage();
            // Row 29 is the last row of the 30-pixel-high field.
            EXPECT_EQ(image.pixelColor(100, 29).rgb(), field->underlineColor().rgb()) << c.style;
        }
    }
}

// The zero-frame left label becomes a 30 square, and the right label is placed as in the layout
// test. The line edit spans from 33 to 170, exclusive.
TEST_F(ZTTextFieldWidget, AccessoryViewsPlaceTextAndSeparators)
{
    auto *left = new QLabel(QStringLiteral("L"));
    left->setGeometry(0, 0, 0, 0);
    field->setLeftView(left);
    auto *right = new QLabel(QStringLiteral("R"));
    right->setGeometry(10, 0, 20, 20);
    field->setRightView(right);
    QApplication::processEvents();
    EXPECT_EQ(left->geometry(), QRect(0, 0, 30, 30));
    EXPECT_EQ(right->geometry(), QRect(170, 5, 20, 20));
    EXPECT_DOUBLE_EQ(field->textLeftInset(), 33);
    EXPECT_DOUBLE_EQ(field->textRightInset(), 30);
    QApplication::processEvents();
    EXPECT_EQ(field->textField()->geometry().left(), 33);
    EXPECT_EQ(field->textField()->geometry().right() + 1, 170);

    // Separator on the left square's right edge, in the border colour.
    field->setNormalBorderColor(QColor(0, 200, 0));
    field->setHasSeparatorLine(true);
    // The label is hidden so column 29, the square's last, shows the separator and not label
    // pixels.
    left->hide();
    const QImage image = field->grab().toImage();
    EXPECT_EQ(image.pixelColor(29, 15).rgb(), QColor(0, 200, 0).rgb());

    // Replacing a view lets the former one go.
    QPointer<QLabel> former = left;
    field->setLeftView(nullptr);
    QApplication::processEvents();
    // Runs pending deferred deletes, so a former view released by deleteLater is gone before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(former.isNull());
    EXPECT_DOUBLE_EQ(field->textLeftInset(), 0);
}

TEST_F(ZTTextFieldWidget, DelegateCanRefuseEditing)
{
    delegate.allowBegin = false;
    field->setFieldDelegate(&delegate);
    field->textField()->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(field->textField()->hasFocus());
    // selects counts textFieldDidSelectText, which is expected once, only when editing is allowed
    // to begin.
    EXPECT_EQ(delegate.selects, 0);
    delegate.allowBegin = true;
    field->textField()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(field->textField()->hasFocus());
    EXPECT_EQ(delegate.selects, 1);
}

TEST_F(ZTTextFieldWidget, PresetsSetBorderInsetsAndRadius)
{
    // Presets set colours, edge insets and corner radius together.
    field->setUpDarkStyle();
    EXPECT_EQ(field->normalBorderColor(), ZTColorWithHex(0x2F2E29));
    EXPECT_EQ(field->backgroundColor(), ZTColorWithHex(0x505253));
    EXPECT_DOUBLE_EQ(field->leftEdgeInsets(), 5);
    EXPECT_DOUBLE_EQ(field->cornerRadius(), 3);
    field->setUpDefaultStyle();
    EXPECT_EQ(field->focusRingBorderColor(), ZTColorWithHex(0x2F6FD6));
    EXPECT_EQ(field->normalBorderColor(), QColor::fromRgbF(0.8, 0.8, 0.8));
}

TEST(ZTSecureTextField, AlwaysMaskedOnTheOneLineEdit)
{
    // Not parented, so unique_ptr owns the field.
    std::unique_ptr<ZTSecureTextField> field(KKMake<ZTSecureTextField>());
    field->setMaxTextLength(4);
    field->show();
    field->textField()->setFocus();
    QTest::keyClicks(field->textField(), QStringLiteral("secret"));
    EXPECT_EQ(field->text(), QStringLiteral("secr"));
    EXPECT_EQ(field->textField()->echoMode(), QLineEdit::Password);
    // The password lives only in the one line edit, as in the MV password test.
    EXPECT_EQ(field->findChildren<QLineEdit *>().size(), 1);
}

TEST(ZTBaseTextField, DigitsAndSignal)
{
    std::unique_ptr<ZTBaseTextField> field(KKMake<ZTBaseTextField>());
    field->setNumberOnly(true);
    field->setText(QStringLiteral("0"));
    int signals_ = 0;
    QObject::connect(field.get(), &ZTBaseTextField::textChangedByUser, [&] { ++signals_; });
    field->show();
    field->textField()->setFocus();
    // end(false) moves the cursor to the end without selecting, so "5" is typed after the "0".
    field->textField()->end(false);
    QTest::keyClicks(field->textField(), QStringLiteral("5x"));
    // "05" loses its leading zero, giving "5", and "x" is dropped by the digits rule. Backspace
    // then empties the field, which becomes "0".
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    QTest::keyClick(field->textField(), Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("0"));
    // Three user key presses (5, x, Backspace) are expected to give three signals.
    EXPECT_EQ(signals_, 3);
}

} // namespace

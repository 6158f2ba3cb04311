/*
 * Tests ZTButton's state machine and the buttons built on it. perform() turns each Step into
 * either a synthetic Qt event or a direct setter call. kStateCases pairs step sequences with the
 * expected state, selection and number of actions sent. Further tests cover action delivery to
 * live and destroyed targets, per-state values falling back to Normal, theme painting, ZTSwitch,
 * ZTBubbleButton, accessible names and rendering in dark mode. The filled-button tests compare
 * older ZTButton presets with newer MV buttons for contrast while disabled, under forced
 * appearances and under desktop palettes. Tests that force an appearance restore it before they
 * end.
 */
#include "Base/ZTBubbleButton.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTSwitch.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/MVThemeIconButton.h"
#include "Base/Button/MVThemeButton.h"
#include "support/Widgets/ZTShownContrast.h"
#include "Appearance/KKAppearanceManager.h"
#include "support/ZTContrastRatio.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// One step of what a user or the owner does to a button.
enum Step { Enter, Leave, Press, ReleaseIn, ReleaseOut, DragOut, Disable, Enable, Select, Deselect };

// inside is well within the 80x30 buttons used here. outside lies 30 px past the right edge, e.g.
// (110, 10) for width 80, so a release or move there falls outside the button.
void perform(ZTButton &button, Step step)
{
    const QPoint inside(10, 10), outside(button.width() + 30, 10);
    switch (step) {
    case Enter: {
        // No real pointer moves in a test, so the enter event is built by hand with local, window
        // and global positions.
        QEnterEvent event(inside, button.mapTo(button.window(), inside), button.mapToGlobal(inside));
        QApplication::sendEvent(&button, &event);
        break;
    }
    case Leave: {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&button, &event);
        break;
    }
    case Press:
        QTest::mousePress(&button, Qt::LeftButton, {}, inside);
        break;
    case ReleaseIn:
        QTest::mouseRelease(&button, Qt::LeftButton, {}, inside);
        break;
    case ReleaseOut:
        QTest::mouseRelease(&button, Qt::LeftButton, {}, outside);
        break;
    case DragOut: {
        // NoButton as the cause, with LeftButton still held, makes this a drag rather than a new
        // press.
        QMouseEvent move(QEvent::MouseMove, QPointF(outside), button.mapToGlobal(QPointF(outside)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(&button, &move);
        break;
    }
    // Enabling and selection change through setters, not events, as the owner of a button would
    // change them.
    case Disable:
        button.setEnabled(false);
        break;
    case Enable:
        button.setEnabled(true);
        break;
    case Select:
        button.setSelected(true);
        break;
    case Deselect:
        button.setSelected(false);
        break;
    }
}

// One table row: the case name for traces, the repeat-selection flag, the steps to perform, and
// the expected state, selection and number of actions sent.
struct StateCase
{
    const char *name;
    bool canRepeatedSelection;
    std::vector<Step> steps;
    ZTButtonState state;
    bool selected;
    int actions;
};

// Trace of "release outside sends nothing": Enter gives Hover and Press gives Pressed. The release
// at (110, 10) sends no action and leaves Normal. In "selecting a disabled button is ignored",
// Select has no effect while disabled, so Enable returns to Normal, not Selected.
const StateCase kStateCases[] = {
    {"pointer over hovers", false, {Enter}, ZTButtonStateHover, false, 0},
    {"pointer leaving is normal again", false, {Enter, Leave}, ZTButtonStateNormal, false, 0},
    {"press shows pressed", false, {Enter, Press}, ZTButtonStatePressed, false, 0},
    {"release inside sends and hovers", false, {Enter, Press, ReleaseIn}, ZTButtonStateHover, false, 1},
    {"release outside sends nothing", false, {Enter, Press, ReleaseOut}, ZTButtonStateNormal, false, 0},
    {"dragging out while held ends pressed", false, {Enter, Press, DragOut}, ZTButtonStateNormal, false, 0},
    {"disable wins over hover", false, {Enter, Disable}, ZTButtonStateDisabled, false, 0},
    {"re-enabled under the pointer hovers", false, {Enter, Disable, Enable}, ZTButtonStateHover, false, 0},
    {"disabled ignores clicks", false, {Enter, Disable, Press, ReleaseIn}, ZTButtonStateDisabled, false, 0},
    {"selecting a disabled button is ignored", false, {Disable, Select, Enable}, ZTButtonStateNormal, false, 0},
    {"re-enabled selected button is selected", false, {Select, Disable, Enable}, ZTButtonStateSelected, true, 0},
    {"selected ignores the pointer", false, {Select, Enter}, ZTButtonStateSelected, true, 0},
    {"selected ignores presses without repeat", false, {Select, Enter, Press, ReleaseIn}, ZTButtonStateSelected, true, 0},
    {"selected with repeat sends and stays", true, {Select, Enter, Press, ReleaseIn}, ZTButtonStateSelected, true, 1},
    {"deselect under the pointer is normal", false, {Enter, Select, Deselect}, ZTButtonStateNormal, false, 0},
    {"two clicks send twice", false, {Enter, Press, ReleaseIn, Press, ReleaseIn}, ZTButtonStateHover, false, 2},
};

} // namespace

TEST(ZTButtonTest, StateMachineUnderMouseEvents)
{
    // Each case gets a fresh button and target, so no state carries over between cases, and
    // SCOPED_TRACE labels any failure with the case name.
    for (const StateCase &c : kStateCases) {
        SCOPED_TRACE(c.name);
        QObject target;
        ZTButton button;
        button.resize(80, 30);
        button.setCanRepeatedSelection(c.canRepeatedSelection);
        int actions = 0;
        ZTButton *sender = nullptr;
        // The target object ties the action to a lifetime; the lambda counts calls and records the
        // button passed in.
        button.addTarget(&target, [&](ZTButton *from) {
            ++actions;
            sender = from;
        });
        for (Step step : c.steps)
            perform(button, step);
        EXPECT_EQ(button.currentState(), c.state);
        EXPECT_EQ(button.isSelected(), c.selected);
        EXPECT_EQ(actions, c.actions);
        // sender stays null unless an action fired, so it is checked only then.
        if (actions > 0) {
            EXPECT_EQ(sender, &button);
        }
    }
}

TEST(ZTButtonTest, NoTargetOrAGoneTargetSendsNothing)
{
    ZTButton button;
    button.resize(80, 30);
    int actions = 0;
    // With a null target, a click never sends the action.
    button.addTarget(nullptr, [&](ZTButton *) { ++actions; });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(actions, 0);

    auto target = std::make_unique<QObject>();
    button.addTarget(target.get(), [&](ZTButton *) { ++actions; });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(actions, 1);
    // Once its target is destroyed, the action is no longer sent, so the third click leaves the
    // count at 1.
    target.reset();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(actions, 1);
}

TEST(ZTButtonTest, StateValuesFallBackToNormalThenToBuiltInDefaults)
{
    ZTButton button;
    // With nothing set, the title colour is black, and the background and border are fully
    // transparent.
    EXPECT_EQ(button.getTitleColor(), QColor(Qt::black));
    EXPECT_EQ(button.getBGColor().alpha(), 0);
    EXPECT_EQ(button.getBorderColor().alpha(), 0);
    button.setTitle(QStringLiteral("Send"));
    EXPECT_EQ(button.getTitle(), QStringLiteral("Send"));

    button.setTitle(QStringLiteral("Normal"), ZTButtonStateNormal);
    button.setBackgroundColor(Qt::red, ZTButtonStateNormal);
    button.setBackgroundColor(Qt::blue, ZTButtonStateHover);
    // Hover has its own background (blue) but no title, so the title falls back to Normal's.
    // Disabled has no background, so it falls back to Normal's red.
    perform(button, Enter);
    EXPECT_EQ(button.getTitle(), QStringLiteral("Normal"));
    EXPECT_EQ(button.getBGColor(), QColor(Qt::blue));
    perform(button, Disable);
    EXPECT_EQ(button.getBGColor(), QColor(Qt::red));
    // Removing a value falls back again.
    button.setTitle(QString(), ZTButtonStateNormal);
    // With Normal's title cleared, the title set without a state is used again.
    EXPECT_EQ(button.getTitle(), QStringLiteral("Send"));
    EXPECT_EQ(ZTButton::keyForState(ZTButtonStateSelected), QStringLiteral("4"));
}

TEST(ZTButtonTest, ThemeStylePaintsEachStatesBackground)
{
    ZTButton button;
    button.setTitle(QStringLiteral("OK"));
    button.setUpThemeStyle();
    button.resize(80, 30);
    // (40, 4) is the horizontal centre of the 80x30 button and 4 px from its top, above the title
    // text, so it samples the background fill.
    auto probe = [&] { return button.grab().toImage().pixelColor(40, 4).rgb(); };
    EXPECT_EQ(probe(), qRgb(0xCC, 0x00, 0x72));
    perform(button, Enter);
    EXPECT_EQ(probe(), qRgb(0xDE, 0x02, 0x7D));
    perform(button, Press);
    EXPECT_EQ(probe(), qRgb(0xB4, 0x01, 0x65));
    perform(button, ReleaseIn);
    perform(button, Disable);
    // Disabled paints with the palette's disabled Button colour rather than a theme colour.
    EXPECT_EQ(probe(), button.palette().color(QPalette::Disabled, QPalette::Button).rgb());
    perform(button, Enable);
    perform(button, Select); // no selected colour: the normal one
    EXPECT_EQ(probe(), qRgb(0xCC, 0x00, 0x72));
}

TEST(ZTButtonTest, SwitchFlipsBeforeItsActionAndOnlyOnAReleaseInside)
{
    QObject target;
    ZTSwitch toggle;
    toggle.resize(38, 22);
    std::vector<bool> seen;
    // The action reads isOn() while it is being sent, so the recorded values show the switch
    // flipped before the action ran.
    toggle.addTarget(&target, [&](ZTButton *sender) { seen.push_back(static_cast<ZTSwitch *>(sender)->isOn()); });
    perform(toggle, Press);
    EXPECT_EQ(toggle.currentState(), ZTButtonStatePressed);
    // A release outside neither flips the switch nor sends the action.
    perform(toggle, ReleaseOut);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(seen.empty());
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(toggle.isOn());
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(toggle.isOn());
    // The two full clicks flip on, then off, and each sends once: {true, false}.
    EXPECT_EQ(seen, std::vector<bool>({true, false}));
}

TEST(ZTButtonTest, BubbleButtonAnimatesOnlyOnChangesAndStyleOneStaysSmallAfterAClick)
{
    ZTBubbleButton button;
    button.resize(60, 30);
    button.setBubbled(false);
    // setBubbled(false) starts no animation here, so the count stays 0.
    EXPECT_EQ(button.bubbleAnimationCount(), 0);
    perform(button, Enter);
    EXPECT_TRUE(button.isBubbled());
    EXPECT_NEAR(button.property("ztScale").toDouble(), 1.05, 1e-9);
    // With style 1, a press removes the bubble and the release does not bring it back; only
    // leaving and entering again does. The bubble changes at Enter, at Press and at the second
    // Enter, which gives the count of 3.
    button.setStyle(1);
    perform(button, Press);
    EXPECT_FALSE(button.isBubbled());
    perform(button, ReleaseIn);
    EXPECT_FALSE(button.isBubbled());
    perform(button, Leave);
    perform(button, Enter);
    EXPECT_TRUE(button.isBubbled());
    EXPECT_EQ(button.bubbleAnimationCount(), 3);
}

TEST(ZTButtonTest, ANormalTitleNamesTheButtonForReadersUnlessTheScreenNamedIt)
{
    ZTBubbleButton send;
    send.setTitle(QStringLiteral("SEND"), ZTButtonStateNormal);
    send.setTitle(QStringLiteral("HOVERED"), ZTButtonStateHover);
    // Only the Normal title becomes the accessible name; the Hover title does not.
    EXPECT_EQ(send.accessibleName(), QStringLiteral("SEND"));
    // A new language's title follows.
    send.setTitle(QStringLiteral("ENVOYER"), ZTButtonStateNormal);
    EXPECT_EQ(send.accessibleName(), QStringLiteral("ENVOYER"));

    // A name the screen gave stays, and a button with plain text is read by it.
    ZTButton named;
    named.setAccessibleName(QStringLiteral("Send the fax"));
    named.setTitle(QStringLiteral("SEND"), ZTButtonStateNormal);
    // A name set explicitly is kept when a Normal title is set afterwards.
    EXPECT_EQ(named.accessibleName(), QStringLiteral("Send the fax"));
    ZTButton plain;
    plain.setTitle(QStringLiteral("OK"));
    plain.setTitle(QStringLiteral("PRESSED"), ZTButtonStatePressed);
    // Titles set without a state or for Pressed give no accessible name.
    EXPECT_TRUE(plain.accessibleName().isEmpty());
}

TEST(ZTButtonTest, TheOffSwitchAndThePlaceholderAvatarAreDarkInDark)
{
    // On a dark page neither may be a light patch; the switch's edge keeps 3:1.
    const QColor page(0x22, 0x22, 0x22);
    // Dark is forced here, and Light is forced again at the end of the test.
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    ZTSwitch toggle;
    // The switch is rendered over an image pre-filled with the page colour, so transparent parts
    // show the page, as they would on screen.
    toggle.resize(toggle.sizeHint());
    QImage image(toggle.size(), QImage::Format_ARGB32);
    image.fill(page);
    toggle.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_LT(image.pixelColor(30, 11).lightnessF(), 0.5) << "the track";
    EXPECT_GE(ZTContrastRatio(image.pixelColor(19, 0), page), 3.0) << "the edge";
    ZTProfilePicBtn avatar;
    // No picture is set, so the placeholder is what gets drawn.
    avatar.resize(64, 64);
    QImage face(avatar.size(), QImage::Format_ARGB32);
    face.fill(page);
    avatar.render(&face, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_LT(face.pixelColor(32, 6).lightnessF(), 0.5) << "the disc";
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
}

namespace {

// A name for traces and a factory, so each test builds its own widgets.
struct FilledButton
{
    const char *name;
    std::function<QAbstractButton *()> make;
};

// The filled buttons of both generations, titled `title`.
std::vector<FilledButton> filledButtons(const QString &title, bool withTitleOnlyAndIcon)
{
    // The factories return new heap widgets cast to QAbstractButton. The three kinds here are
    // always present, and the two below are added only when asked for.
    std::vector<FilledButton> kinds = {
        {"older theme", [title] {
             auto *button = new ZTButton;
             button->setUpThemeStyle();
             button->setTitle(title, ZTButtonStateNormal);
             return static_cast<QAbstractButton *>(button);
         }},
        {"newer theme", [title] {
             auto *button = new MVThemeButton;
             button->setText(title);
             return static_cast<QAbstractButton *>(button);
         }},
        {"newer confirm", [title] {
             auto *button = new MVConfirmButton;
             button->setText(title);
             return static_cast<QAbstractButton *>(button);
         }},
    };
    if (withTitleOnlyAndIcon) {
        kinds.push_back({"older title only", [title] {
                             auto *button = new ZTButton;
                             button->setUpThemeTitleStyle();
                             button->setTitle(title, ZTButtonStateNormal);
                             return static_cast<QAbstractButton *>(button);
                         }});
        kinds.push_back({"newer theme with icon", [title] {
                             auto *button = new MVThemeIconButton;
                             button->setText(title);
                             return static_cast<QAbstractButton *>(button);
                         }});
    }
    return kinds;
}

// One 120 x 36 button of each kind in a row of `window`.
std::vector<QAbstractButton *> showInARow(QWidget &window, const std::vector<FilledButton> &kinds, bool enabled)
{
    // The layout is installed on window, and adding each button reparents it there, so the buttons
    // are deleted along with window.
    auto *row = new QHBoxLayout(&window);
    std::vector<QAbstractButton *> buttons;
    for (const FilledButton &kind : kinds) {
        QAbstractButton *button = kind.make();
        // The fixed 120x36 size makes the title band adjusted(20, 4, -20, -4) 80x28, clear of the
        // rounded ends.
        button->setFixedSize(120, 36);
        button->setEnabled(enabled);
        row->addWidget(button);
        buttons.push_back(button);
    }
    window.show();
    return buttons;
}

} // namespace

// A disabled filled button (the older theme preset, the newer pink pills)
// loses its accent, so it looks disabled, yet its title reads at 4.5:1 on the
// fill it stands on, in both appearances.
TEST(ZTButtonTest, DisabledFilledButtonsLoseTheAccentYetTheirTitlesRead)
{
    const std::vector<FilledButton> kinds = filledButtons(QStringLiteral("Sign In"), false);
    QWidget window;
    const std::vector<QAbstractButton *> buttons = showInARow(window, kinds, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Each button is shown enabled and then disabled under each appearance. qWait(0) processes
    // pending events so the grab shows the new state.
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(std::string(kinds[i].name) + (style == KKAppearanceManager::Dark ? " in dark" : " in light"));
            QAbstractButton *button = buttons[i];
            // The title's band, clear of the rounded ends.
            const QRect title = ZTRectInWindow(button).adjusted(20, 4, -20, -4);
            button->setEnabled(true);
            QTest::qWait(0);
            // The title text covers fewer pixels than the fill, so the most common colour in the
            // band is the fill.
            const QColor accent = ZTMostCommonColour(window.grab().toImage(), title);
            button->setEnabled(false);
            QTest::qWait(0);
            const QImage image = window.grab().toImage();
            const QColor fill = ZTMostCommonColour(image, title);
            // The strongest contrast in the band compares the title against the fill.
            EXPECT_GE(ZTStrongestContrast(image, title), 4.5) << "the title";
            EXPECT_GT(accent.hsvSaturationF(), 0.5) << "enabled: the accent";
            EXPECT_LT(fill.hsvSaturationF(), 0.1) << "disabled: grey";
        }
    }
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

namespace {

struct DisabledPalette
{
    const char *name;
    std::function<void()> apply;
    double wanted;
};

// The forced style is cleared first, so the given palette, not a forced appearance, decides the
// colours.
void usePalette(const QPalette &palette)
{
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
    QApplication::setPalette(palette);
}

} // namespace

// Whatever palette the desktop hands out, a disabled button's title keeps 3:1
// on the fill it stands on: Qt's own palette (a plain start with no forced
// appearance) has #BEBEBE on #EFEFEF, 1.6:1, and a desktop's may be worse.
// The forced appearances keep their 4.5:1.
TEST(ZTButtonTest, DisabledTitlesKeepThreeToOneOnTheirFillWhateverThePalette)
{
    const std::vector<FilledButton> kinds = filledButtons(QStringLiteral("Next"), true);
    const QPalette qtsOwn = QApplication::style()->standardPalette();
    // This precondition makes sure the 3:1 checks below can't pass on the palette's own colours.
    ASSERT_LT(ZTContrastRatio(qtsOwn.color(QPalette::Disabled, QPalette::ButtonText),
                              qtsOwn.color(QPalette::Disabled, QPalette::Button)),
              3.0)
        << "the plain palette falls short by itself";
    const DisabledPalette palettes[] = {
        {"Qt's own", [&] { usePalette(qtsOwn); }, 3.0},
        {"a desktop's with the disabled text in the button's colour", [&] {
             QPalette palette = qtsOwn;
             // The disabled text is made the same colour as the button fill, a ratio of 1:1.
             palette.setColor(QPalette::Disabled, QPalette::ButtonText, palette.color(QPalette::Disabled, QPalette::Button));
             usePalette(palette);
         }, 3.0},
        {"a dark desktop's", [&] {
             QPalette palette = KKAppearanceManager::darkPalette();
             palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0x40, 0x40, 0x44));
             palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x5A, 0x5A, 0x5E));
             usePalette(palette);
         }, 3.0},
        {"forced light", [] { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }, 4.5},
        {"forced dark", [] { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark); }, 4.5},
    };
    QWidget window;
    const std::vector<QAbstractButton *> buttons = showInARow(window, kinds, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const DisabledPalette &palette : palettes) {
        // Each palette is applied once, and one grab serves every button in the row.
        palette.apply();
        QTest::qWait(0);
        const QImage image = window.grab().toImage();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(std::string(kinds[i].name) + " on " + palette.name);
            // The title's band, clear of the rounded ends.
            const QRect title = ZTRectInWindow(buttons[i]).adjusted(20, 4, -20, -4);
            EXPECT_GE(ZTStrongestContrast(image, title), palette.wanted);
        }
    }
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

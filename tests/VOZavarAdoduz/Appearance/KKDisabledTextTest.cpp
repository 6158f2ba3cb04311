/*
 * Builds an enabled and a disabled copy of each control kind in one grid row and shows the window.
 * For each forced appearance it grabs the window once and measures the strongest contrast inside
 * each control's text area, placed in window coordinates. Each pair is compared within the same
 * grab, and the forced style is cleared at the end.
 */
#include "Appearance/KKAppearanceManager.h"
#include "support/Widgets/ZTShownContrast.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <functional>

namespace {

// Where a control draws its text, in its own coordinates: the frame and the
// indicator left out, they are not text.
QRect textArea(QWidget *widget)
{
    // The option serves only the style's content rects for check boxes and radio buttons.
    QStyleOptionButton button;
    button.initFrom(widget);
    if (qobject_cast<QCheckBox *>(widget))
        return widget->style()->subElementRect(QStyle::SE_CheckBoxContents, &button, widget);
    if (qobject_cast<QRadioButton *>(widget))
        return widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &button, widget);
    // Push buttons and line edits give up a fixed margin of 4 and 3 pixels to keep their frames
    // out. A label falls through to its whole rect.
    if (qobject_cast<QPushButton *>(widget))
        return widget->rect().adjusted(4, 4, -4, -4);
    if (qobject_cast<QLineEdit *>(widget))
        return widget->rect().adjusted(3, 3, -3, -3);
    return widget->rect();
}

struct DisabledTextCase
{
    const char *name;
    // make builds an unparented widget, and adding it to the grid gives it the window as parent.
    std::function<QWidget *()> make;
};

} // namespace

// Disabled text is greyed, yet read at 4.5:1 on its ground in both forced
// appearances, measured on the drawn controls; it stays fainter than the
// enabled text beside it.
TEST(KKDisabledText, ReadsOnItsGroundYetFainterThanEnabledTextInBothAppearances)
{
    const DisabledTextCase kinds[] = {
        {"label", [] { return new QLabel(QStringLiteral("Remote access")); }},
        {"check box", [] { return new QCheckBox(QStringLiteral("Remote access")); }},
        {"radio button", [] { return new QRadioButton(QStringLiteral("Remote access")); }},
        {"push button", [] { return new QPushButton(QStringLiteral("Remote access")); }},
        {"line edit", [] { return new QLineEdit(QStringLiteral("Remote access")); }},
        {"placeholder", [] {
             auto *edit = new QLineEdit;
             edit->setPlaceholderText(QStringLiteral("Remote access"));
             return edit;
         }},
    };
    QWidget window;
    auto *grid = new QGridLayout(&window);
    std::vector<std::pair<QWidget *, QWidget *>> pairs;
    int row = 0;
    for (const DisabledTextCase &kind : kinds) {
        QWidget *enabled = kind.make();
        QWidget *disabled = kind.make();
        disabled->setEnabled(false);
        grid->addWidget(enabled, row, 0);
        grid->addWidget(disabled, row, 1);
        pairs.emplace_back(enabled, disabled);
        ++row;
    }
    window.show();
    // The test waits until the window is exposed, so the grab measures painted controls.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        // A zero wait processes pending events, so the repaint after the style change reaches the
        // grab.
        QTest::qWait(0);
        const QImage image = window.grab().toImage();
        const auto contrast = [&](QWidget *widget) {
            // textArea gives widget coordinates, and shifting them by the widget's place in the
            // window gives the grabbed image's coordinates.
            return ZTStrongestContrast(image, textArea(widget).translated(ZTRectInWindow(widget).topLeft()));
        };
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            SCOPED_TRACE(std::string(kinds[i].name) + (style == KKAppearanceManager::Dark ? " in dark" : " in light"));
            const double enabled = contrast(pairs[i].first);
            const double disabled = contrast(pairs[i].second);
            EXPECT_GE(disabled, 4.5);
            // For example, an enabled contrast of 7.0 lets the disabled copy lie between 4.5 and
            // 5.6, since 5.6 × 1.25 = 7.0. The placeholder is held only to the 4.5 floor.
            if (std::string(kinds[i].name) != "placeholder")
                EXPECT_LT(disabled * 1.25, enabled) << "disabled text looks disabled";
        }
    }
    // Clearing the force leaves the application following its palette again for later tests.
    KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
}

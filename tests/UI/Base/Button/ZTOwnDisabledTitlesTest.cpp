/*
 * Checks that buttons which are disabled in their ordinary use draw their disabled titles at 4.5:1
 * against their ground in light and in dark. These are two selector alert buttons, a server
 * prompt's OK, a code form's send button and a found-device cell's add button. Each case builds
 * its button inside a stack window and returns it already disabled. The loop then shows the
 * window, forces each appearance, grabs the pixels and measures the title area. Buttons that are
 * ever enabled are briefly enabled so their ink can be compared, and a named enabled neighbour
 * must also differ. The forced appearance is cleared after each case.
 */
#include "Account/ZTVerifyCodeForm.h"
#include "Account/ZTVerifyViewController.h"
#include "Appearance/KKAppearanceManager.h"
#include "Base/Alert/ZTSelectorAlert.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTButton.h"
#include "Device/Older/ZTFindDeviceCell.h"
#include "Device/ZTVerifyingDeviceView.h"
#include "Model/Device/ZTDeviceModel.h"
#include "support/Widgets/ZTShownContrast.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A button of an alert, a prompt, a form or a list cell that is disabled in
// its ordinary use, put in that state on its real ground.
// The title's ink: the pixel of `area` that stands out most from its ground.
QColor ink(const QImage &image, const QRect &area)
{
    // The ground is the most common colour in the area. Because best starts at the ground, an area
    // that is all ground returns the ground itself.
    const QColor ground = ZTMostCommonColour(image, area);
    QColor best = ground;
    // Clipped to the image, so no pixel outside the grab is read.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (ZTContrastRatio(image.pixelColor(x, y), ground) > ZTContrastRatio(best, ground))
                best = image.pixelColor(x, y);
    return best;
}

struct DisabledTitle
{
    // Label used in the trace and in assertion messages.
    const char *name;
    QSize window;
    // Builds the button inside the given window and returns it already disabled, or null if it
    // could not be found.
    std::function<ZTButton *(QWidget *window)> disable;
    // False for a button that its screen never enables, which skips the enabled-versus-disabled
    // comparison.
    bool everEnabled = true;
    // An enabled button beside it, which the disabled one must not resemble.
    std::function<ZTButton *(ZTButton *disabled)> neighbour = {};
};

bool standsApart(const QColor &enabledInk, const QColor &disabledInk, double ratio = 1.2)
{
    // Brightness must differ by at least ratio: 1.2 by default, 1.5 for the neighbour check.
    const bool lighterOrDarker = ZTContrastRatio(enabledInk, disabledInk) >= ratio;
    // Alternatively the disabled ink must have lost more than 0.3 saturation. An enabled ink at
    // 0.8 against a disabled ink at 0.1 passes even at equal brightness.
    const bool greyed = enabledInk.hsvSaturationF() - disabledInk.hsvSaturationF() > 0.3;
    return lighterOrDarker || greyed;
}

// These buttons once chose a disabled title colour of their own (black or
// white at a low alpha, #BBBBBB, #AAAAAA, #6B6E76), 1.9-2.8:1 on their grounds.
// Disabled, their titles read at 4.5:1 in both appearances, and still stand
// apart from the enabled title (dimmer, or grey where it was tinted).
TEST(ZTOwnDisabledTitlesTest, DisabledTitlesOfAlertsPromptsFormsAndCellsReadInBothAppearances)
{
    const DisabledTitle cases[] = {
        {"the selector alert's OK with nothing chosen", {560, 480}, [](QWidget *window) {
             ZTSelectorAlert *alert = ZTSelectorAlert::showAtWindow(
                 window, QStringLiteral("action_distribute"),
                 QStringList{QStringLiteral("Anna Berg"), QStringLiteral("Bo Lind")}, -1, {});
             return alert->okButton();
         }},
        {"the selector alert's Cancel while loading", {560, 480}, [](QWidget *window) {
             ZTSelectorAlert *alert =
                 ZTSelectorAlert::showAtWindow(window, QStringLiteral("action_distribute"), true, {}, {});
             // The case expects Cancel to be disabled while the alert is loading.
             alert->setIsLoading(true);
             return alert->cancelButton();
         }},
        {"the server prompt's OK with empty fields", {600, 400}, [](QWidget *window) {
             auto device = std::make_shared<ZTDeviceModel>();
             // A device with only a hex ID, so the prompt opens with its fields empty and OK
             // disabled.
             device->setHexID(QStringLiteral("00A1B2C3"));
             return ZTVerifyingDeviceView::verifyViewAtView(window, {}, device, {})->okButton();
         },
         true, [](ZTButton *ok) { return ok->window()->findChild<ZTVerifyingDeviceView *>()->cancelButton(); }},
        {"the code form's Send Code counting down", {720, 440}, [](QWidget *window) {
             auto *page = ZTVerifyViewController::createWithTitleKey(
                 QStringLiteral("action_register_cloud_account"), false, {});
             page->setParent(window);
             page->setGeometry(window->rect());
             page->show();
             // Starts the countdown during which the send-code button is expected to be disabled.
             page->form()->countDown();
             return page->form()->getCodeButton();
         }},
        {"the found server's Added", {560, 140}, [](QWidget *window) {
             // In a table, as the add window lists what the search found.
             auto device = std::make_shared<ZTDeviceModel>();
             device->setName(QStringLiteral("Front Desk"));
             device->setDBID(1);
             auto *table = new ZTTableView(0, window);
             table->setGeometry(window->rect());
             // Registered so that dequeue returns a find-device cell for the identifier.
             table->registerClass<ZTFindDeviceCell>(ZTFindDeviceCell::kIdentifier);
             ZTTableViewDataSource rows;
             rows.numberOfRowsInSection = [](ZTTableView *, int) { return 1; };
             rows.cellForRowAtIndexPath = [device](ZTTableView *t, const KKIndexPath &) -> QWidget * {
                 auto *cell = static_cast<ZTFindDeviceCell *>(
                     t->dequeueReusableCellWithIdentifier(ZTFindDeviceCell::kIdentifier));
                 cell->setDevice(device);
                 return cell;
             };
             table->setDataSource(table, rows);
             ZTTableViewDelegate heights;
             heights.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) {
                 return ZTFindDeviceCell::kHeight;
             };
             table->setDelegate(table, heights);
             table->show();
             // Shown and reloaded so the row's cell exists. If no cell comes back, the case
             // returns null and the assertion below stops with its name.
             table->reloadData();
             auto *cell = qobject_cast<ZTFindDeviceCell *>(table->cellForRowAtIndexPath(KKIndexPathForRow(0, 0)));
             return cell ? cell->addButton() : nullptr;
         },
         false},
    };

    for (const DisabledTitle &kind : cases) {
        QWidget window;
        window.resize(kind.window);
        ZTButton *button = kind.disable(&window);
        ASSERT_NE(button, nullptr) << kind.name;
        window.show();
        // Waits until the window is exposed, so the grab holds painted content.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
            KKAppearanceManager::shared()->setForcedStyle(style);
            SCOPED_TRACE(std::string(kind.name) + (style == KKAppearanceManager::Dark ? " in dark" : " in light"));
            // Processes pending events, so the repaint for the new appearance happens before the
            // grab.
            QTest::qWait(0);
            // Checked on each pass, because the enabled comparison toggles the button and must
            // leave it disabled.
            ASSERT_FALSE(button->isEnabled());
            // Inset by two pixels to keep the button's border out of the measured area.
            const QRect area = ZTRectInWindow(button).adjusted(2, 2, -2, -2);
            const QImage disabled = window.grab().toImage();
            EXPECT_GE(ZTStrongestContrast(disabled, area), 4.5) << "the disabled title";
            if (kind.everEnabled) {
                // Enabled only long enough to grab its ink, then disabled again before the
                // neighbour check and the next appearance.
                button->setEnabled(true);
                QTest::qWait(0);
                const QColor enabledInk = ink(window.grab().toImage(), area);
                const QColor disabledInk = ink(disabled, area);
                EXPECT_TRUE(standsApart(enabledInk, disabledInk))
                    << "the disabled title " << disabledInk.name().toStdString() << " stands apart from the enabled "
                    << enabledInk.name().toStdString();
                button->setEnabled(false);
            }
            if (kind.neighbour) {
                ZTButton *other = kind.neighbour(button);
                ASSERT_TRUE(other && other != button && other->isEnabled());
                // The neighbour's ink is read from the same disabled grab, so both buttons are
                // compared in one frame.
                const QColor otherInk = ink(disabled, ZTRectInWindow(other).adjusted(2, 2, -2, -2));
                EXPECT_TRUE(standsApart(otherInk, ink(disabled, area), 1.5))
                    << "the enabled neighbour " << otherInk.name().toStdString();
            }
        }
        // Clears the forced style, so the next case starts from the unforced appearance.
        KKAppearanceManager::shared()->setForcedStyle(std::nullopt);
    }
}

} // namespace

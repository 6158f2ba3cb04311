// The newer screens' navigation stack, bar and HUD over the kit's.
#include "Appearance/KKAppearanceManager.h"
#include "Base/Navigation/MVNavigationBar.h"
#include "Base/Navigation/MVNavigationController.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "HUD/KKHUDPanelView.h"
#include "Navigation/KKNavigationBarBackButton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// Runs the HUDs' delayed hides when the test says so.
class HUDClock
{
public:
    HUDClock()
    {
        // Swaps the HUD scheduler for one that only queues each delay and callback, so tests can
        // inspect the requested delay and fire the callbacks with runAll.
        KKProgressHUD::setScheduler([this](int ms, std::function<void()> fn) { pending.push_back({ms, std::move(fn)}); });
    }
    // The queued lambda captures this, so the scheduler is cleared before the clock goes away.
    ~HUDClock() { KKProgressHUD::setScheduler({}); }
    void runAll()
    {
        auto due = std::move(pending);
        // A moved-from vector is only valid, not surely empty; clearing it leaves pending empty,
        // and callbacks that schedule again during the loop append there rather than to the list
        // being walked.
        pending.clear();
        for (auto &[ms, fn] : due)
            fn();
    }
    std::vector<std::pair<int, std::function<void()>>> pending;
};

// Lets queued events run, then delivers deferred deletions so widgets released with deleteLater
// are destroyed and QPointers to them read null.
void navigationSettle()
{
    QTest::qWait(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Page : public KKPage
{
public:
    // Makes every page ask for a navigation bar, which the first test reads back after a push.
    bool hasNavigationBar() const override { return true; }
};

// Forces an appearance for one test and gives the former one back: the
// forced style and the application palette forcing replaced (following the
// palette again alone would keep a forced dark one for the tests after).
class ForcedAppearance
{
public:
    explicit ForcedAppearance(KKAppearanceManager::Style style)
        : m_former(KKAppearanceManager::shared()->forcedStyle()),
          m_palette(QApplication::palette())
    {
        KKAppearanceManager::shared()->setForcedStyle(style);
    }
    ~ForcedAppearance()
    {
        QApplication::setPalette(m_palette);
        KKAppearanceManager::shared()->setForcedStyle(m_former);
    }

private:
    std::optional<KKAppearanceManager::Style> m_former;
    QPalette m_palette;
};

} // namespace

TEST(MVNavigationTest, PagesGetTheStandaloneBarWithOurArrowAndNoSeparator)
{
    auto *root = KKMake<Page>();
    auto controller = std::unique_ptr<MVNavigationController>(KKMake<MVNavigationController>(root));
    controller->resize(400, 300);
    controller->show();
    auto *next = KKMake<Page>();
    controller->pushViewController(next, false);
    auto *bar = qobject_cast<MVNavigationBar *>(next->navigationBar());
    ASSERT_TRUE(bar) << "every page on the stack gets the newer bar";
    EXPECT_EQ(bar->barPosition(), int(KKNavigationBarLayout::Standalone));
    EXPECT_EQ(bar->barHeight(), 55);
    EXPECT_TRUE(bar->separator()->isHidden());
    EXPECT_FALSE(bar->backButton()->icon().isNull());
}

TEST(MVNavigationTest, BackgroundFollowsTheAppearance)
{
    auto controller = std::unique_ptr<MVNavigationController>(KKMake<MVNavigationController>(KKMake<Page>()));
    // Each pair is a forced style and the window colour the controller is expected to take under
    // it; ForcedAppearance restores the earlier appearance at the end of each pass.
    for (auto [style, colour] : {std::pair{KKAppearanceManager::Light, QColor(0xF7, 0xF7, 0xF7)},
                                 std::pair{KKAppearanceManager::Dark, QColor(0x11, 0x11, 0x11)}}) {
        ForcedAppearance forced(style);
        // Delivers queued events before the palette is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(controller->palette().color(QPalette::Window), colour);
    }
}

TEST(MVProgressHUDTest, SuccessHUDShowsTheTickHidesAfterOneAndAHalfSecondsThenCompletes)
{
    HUDClock clock;
    QWidget host;
    host.resize(400, 300);
    host.show();
    for (const QString &text : {QString(), QStringLiteral("Saved")}) {
        SCOPED_TRACE(text.toStdString());
        int completions = 0;
        // Runs once with no text and once with a label; the QPointer turns null once the HUD is
        // deleted, and the completion counts its calls.
        QPointer<MVProgressHUD> hud = MVProgressHUD::showSuccessHUDAddedTo(&host, text, [&] { ++completions; });
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->mode(), int(KKProgressHUDModeCustomView));
        ASSERT_TRUE(hud->customView());
        EXPECT_FALSE(qobject_cast<QLabel *>(hud->customView())->pixmap().isNull());
        EXPECT_EQ(hud->label()->text(), text);
        EXPECT_EQ(MVProgressHUD::HUDForView(&host), hud.data());
        // Showing queues exactly one delayed call, of 1500 ms, and runs nothing yet.
        ASSERT_EQ(clock.pending.size(), 1u);
        EXPECT_EQ(clock.pending.front().first, 1500);
        EXPECT_EQ(completions, 0);
        clock.runAll();
        // Firing the queued hide runs the completion once; the settle then deletes the HUD.
        navigationSettle();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(hud);
    }
}

TEST(MVProgressHUDTest, ThePanelIsDarkInBothAppearances)
{
    QWidget host;
    host.resize(300, 200);
    for (auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        ForcedAppearance forced(style);
        QCoreApplication::processEvents();
        QPointer<MVProgressHUD> hud = MVProgressHUD::showHUDAddedTo(&host, false);
        // Lightness is on Qt's 0 to 255 scale: a fill under 100 and label text over 200 are
        // expected in both styles.
        EXPECT_LT(hud->blurView()->fillColor().lightness(), 100);
        EXPECT_GT(hud->label()->palette().color(QPalette::WindowText).lightness(), 200);
        // Settling after the hide must delete the HUD, so each loop pass starts with none on the
        // host.
        MVProgressHUD::hideHUDForView(&host, false);
        navigationSettle();
        EXPECT_FALSE(hud);
    }
}

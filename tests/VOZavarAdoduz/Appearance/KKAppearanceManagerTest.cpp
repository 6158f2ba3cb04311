/*
 * Tests KKAppearanceManager. It calls per-object observer callbacks with whether the appearance is
 * light, and it posts KKAppAppearanceDidChangeNotification with itself as the object. The fixture
 * logs callbacks and notifications into one list so their order can be checked. A palette change
 * is how the appearance changes in these tests. Only a move between light and dark runs anything,
 * while a theme change event reruns the callbacks alone.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Appearance/KKSystemColors.h"
#include "Base/KKTemplateView.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEvent>
#include <memory>

namespace {

// Follows the palette (nothing forced) from a light start, and puts the
// forced light style back afterwards.
class KKAppearanceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Forcing light first and then clearing the force gives a light start with the palette in
        // charge. The other order would leave light forced, and a forced style ignores the
        // palette.
        manager->setForcedStyle(KKAppearanceManager::Light);
        manager->setForcedStyle(std::nullopt);
        // The address of notifications serves as the observer token. The handler reads the
        // appearance when it runs, so the log shows the state at the time of notification.
        ZTObject::observeNotification(&notifications, KKAppAppearanceDidChangeNotification,
                                      [this](const ZTNotification &notification) {
                                          log.push_back(KKIsLightAppearance() ? "notified light" : "notified dark");
                                          object = notification.object.value<QObject *>();
                                      });
    }

    void TearDown() override
    {
        // Observation is cancelled here because the handler captures this fixture.
        ZTObject::cancelObserveNotifications(&notifications);
        manager->setForcedStyle(KKAppearanceManager::Light);
    }

    // What a change of the application's appearance looks like here.
    static void applyPalette(const QPalette &palette) { QApplication::setPalette(palette); }

    std::function<void(bool)> recorder(const std::string &name)
    {
        return [this, name](bool light) { log.push_back(name + (light ? " light" : " dark")); };
    }

    KKAppearanceManager *manager = KKAppearanceManager::shared();
    int notifications = 0;
    std::vector<std::string> log;
    QObject *object = nullptr;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(KKAppearanceManagerTest, RegistrationCallsAtOnceAndKeepsOrder)
{
    QObject observer;
    // Registering calls the callback at once with the current appearance.
    manager->addObserver(&observer, recorder("a"));
    EXPECT_EQ(log, Log{"a light"});
    manager->addObserver(&observer, recorder("b"));
    // The empty callback and the null observer are dropped, so the count stays at 2 and "nobody"
    // never appears.
    manager->addObserver(&observer, std::function<void(bool)>());
    manager->addObserver(nullptr, recorder("nobody"));
    EXPECT_EQ(manager->observerCount(&observer), 2);
    log.clear();
    applyPalette(KKAppearanceManager::darkPalette());
    // Callbacks run in registration order, and the notification is posted after them.
    EXPECT_EQ(log, (Log{"a dark", "b dark", "notified dark"}));
    EXPECT_EQ(object, manager);
}

TEST_F(KKAppearanceManagerTest, RemovalEmptiesAndANewRegistrationStartsAgain)
{
    QObject observer, stranger;
    manager->addObserver(&observer, recorder("a"));
    manager->addObserver(&observer, recorder("b"));
    // Removing an object that never registered leaves the other observers alone.
    manager->removeObserver(&stranger);
    EXPECT_EQ(manager->observerCount(&observer), 2);
    manager->removeObserver(&observer);
    EXPECT_EQ(manager->observerCount(&observer), 0);
    manager->addObserver(&observer, recorder("c"));
    log.clear();
    applyPalette(KKAppearanceManager::darkPalette());
    EXPECT_EQ(log, (Log{"c dark", "notified dark"}));
}

TEST_F(KKAppearanceManagerTest, ADestroyedObserverIsNeverCalled)
{
    auto observer = std::make_unique<QObject>();
    manager->addObserver(observer.get(), recorder("gone"));
    // The observer is destroyed without removeObserver, and its callback must still never run.
    observer.reset();
    log.clear();
    applyPalette(KKAppearanceManager::darkPalette());
    EXPECT_EQ(log, Log{"notified dark"});
}

TEST_F(KKAppearanceManagerTest, ChangesWithinAClassRunNothing)
{
    QObject observer;
    manager->addObserver(&observer, recorder("a"));
    applyPalette(KKAppearanceManager::darkPalette());
    log.clear();
    QPalette otherDark = KKAppearanceManager::darkPalette();
    // A different dark window colour stays on the dark side, so neither callback nor notification
    // runs. Only the move back to light does.
    otherDark.setColor(QPalette::Window, QColor(0x10, 0x10, 0x30));
    applyPalette(otherDark);
    EXPECT_TRUE(log.empty());
    applyPalette(KKAppearanceManager::lightPalette());
    EXPECT_EQ(log, (Log{"a light", "notified light"}));
}

TEST_F(KKAppearanceManagerTest, SystemColourChangesRunCallbacksWithoutTheNotification)
{
    QObject observer;
    manager->addObserver(&observer, recorder("a"));
    log.clear();
    QEvent theme(QEvent::ThemeChange);
    QCoreApplication::sendEvent(qApp, &theme);
    // A theme change reruns the callbacks with the current, light appearance, but no notification
    // is posted.
    EXPECT_EQ(log, Log{"a light"});
}

TEST_F(KKAppearanceManagerTest, SetStyleStoresWithoutTellingAnyone)
{
    QObject observer;
    manager->addObserver(&observer, recorder("a"));
    log.clear();
    // setStyle changes the application palette and the stored style, yet it runs no callback and
    // posts nothing.
    manager->setStyle(KKAppearanceManager::Dark);
    EXPECT_FALSE(KKIsLightAppearance());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightnessF(), 0.5); // the application went dark
    EXPECT_TRUE(log.empty());
    manager->reevaluate(); // the palette agrees with the stored style
    EXPECT_TRUE(log.empty());
}

TEST_F(KKAppearanceManagerTest, ForcingWinsOverThePalette)
{
    manager->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_FALSE(KKIsLightAppearance());
    log.clear();
    applyPalette(KKAppearanceManager::lightPalette());
    EXPECT_FALSE(KKIsLightAppearance());
    EXPECT_TRUE(log.empty());
    // KKSetApplicationDarkMode(false) does move the forced appearance to light. Only the
    // notification is logged, because no observer is registered in this test.
    KKSetApplicationDarkMode(false);
    EXPECT_TRUE(KKIsLightAppearance());
    EXPECT_EQ(log, Log{"notified light"});
}

TEST_F(KKAppearanceManagerTest, WidgetsCarryTheirOwnMode)
{
    QWidget widget;
    // A widget's own mode is set and read on that widget alone.
    KKSetLightMode(&widget, false);
    EXPECT_TRUE(KKIsDarkMode(&widget));
    EXPECT_TRUE(KKIsLightAppearance()); // the application is untouched
    KKSetLightMode(&widget, true);
    EXPECT_TRUE(KKIsLightMode(&widget));
}

TEST_F(KKAppearanceManagerTest, SystemColoursFollowTheStyle)
{
    const QColor lightSeparator = KKSystemColors::separatorColor();
    applyPalette(KKAppearanceManager::darkPalette());
    // The separator colour differs between the two palettes, and the accent colour is the
    // palette's Highlight.
    EXPECT_NE(KKSystemColors::separatorColor(), lightSeparator);
    EXPECT_EQ(KKSystemColors::systemAccentColor(), KKAppearanceManager::darkPalette().color(QPalette::Highlight));
}

TEST_F(KKAppearanceManagerTest, AnAccentColourChangeRefreshesViewsOnTheSameSide)
{
    // A view that paints with the accent colour it read at its last refresh.
    class AccentView : public KKTemplateView
    {
    public:
        QColor accent;

    protected:
        // The view reads the accent at each refresh, so a stale value shows that no refresh
        // happened.
        void updateAppearance() override { accent = QApplication::palette().color(QPalette::Highlight); }
    };
    std::unique_ptr<AccentView> view(KKMake<AccentView>());
    const QPalette before = QApplication::palette();
    const struct
    {
        const char *how;
        std::function<void(const QPalette &)> change;
    } cases[] = {
        {"application palette", [](const QPalette &palette) { QApplication::setPalette(palette); }},
        {"system theme",
         [](const QPalette &palette) {
             QApplication::setPalette(palette);
             QEvent theme(QEvent::ThemeChange);
             QCoreApplication::sendEvent(qApp, &theme);
         }},
    };
    // The shade steps from 0x40 to 0x60, so each case sets a new accent. A refresh skipped in the
    // second case cannot pass on the first case's colour.
    int shade = 0x40;
    for (const auto &c : cases) {
        QPalette accented = KKAppearanceManager::lightPalette();
        accented.setColor(QPalette::Highlight, QColor(0xC0, shade, 0x20));
        c.change(accented);
        EXPECT_EQ(view->accent, QColor(0xC0, shade, 0x20)) << c.how;
        // Both palettes are light, so the refresh must come from the accent change itself, not
        // from a move to dark.
        EXPECT_TRUE(KKIsLightAppearance()) << c.how;
        shade += 0x20;
    }
    QApplication::setPalette(before);
}

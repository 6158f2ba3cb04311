/*
 * Tests for the build sequence of a templated view, for how it reacts to language and appearance
 * notifications, and for title announcements on a page. A recording subclass logs each template
 * hook in a string list. Each test clears that list after construction and then checks which hooks
 * a later event triggers. Appearance tests force a style on the shared appearance manager, and a
 * fixture resets it to light afterwards.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/KKPage.h"
#include "Base/KKTemplateView.h"
#include "Expand/Language/ZTHelper.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <memory>

namespace {

// Overrides every template hook only to append the hook's name, so the list holds both which hooks
// ran and in what order.
class RecordingView : public KKTemplateView
{
public:
    // Filled by the hook overrides; tests clear it after construction so later checks see only
    // what an event caused.
    QStringList calls;

protected:
    void initSubviews() override { calls << "initSubviews"; }
    void initConstraints() override { calls << "initConstraints"; }
    void initCallbacks() override { calls << "initCallbacks"; }
    void updateLocalizableStrings() override { calls << "updateLocalizableStrings"; }
    void updateAppearance() override { calls << "updateAppearance"; }
    void didBuild() override { calls << "didBuild"; }
};

// Puts the forced style back, so tests do not leak an appearance.
class AppearanceTest : public ::testing::Test
{
protected:
    void TearDown() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
};

} // namespace

// Building through the factory runs all six hooks once, in the listed order; a second explicit
// build() adds nothing while isBuilt() stays true.
TEST(KKTemplateViewTest, FactoryBuildsOnceInTemplateOrder)
{
    std::unique_ptr<RecordingView> view(KKMake<RecordingView>());
    EXPECT_EQ(view->calls, QStringList({"initSubviews", "initConstraints", "initCallbacks", "updateLocalizableStrings",
                                        "updateAppearance", "didBuild"}));
    view->calls.clear();
    view->build();
    EXPECT_TRUE(view->calls.isEmpty());
    EXPECT_TRUE(view->isBuilt());
}

// A posted language change reaches only the text hook, so views need not redo layout or colours
// when the language changes.
TEST(KKTemplateViewTest, LanguageChangeRefreshesTextsOnly)
{
    std::unique_ptr<RecordingView> view(KKMake<RecordingView>());
    view->calls.clear();
    ZTObject::postNotificationName(kZTLanguageChangeNotification);
    EXPECT_EQ(view->calls, QStringList({"updateLocalizableStrings"}));
}

// The style is forced to light before the view exists, so switching to dark is a real change and
// not left over from another test.
TEST_F(AppearanceTest, ForcingDarkRefreshesViewsOnceAndSwitchesThePalette)
{
    auto *manager = KKAppearanceManager::shared();
    manager->setForcedStyle(KKAppearanceManager::Light);
    std::unique_ptr<RecordingView> view(KKMake<RecordingView>());
    view->calls.clear();
    int notifications = 0;
    // The token serves only as the observer's lifetime context; the lambda captures locals by
    // reference, so the token must not outlive this test.
    QObject token;
    ZTObject::observeNotification(&token, KKAppAppearanceDidChangeNotification,
                                  [&](const ZTNotification &) { ++notifications; });

    manager->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_FALSE(KKIsLightAppearance());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightnessF(), 0.5);
    EXPECT_EQ(view->calls, QStringList({"updateAppearance"}));
    EXPECT_EQ(notifications, 1);

    // Forcing the style already in force posts no notification and runs no hook; the counts stay
    // at one.
    manager->setForcedStyle(KKAppearanceManager::Dark); // same class: nothing
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(view->calls.size(), 1);
}

// An observer runs once when added, so calls is 1 before any change. It runs again on the switch
// to dark, making 2. It stays at 2 after its context object is destroyed, so the captured
// reference is never touched after that.
TEST_F(AppearanceTest, ObserversRunAtOnceAndNeverAfterTheirContextDies)
{
    auto *manager = KKAppearanceManager::shared();
    manager->setForcedStyle(KKAppearanceManager::Light);
    int calls = 0;
    auto context = std::make_unique<QObject>();
    manager->addObserver(context.get(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    manager->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(calls, 2);
    context.reset();
    manager->setForcedStyle(KKAppearanceManager::Light);
    EXPECT_EQ(calls, 2);
}

// Setting the same title twice emits titleChanged only for the first call.
TEST(KKPageTest, TitleChangesAreAnnouncedOnce)
{
    std::unique_ptr<KKPage> page(KKMake<KKPage>());
    QStringList seen;
    QObject::connect(page.get(), &KKPage::titleChanged, [&](const QString &title) { seen << title; });
    page->setTitle("Inbox");
    page->setTitle("Inbox");
    EXPECT_EQ(seen, QStringList({"Inbox"}));
}

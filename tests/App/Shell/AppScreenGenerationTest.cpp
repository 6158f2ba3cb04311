// The choice between the newer and the older screens: what the command line
// asks, what a start then opens, and the program's own answer to --help.
#include "Home/MVHomeWindowController.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Shell/AppLaunchOptions.h"
#include "Shell/AppScreenGeneration.h"
#include "Shell/ZTInitalWindowController.h"
#include "ZTShellDoubles.h"
#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/ZTTestCaseName.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One command line: the arguments after the program name, whether parsing ends the run and with
// which code, and the screen choice, which is empty when neither flag is given.
struct OptionCase
{
    const char *name;
    QStringList arguments;
    bool exits;
    int exitCode;
    std::optional<bool> olderScreens;
};

// Prints the case by name in gtest output.
void PrintTo(const OptionCase &c, std::ostream *os) { *os << c.name; }

class AppLaunchOptionsTest : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(AppLaunchOptionsTest, ReadsTheScreenChoiceAndRefusesWhatItDoesNotKnow)
{
    const OptionCase &c = GetParam();
    // Prepends a program name as the first entry, as a real command line has.
    const AppLaunchOptions options = AppLaunchOptions::parse(QStringList{QStringLiteral("merova")} + c.arguments);
    EXPECT_EQ(options.exits(), c.exits);
    EXPECT_EQ(options.exitCode(), c.exitCode);
    EXPECT_EQ(options.olderScreens(), c.olderScreens);
    // Only failing cases must include the usage, so a help request with exit code 0 is not checked
    // here.
    if (c.exitCode != 0)
        EXPECT_TRUE(options.output().contains(QStringLiteral("--older-screens"))) << "an error shows the usage";
}

// Both flags together, or an unknown flag, fail with exit code 2 and no choice. -h and --help exit
// with 0. A single flag sets the choice and lets the start go on.
const OptionCase kOptionCases[] = {
    {"Nothing", {}, false, 0, std::nullopt},
    {"Older", {"--older-screens"}, false, 0, true},
    {"Newer", {"--newer-screens"}, false, 0, false},
    {"Both", {"--older-screens", "--newer-screens"}, true, 2, std::nullopt},
    {"Unknown", {"--oldest-screens"}, true, 2, std::nullopt},
    {"Help", {"--help"}, true, 0, std::nullopt},
    {"ShortHelp", {"-h"}, true, 0, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Arguments, AppLaunchOptionsTest, ::testing::ValuesIn(kOptionCases),
                         ZTTestCaseName(&OptionCase::name));

TEST(AppLaunchOptionsHelpTest, OnlyAHelpRequestIsAnsweredBeforeTheWindowSystem)
{
    const QString program = QStringLiteral("merova");
    // A window-system option with its value placed before --help does not hide the request.
    EXPECT_TRUE(AppLaunchOptions::asksForHelp({program, QStringLiteral("-platform"), QStringLiteral("xcb"),
                                               QStringLiteral("--help")}));
    EXPECT_TRUE(AppLaunchOptions::asksForHelp({program, QStringLiteral("-h")}));
    EXPECT_FALSE(AppLaunchOptions::asksForHelp({program, QStringLiteral("--older-screens")}));
    // -- ends the options, so a --help after it is an argument, not a request.
    EXPECT_FALSE(AppLaunchOptions::asksForHelp({program, QStringLiteral("--"), QStringLiteral("--help")}));
    // The program name is not an option, whatever it is called.
    EXPECT_FALSE(AppLaunchOptions::asksForHelp({QStringLiteral("--help")}));
}

// A start's inputs, older screens and auto-login, together with the single window it must open.
struct RouteCase
{
    const char *name;
    bool older;
    bool autoLogin;
    const char *opened; // the window the start opens
};

void PrintTo(const RouteCase &c, std::ostream *os) { *os << c.name; }

class AppScreenGenerationRouteTest : public ::testing::TestWithParam<RouteCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        // Login sessions get fake fax and device managers, so an automatic login runs without real
        // services.
        ZTSessionManagerFactory::setMaker([](const ZTUserModelPtr &) {
            return ZTSessionManagers{std::make_shared<ZTFakeFaxManager>(), std::make_shared<ZTFakeDeviceManager>()};
        });
        // The older generation's windows are replaced by recording windows that keep their
        // identifier and go into screens.opened, so the older routes can be observed.
        for (const QString identifier : {QStringLiteral("ZTLoginWinCtrl"), QStringLiteral("ZTKernelWinCtrl")}) {
            AppScreens::setWindowMaker(identifier, [this, identifier] {
                auto *window = KKMake<ZTRecordingWindow>(identifier);
                screens.opened.append(window);
                return window;
            });
        }
    }
    void TearDown() override
    {
        // Logs out any user the start signed in, clears the session maker and returns to the newer
        // screens, so later tests start from the default.
        if (const ZTUserModelPtr user = db.dao().user())
            user->logout();
        ZTSessionManagerFactory::setMaker({});
        AppScreenGeneration::setUsesOlderScreens(false);
    }

    ZTTestDAO db{{{QStringLiteral("User"), &ZTUserModel::initTable}}};
    ZTShellScreens screens;
};

TEST_P(AppScreenGenerationRouteTest, TheStartOpensTheChosenGenerationsWindow)
{
    const RouteCase &c = GetParam();
    // Registers a local user with a remembered password, marks it as recently used and sets
    // auto-login from the case. That flag decides between the login window and the main window.
    auto user = ZTUserModel::newUser();
    user->setName(QStringLiteral("alice"));
    user->setDisplayPassword(QStringLiteral("secret"));
    ASSERT_TRUE(user->localReigster());
    user->setIsRecentUsed(true);
    user->setIsRememberPassword(true);
    user->setIsAutoLogin(c.autoLogin);
    AppScreenGeneration::setUsesOlderScreens(c.older);

    // The initial window picks the route; draining lets it open the next window.
    AppDelegate::sharedAppDelegate()->newWindowWithControllerClass<ZTInitalWindowController>(false);
    ZTDrainEvents();

    QStringList opened;
    // Only recording windows still alive count, so a window opened and then closed during the
    // start is left out.
    for (const QPointer<ZTRecordingWindow> &window : screens.opened) {
        if (window)
            opened << window->identifier;
    }
    // The newer home window is a real window, not a recording, so it is found through the
    // main-window slot.
    if (qobject_cast<MVHomeWindowController *>(AppDelegate::sharedAppDelegate()->mainWindowController()))
        opened << QStringLiteral("MVHomeWindowController");
    // Exactly one window must be open. For NewerAutomaticLogin nothing is recorded and the main
    // window is the home window, which gives just MVHomeWindowController.
    EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.opened)});
}

const RouteCase kRouteCases[] = {
    {"NewerLogin", false, false, "MVLoginWindowController"},
    {"NewerAutomaticLogin", false, true, "MVHomeWindowController"},
    {"OlderLogin", true, false, "ZTLoginWinCtrl"},
    {"OlderAutomaticLogin", true, true, "ZTKernelWinCtrl"},
};

INSTANTIATE_TEST_SUITE_P(Generations, AppScreenGenerationRouteTest, ::testing::ValuesIn(kRouteCases),
                         ZTTestCaseName(&RouteCase::name));

TEST(AppScreenGenerationTest, TheChoiceHoldsUntilTheNewerScreensAreAskedFor)
{
    EXPECT_FALSE(AppScreenGeneration::usesOlderScreens()) << "the newer screens are the default";
    // Once set to older, the choice reads back true twice, so reading it does not reset it.
    AppScreenGeneration::setUsesOlderScreens(true);
    EXPECT_TRUE(AppScreenGeneration::usesOlderScreens());
    EXPECT_TRUE(AppScreenGeneration::usesOlderScreens()) << "read again";
    AppScreenGeneration::setUsesOlderScreens(false);
    EXPECT_FALSE(AppScreenGeneration::usesOlderScreens());
}

// The program itself, as a user runs it from a terminal.
TEST(MerovaCommandLineTest, HelpListsTheScreenChoicesWithoutADisplay)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A new empty temporary folder serves as HOME for the run.
    environment.insert(QStringLiteral("HOME"), home.path());
    // With every display variable removed, --help must be answered before any window system is
    // needed.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    QProcess help;
    help.setProcessEnvironment(environment);
    help.start(QStringLiteral(MEROVA_APP_PATH), {QStringLiteral("--help")});
    // Waits up to 20000 ms for the program to exit.
    ASSERT_TRUE(help.waitForFinished(20000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
    // The usage goes to standard output and names both screen flags.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Usage: merova"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("--older-screens"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("--newer-screens"))) << text.toStdString();

    QProcess unknown;
    unknown.setProcessEnvironment(environment);
    // The environment is passed by value, so the offscreen platform reaches this process only
    // through the second setProcessEnvironment call. Only help is answered before the window
    // system, so an unknown flag needs a platform to reach its exit code 2 with the flag named on
    // standard error.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    unknown.setProcessEnvironment(environment);
    unknown.start(QStringLiteral(MEROVA_APP_PATH), {QStringLiteral("--oldest-screens")});
    ASSERT_TRUE(unknown.waitForFinished(20000));
    EXPECT_EQ(unknown.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(unknown.readAllStandardError()).contains(QStringLiteral("oldest-screens")));
}

} // namespace

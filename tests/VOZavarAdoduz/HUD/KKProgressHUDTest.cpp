/*
 * Tests the progress HUD at two levels: the size arithmetic of KKProgressHUDLayout, driven with
 * fixed measure functions, and the widget itself, shown on a real host or as its own window.
 * Widget tests install HUDClock so delayed hides are queued rather than timed. They call settle so
 * layout, posted events and deferred deletions run before geometry or a HUD's deletion is checked.
 */
#include "HUD/KKHUDPanelView.h"
#include "HUD/KKProgressHUD.h"
#include "HUD/KKProgressHUDLayout.h"
#include "HUD/KKProgressIndicator.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using Layout = KKProgressHUDLayout;

KKProgressHUDLayout::Measure fixed(QSizeF size)
{
    // The measure returns the given size but never wider than the width it is offered, as wrapping
    // text would; the height stays fixed.
    return [size](double maxWidth) { return QSizeF(std::min(size.width(), maxWidth), size.height()); };
}

// Runs the delayed hides when the test says so, and records their delays.
class HUDClock
{
public:
    // Installs a scheduler on KKProgressHUD that queues each delayed call with its delay in
    // milliseconds instead of starting a timer.
    HUDClock()
    {
        KKProgressHUD::setScheduler([this](int ms, std::function<void()> fn) {
            pending.push_back({ms, std::move(fn)});
        });
    }
    // An empty scheduler is set on destruction so that later HUDs do not call into this destroyed
    // clock through the captured this.
    ~HUDClock() { KKProgressHUD::setScheduler({}); }

    void runAll()
    {
        // The queue is taken out before running, so calls scheduled by the callbacks themselves
        // land in a fresh pending list and wait for the next runAll.
        auto due = std::move(pending);
        pending.clear();
        for (auto &[ms, fn] : due)
            fn();
    }

    std::vector<std::pair<int, std::function<void()>>> pending;
};

void settle()
{
    // Waits briefly and processes events, then delivers deferred deletes, so deleteLater has taken
    // effect before QPointers are checked.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(KKProgressHUDLayoutTest, SpinnerOnlyPanelIsThePaddedSpinnerSquared)
{
    Layout::Input input;
    input.indicator = QSizeF(32, 32);
    const Layout::Result result = Layout::layout(input);
    // With the default padding the panel is the spinner plus 48 each way, 32 + 48 = 80, and the
    // spinner sits at (24, 24).
    EXPECT_EQ(result.panel, QSizeF(80, 80));
    EXPECT_EQ(result.indicator, QRectF(24, 24, 32, 32));

    input.indicator = QSizeF(60, 20); // wider than high: not squared down
    // 60 + 48 by 20 + 48: squaring widens only panels taller than wide, so this one stays 108 by
    // 68.
    EXPECT_EQ(Layout::layout(input).panel, QSizeF(108, 68));
}

TEST(KKProgressHUDLayoutTest, SquareWidensNarrowTallPanelsOnly)
{
    Layout::Input input;
    input.mode = KKProgressHUDModeText;
    input.title = fixed({200, 20});
    // Text mode: 200 + 48 = 248 wide and 20 + 48 = 68 high; wider than high, so squaring leaves
    // it.
    EXPECT_EQ(Layout::layout(input).panel, QSizeF(248, 68)); // wide and short stays wide

    input.title = fixed({40, 100});
    // 40 + 48 = 88 wide but 148 high, so squaring widens it to 148; with square off it stays 88 by
    // 148.
    EXPECT_EQ(Layout::layout(input).panel, QSizeF(148, 148)); // narrow and tall widened
    input.square = false;
    EXPECT_EQ(Layout::layout(input).panel, QSizeF(88, 148));
}

TEST(KKProgressHUDLayoutTest, LoadingTextPutsTheSmallSpinnerLeftOfTheTitle)
{
    Layout::Input input;
    input.mode = KKProgressHUDModeLoadingText;
    input.padding = 10;
    input.interitemSpacing = 5;
    input.indicator = QSizeF(16, 16);
    double measuredAt = 0;
    input.title = [&](double maxWidth) {
        measuredAt = maxWidth;
        return QSizeF(80, 20);
    };
    input.details = fixed({300, 20}); // no details in this mode
    input.customView = QSizeF(50, 50); // nor a custom view
    const Layout::Result result = Layout::layout(input);
    // The title is measured at 296, less twice the padding of 10, less the 16 px spinner: 260.
    EXPECT_EQ(measuredAt, 296 - 20 - 16);
    // Width is 10 + 16 + 5 + 80 + 10 = 121; height is the taller item, the 20 px title, plus 2 *
    // 10 = 40.
    EXPECT_EQ(result.panel, QSizeF(121, 40));
    // The spinner is centred vertically at (40 - 16) / 2 = 12, and the title starts after it and
    // the 5 px spacing, at x 31.
    EXPECT_EQ(result.indicator, QRectF(10, 12, 16, 16));
    EXPECT_EQ(result.title, QRectF(31, 10, 80, 20));
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_TRUE(result.customView.isEmpty());
}

TEST(KKProgressHUDLayoutTest, StackedItemsAreCentredAndASizelessCustomViewIs37)
{
    Layout::Input input;
    input.mode = KKProgressHUDModeCustomView;
    input.customView = QSizeF(0, 0);
    input.title = fixed({100, 20});
    input.details = fixed({60, 16});
    const Layout::Result result = Layout::layout(input);
    // A zero-sized custom view becomes 37 by 37. The panel is max(100, 60, 37) + 48 = 148 wide, so
    // the view is centred at (148 - 37) / 2 = 55.5, below the top padding of 24.
    EXPECT_EQ(result.customView, QRectF(55.5, 24, 37, 37));
    EXPECT_EQ(result.title, QRectF(24, 71, 100, 20));
    EXPECT_EQ(result.details, QRectF(44, 101, 60, 16));
    // Height is 24 + 37 + 10 + 20 + 10 + 16 + 24 = 141, with 10 between stacked items, each
    // centred across the 148 width.
    EXPECT_EQ(result.panel, QSizeF(148, 141));
}

TEST(KKProgressHUDLayoutTest, WidthLimitComesFromANarrowHost)
{
    // A 200 px host less a margin of 10 on each side leaves 180, below the 296 cap; a wide host,
    // or none, keeps 296.
    EXPECT_EQ(Layout::widthLimit(296, 200.0, 10), 180);
    EXPECT_EQ(Layout::widthLimit(296, 1000.0, 10), 296);
    EXPECT_EQ(Layout::widthLimit(296, std::nullopt, 10), 296);
}

TEST(KKProgressHUDLayoutTest, AutoHideDelayGrowsWithTheTitle)
{
    // Boundaries: up to 20 characters 1.5 s, up to 40 2.0 s, up to 50 2.5 s, and beyond that 3.0
    // s.
    const std::vector<std::pair<int, double>> table = {{0, 1.5},  {20, 1.5}, {21, 2.0}, {40, 2.0},
                                                       {41, 2.5}, {50, 2.5}, {51, 3.0}, {500, 3.0}};
    for (const auto &[length, seconds] : table)
        EXPECT_EQ(Layout::autoHideDelay(length), seconds) << length;
}

class KKProgressHUDWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A shown 600 by 400 host owned by the fixture, so HUDs added to it are deleted with it.
        host = std::make_unique<QWidget>();
        host->resize(600, 400);
        host->show();
    }
    std::unique_ptr<QWidget> host;
};

TEST_F(KKProgressHUDWidgetTest, SpinnerHUDCoversTheHostWithASquaredCentredPanel)
{
    KKProgressHUD *hud = KKProgressHUD::showHUDAddedTo(host.get(), false);
    settle();
    EXPECT_EQ(hud->parentWidget(), host.get());
    EXPECT_EQ(hud->geometry(), host->rect());
    const QSize spinner = hud->progressIndicator()->sizeHint();
    const QRect panel = hud->containerView()->geometry();
    // The panel is squared to the larger spinner side plus 48 of padding and centred in the host.
    EXPECT_EQ(panel.width(), std::max(spinner.width(), spinner.height()) + 48);
    EXPECT_EQ(panel.height(), spinner.height() + 48);
    EXPECT_EQ(panel.center(), QRect(0, 0, 600, 400).center());
    EXPECT_TRUE(hud->progressIndicator()->isAnimating());

    // The HUD resizes with its host, so it keeps covering it.
    host->resize(700, 500); // follows its host
    settle();
    EXPECT_EQ(hud->geometry(), QRect(0, 0, 700, 500));
}

TEST_F(KKProgressHUDWidgetTest, LongTitleWrapsAtTheHostsWidthLessMarginsAndPadding)
{
    host->resize(200, 300);
    const QString title = QStringLiteral("The fax server did not answer in time, so the inbox could not be read");
    KKProgressHUD *hud = KKProgressHUD::showTextHUDAddedTo(host.get(), title, 5, false);
    settle();
    const QRect label = hud->label()->geometry();
    // The panel limit is min(296, 200 - 20) = 180, and less 48 of padding that leaves 132 for the
    // label; the height check asks for at least three wrapped lines.
    EXPECT_LE(label.width(), 132); // min(296, 200 - 20) - 48
    EXPECT_GT(label.height(), 3 * hud->label()->fontMetrics().height() - 2);
    EXPECT_LE(hud->containerView()->width(), 180);
    EXPECT_TRUE(hud->progressIndicator()->isHidden());
}

TEST_F(KKProgressHUDWidgetTest, ASecondHUDReplacesTheFirstAtOnce)
{
    QPointer<KKProgressHUD> first = KKProgressHUD::showHUDAddedTo(host.get(), false);
    // A second HUD on the same host is what HUDForView finds at once; the first is gone once
    // events settle.
    KKProgressHUD *second = KKProgressHUD::showHUDAddedTo(host.get(), false);
    EXPECT_EQ(KKProgressHUD::HUDForView(host.get()), second);
    settle();
    EXPECT_TRUE(first.isNull());
    QPointer<KKProgressHUD> guarded = second;
    KKProgressHUD::hideHUDForView(host.get(), false);
    EXPECT_EQ(KKProgressHUD::HUDForView(host.get()), nullptr);
    settle();
    EXPECT_TRUE(guarded.isNull());
    // With no HUD left, hiding does nothing, and a null host finds no HUD.
    KKProgressHUD::hideHUDForView(host.get(), false); // none left: nothing
    EXPECT_EQ(KKProgressHUD::HUDForView(nullptr), nullptr);
}

TEST_F(KKProgressHUDWidgetTest, TextHUDsHideAfterATimeSetByTheirLength)
{
    HUDClock clock;
    const std::vector<std::pair<int, int>> table = {{20, 1500}, {21, 2000}, {40, 2000},
                                                    {41, 2500}, {50, 2500}, {51, 3000}};
    for (const auto &[length, milliseconds] : table) {
        // Each text HUD queues one auto hide whose delay is the layout table's in milliseconds;
        // running it removes the HUD from the host and deletes it.
        QPointer<KKProgressHUD> hud = KKProgressHUD::showTextHUDAddedTo(host.get(), QString(length, QChar('x')));
        ASSERT_EQ(clock.pending.size(), 1u) << length;
        EXPECT_EQ(clock.pending[0].first, milliseconds) << length;
        EXPECT_FALSE(hud.isNull());
        clock.runAll();
        settle();
        EXPECT_EQ(KKProgressHUD::HUDForView(host.get()), nullptr) << length;
        EXPECT_TRUE(hud.isNull()) << length;
    }
}

TEST_F(KKProgressHUDWidgetTest, DelayedHideCompletesWhenTheHideStartsEvenForAGoneHUD)
{
    HUDClock clock;
    int completions = 0;
    KKProgressHUD *now = KKProgressHUD::showHUDAddedTo(host.get(), false);
    // A zero delay without animation calls the completion synchronously and queues nothing on the
    // clock.
    now->hideAnimated(false, 0, [&] { ++completions; });
    EXPECT_EQ(completions, 1); // delay 0: before the call returns
    EXPECT_TRUE(clock.pending.empty());

    KKProgressHUD *later = KKProgressHUD::showHUDAddedTo(host.get(), false);
    later->hideAnimated(true, 1.5, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    // The HUD is hidden and deleted before its 1.5 s hide runs; running the queued hide afterwards
    // still calls the completion exactly once.
    later->hideAnimated(false); // gone before its time
    settle();
    clock.runAll();
    EXPECT_EQ(completions, 2);
}

TEST_F(KKProgressHUDWidgetTest, ClicksDoNotReachTheHost)
{
    auto *button = new QPushButton(QStringLiteral("Send"), host.get());
    button->setGeometry(10, 10, 100, 30);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    KKProgressHUD::showHUDAddedTo(host.get(), false);
    settle();
    // The HUD covers the host, so the widget at the button's point is the HUD itself and the click
    // never reaches the button.
    QTest::mouseClick(host->childAt(QPoint(50, 25)), Qt::LeftButton, {}, QPoint(50, 25));
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(qobject_cast<KKProgressHUD *>(host->childAt(QPoint(50, 25))), nullptr);
}

TEST_F(KKProgressHUDWidgetTest, SolidStyleFollowsTheAppearanceUnlessColoured)
{
    KKProgressHUD *hud = KKProgressHUD::showHUDAddedTo(host.get(), false);
    // By default the blur view is the container. A background colour switches to the solid style
    // and moves the content into the solid view, and clearing the colour gives the light default.
    EXPECT_EQ(hud->containerView(), static_cast<QWidget *>(hud->blurView()));
    hud->setBackgroundColor(QColor(Qt::red));
    EXPECT_EQ(hud->style(), KKProgressHUDStyleSolidColor);
    EXPECT_EQ(hud->containerView(), static_cast<QWidget *>(hud->solidColorView()));
    EXPECT_EQ(hud->label()->parentWidget(), static_cast<QWidget *>(hud->solidColorView()));
    EXPECT_EQ(hud->getBackgroundColor(), QColor(Qt::red));
    hud->setBackgroundColor(QColor());
    EXPECT_EQ(hud->getBackgroundColor(), QColor::fromRgbF(1, 1, 1, 0.95)); // light
}

TEST(KKProgressHUDWindowTest, WithoutAHostItIsAWindowAFifthOfTheScreenBelowTheMiddle)
{
    // With no host the HUD is its own window, sized to its panel and centred across the screen.
    // Its top is 0.2 of the screen height less than the vertically centred position.
    QPointer<KKProgressHUD> hud = KKProgressHUD::showHUDAddedTo(nullptr, false);
    settle();
    ASSERT_TRUE(hud->isWindow());
    EXPECT_TRUE(hud->hasOwnWindow());
    const QRect screen = hud->screen()->geometry();
    const QRect frame = hud->geometry();
    EXPECT_EQ(frame.size(), hud->containerView()->size());
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 1);
    EXPECT_NEAR(frame.top(), screen.top() + (screen.height() - frame.height()) / 2.0 - 0.2 * screen.height(), 1);
    hud->hideAnimated(false);
    settle();
    EXPECT_TRUE(hud.isNull());
}

TEST_F(KKProgressHUDWidgetTest, CustomViewIsLaidOutAndAReplacedOneIsHiddenNotDeleted)
{
    // The HUD is built unattached, so mode, custom view and text are set before addedTo places it
    // on the host.
    KKProgressHUD *hud = KKProgressHUD::hud();
    hud->setMode(KKProgressHUDModeCustomView);
    QPointer<QWidget> first = new QWidget;
    first->resize(0, 0);
    hud->setCustomView(first);
    hud->label()->setText(QStringLiteral("Sent"));
    hud->addedTo(host.get(), false);
    settle();
    // A custom view of zero size is given the default 37 by 37.
    EXPECT_EQ(first->size(), QSize(37, 37));
    EXPECT_TRUE(hud->progressIndicator()->isHidden());

    auto *second = new QWidget;
    second->resize(48, 48);
    // The new view is parented to the container and centred horizontally in it.
    hud->setCustomView(second);
    settle();
    // Its caller may still hold the former view: hidden, alive, and gone
    // with the HUD.
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(second->parentWidget(), hud->containerView());
    EXPECT_EQ(second->geometry().center().x(), hud->containerView()->width() / 2);
    QPointer<KKProgressHUD> guarded(hud);
    hud->hideAnimated(false);
    // Deferred deletes are delivered so that both the HUD and the former custom view, still among
    // its descendants, are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarded.isNull());
    EXPECT_TRUE(first.isNull());
}

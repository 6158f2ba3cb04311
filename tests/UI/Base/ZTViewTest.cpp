/*
 * Exercises the ZTView and MVBaseView base classes through their public behaviour. It covers the
 * order of the construction hooks that KKMake runs, refreshes driven by the shared appearance
 * manager, click pass-through by response mode, disabling interaction and subview enumeration. It
 * also covers the navigation bar layout and drawing, pushing and popping views and pages, and
 * detaching from a superview. The appearance tests share a fixture that forces the light style
 * before and after each test, because the manager is process-wide and a forced dark style would
 * otherwise leak into later tests.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Base/KKPage.h"
#include "Base/MVBaseView.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTDrawView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTNavigationBarLayout.h"
#include "Base/ZTView.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {

// A parent that counts the presses that reach it.
class ViewCountingParent : public QWidget
{
public:
    // Counts the presses that reach this parent; accepting them keeps them from travelling further
    // up.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

// Records each ZTView hook in call order. The appearance overrides call the base first, so its own
// setup still runs.
class RecordingView : public ZTView
{
public:
    using ZTView::ZTView;
    QStringList calls;

protected:
    void initSubviews() override { calls << "initSubviews"; }
    void initConstraints() override { calls << "initConstraints"; }
    void initCallbacks() override { calls << "initCallbacks"; }
    void setUpLocalizableStrings() override { calls << "setUpLocalizableStrings"; }
    void setUpAppearanceLightMode() override
    {
        ZTView::setUpAppearanceLightMode();
        calls << "light";
    }
    void setUpAppearanceDarkMode() override
    {
        ZTView::setUpAppearanceDarkMode();
        calls << "dark";
    }
};

class RecordingBaseView : public MVBaseView
{
public:
    using MVBaseView::MVBaseView;
    QStringList calls;

protected:
    void initSubviews() override { calls << "initSubviews"; }
    void initConstraints() override { calls << "initConstraints"; }
    void initCallbacks() override { calls << "initCallbacks"; }
    void updateLocalizableStrings() override { calls << "updateLocalizableStrings"; }
    void updateAppearance() override
    {
        MVBaseView::updateAppearance();
        calls << "updateAppearance";
    }
};

class ViewAppearanceTest : public ::testing::Test
{
protected:
    void SetUp() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
    void TearDown() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
};

} // namespace

TEST_F(ViewAppearanceTest, FactoryBuildsOnceAndForcingDarkRefreshesOnce)
{
    std::unique_ptr<RecordingBaseView> base(KKMake<RecordingBaseView>());
    // KKMake runs the build hooks once, in this order, then one localisation pass and one
    // appearance pass. The older ZTView runs its light setup because the fixture forced Light.
    EXPECT_EQ(base->calls, QStringList({"initSubviews", "initConstraints", "initCallbacks",
                                        "updateLocalizableStrings", "updateAppearance"}));
    std::unique_ptr<RecordingView> older(KKMake<RecordingView>());
    EXPECT_EQ(older->calls,
              QStringList({"initSubviews", "initConstraints", "initCallbacks", "setUpLocalizableStrings", "light"}));
    base->calls.clear();
    older->calls.clear();

    int changes = 0;
    unsigned modeSeen = 99;
    QObject token;
    ZTObject::observeNotification(&token, kZTAppearanceDidChangeNotification, [&](const ZTNotification &) {
        ++changes;
        // This is read inside the handler, so the check below shows the mode has already changed
        // by the time observers are told.
        modeSeen = ZTAppearance::appearance()->mode();
    });
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(modeSeen, 1u);
    // Forcing Dark re-runs only the appearance hook of each view, once, and none of the build or
    // localisation hooks.
    EXPECT_EQ(base->calls, QStringList({"updateAppearance"}));
    EXPECT_EQ(older->calls, QStringList({"dark"}));
}

TEST_F(ViewAppearanceTest, AutoBackgroundPaintsOnlyFromTheNextRefresh)
{
    std::unique_ptr<MVBaseView> view(KKMake<MVBaseView>());
    view->resize(20, 20);
    view->setAutoBackgroundColor(true);
    // Turning on the automatic background does not paint at once. The colour stays fully
    // transparent until the next appearance change, which here is the switch to Dark.
    EXPECT_EQ(view->paintedBackgroundColor().alpha(), 0);
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(view->paintedBackgroundColor().rgb(), qRgb(0x11, 0x11, 0x11));
    EXPECT_EQ(view->grab().toImage().pixelColor(10, 10).rgb(), qRgb(0x11, 0x11, 0x11));
}

TEST(ZTViewTest, ResponseModesSwallowOrPassClicks)
{
    struct Case
    {
        unsigned mode;
        int parentPresses;
    };
    // Modes 0 and 2 let the press reach the parent and mode 1 keeps it. Mode 1 is never set
    // explicitly, so that case checks the default, which the ZTView(nullptr) line confirms.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.mode);
        ViewCountingParent parent;
        parent.resize(200, 200);
        ZTView *view = KKMake<ZTView>(&parent);
        view->setGeometry(0, 0, 100, 100);
        if (c.mode != 1)
            view->setResponseMode(c.mode);
        EXPECT_EQ(ZTView(nullptr).responseMode(), 1u);
        parent.show();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(parent.presses, c.parentPresses);
    }
}

TEST(ZTViewTest, DisablingUserInteractionDisablesAndGreysTheControls)
{
    QWidget window;
    window.resize(300, 200);
    ZTView *view = KKMake<ZTView>(&window);
    view->setGeometry(0, 0, 300, 200);
    auto *inner = new QWidget(view); // controls at any depth
    auto *button = new QPushButton(QStringLiteral("Send"), inner);
    auto *label = new ZTLabel(QStringLiteral("Fax number"), inner);
    auto *field = new QLineEdit(inner);
    auto *text = new QTextEdit(inner);
    window.show();

    // Disabling makes the view transparent to the mouse and walks its controls at any depth.
    // Buttons, labels and line edits are disabled and the text edit is made read-only; labels and
    // text edits also get a graphics effect.
    view->setUserInteractionDisabled(true);
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_NE(label->graphicsEffect(), nullptr); // greyed
    EXPECT_NE(text->graphicsEffect(), nullptr);
    EXPECT_EQ(field->graphicsEffect(), nullptr); // an editable field is only disabled
    EXPECT_EQ(window.childAt(150, 100), nullptr); // clicks go through the view
    // Re-enabling undoes each of these, including removing the label's effect.
    view->setUserInteractionDisabled(false);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(text->isReadOnly());
    EXPECT_EQ(label->graphicsEffect(), nullptr);
}

TEST(ZTViewTest, EnumerationIsDepthFirstParentFirst)
{
    std::unique_ptr<ZTView> view(KKMake<ZTView>());
    auto *a = new QWidget(view.get());
    a->setObjectName("a");
    auto *a1 = new QWidget(a);
    a1->setObjectName("a1");
    auto *b = new QWidget(view.get());
    b->setObjectName("b");
    QStringList names;
    view->enumerateSubviewsUsingBlock([&](QWidget *w) { names << w->objectName(); });
    // Depth first, with each parent before its children, so a's child comes before its sibling b.
    EXPECT_EQ(names, QStringList({"a", "a1", "b"}));
    // An empty function object is accepted and simply never called.
    view->enumerateSubviewsUsingBlock({}); // nothing happens
}

TEST(ZTViewTest, NavigationBarLayoutTable)
{
    struct Case
    {
        double width, height;
        int buttons;
        QRectF back;
        std::vector<QRectF> right;
        QRectF title;
    };
    // Take the 400 x 50 row: buttons are 22 square at y = (50 - 22) / 2 = 14 and the back button
    // sits 10 in. Right buttons step leftwards from 400 - 10 - 22 = 368 by 22 + 10, and the title
    // spans from 32 to the last right button at 336, a width of 304. A 16-high bar shrinks buttons
    // to 16. A 40-wide bar pushes buttons to negative x and clamps the title width to 0.
    const Case cases[] = {
        {300, 60, 0, {10, 19, 22, 22}, {}, {32, 0, 236, 60}},
        {400, 50, 2, {10, 14, 22, 22}, {{368, 14, 22, 22}, {336, 14, 22, 22}}, {32, 0, 304, 50}},
        {200, 16, 1, {10, 0, 16, 16}, {{174, 0, 16, 16}}, {26, 0, 148, 16}},
        {40, 50, 2, {10, 14, 22, 22}, {{8, 14, 22, 22}, {-24, 14, 22, 22}}, {32, 0, 0, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const ZTNavigationBarLayout layout = ZTNavigationBarLayout::layout(c.width, c.height, c.buttons);
        EXPECT_EQ(layout.bar, QRectF(0, 0, c.width, c.height));
        EXPECT_EQ(layout.backButton, c.back);
        EXPECT_EQ(layout.rightButtons, c.right);
        EXPECT_EQ(layout.title, c.title);
    }
}

TEST(ZTViewTest, NavigationBarHeightAndPlacement)
{
    std::unique_ptr<ZTView> view(KKMake<ZTView>());
    view->resize(400, 300);
    // Without a bar the height is zero. Enabling the bar gives 50, and a requested height of 0.5
    // is not taken.
    EXPECT_EQ(view->navigationBarHeight(), 0);
    view->setHasNavigationBar(true);
    EXPECT_EQ(view->navigationBarHeight(), 50);
    view->setNavigationBarHeight(0.5);
    EXPECT_EQ(view->navigationBarHeight(), 50);
    view->setNavigationBarHeight(60);
    view->setHasBackButton(true);
    view->setNavigationBarTitle(QStringLiteral("Settings"));
    view->setRightBarButtons({new ZTButton, new ZTButton});
    // With a 60-high bar the frames match the layout table, with y = (60 - 22) / 2 = 19, and the
    // content rect starts under the bar.
    EXPECT_EQ(view->navigationBar()->geometry(), QRect(0, 0, 400, 60));
    EXPECT_EQ(view->backButton()->geometry(), QRect(10, 19, 22, 22));
    EXPECT_EQ(view->rightBarButtons()[0]->geometry(), QRect(368, 19, 22, 22));
    EXPECT_EQ(view->navigationBarTitleLabel()->geometry(), QRect(32, 0, 304, 60));
    EXPECT_EQ(view->navigationBarTitleLabel()->text(), QStringLiteral("Settings"));
    EXPECT_EQ(view->contentRect(), QRect(0, 60, 400, 240));
    // A view added later stays under the bar.
    auto *content = new QWidget(view.get());
    // Qt paints later children over earlier ones, so the bar standing after a later-added child
    // shows it was raised and stays on top.
    EXPECT_GT(view->children().indexOf(view->navigationBar()), view->children().indexOf(content));
}

TEST(ZTViewTest, PushedViewGetsABarAndPopsItselfOnce)
{
    std::unique_ptr<ZTView> root(KKMake<ZTView>());
    root->resize(400, 300);
    QPointer<ZTView> pushed = KKMake<ZTView>();
    int removals = 0;
    pushed->setUpDidRemoveFromSuperviewHandle([&] { ++removals; });
    // Pushing makes the view fill the root and gives it its own bar with a back button.
    root->pushView(pushed);
    EXPECT_EQ(root->topView(), pushed.data());
    EXPECT_EQ(pushed->geometry(), QRect(0, 0, 400, 300));
    EXPECT_TRUE(pushed->hasNavigationBar());
    EXPECT_TRUE(pushed->hasBackButton());

    QTest::mouseClick(pushed->backButton(), Qt::LeftButton, {}, QPoint(5, 5));
    // The back click has already popped the view, so this second pop must not report another
    // removal.
    pushed->popView();
    EXPECT_EQ(removals, 1);
    // The popped view goes away through a deferred delete, so those events are flushed before the
    // guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pushed.isNull());
    EXPECT_EQ(root->topView(), nullptr);
}

TEST(ZTViewTest, PushedPageTakesItsTitleAndIsPoppedByTheRoot)
{
    std::unique_ptr<ZTView> root(KKMake<ZTView>());
    root->resize(300, 200);
    QPointer<KKPage> page = KKMake<KKPage>();
    page->setTitle(QStringLiteral("Inbox"));
    // The page is pushed as a controller, shown inside the root, and deleted the same deferred way
    // once the root pops it.
    root->pushViewControll(page);
    EXPECT_EQ(root->topViewController(), page.data());
    EXPECT_TRUE(page->isVisibleTo(root.get()));
    root->popTopViewController();
    EXPECT_EQ(root->topViewController(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
}

TEST_F(ViewAppearanceTest, NavigationBarColoursFollowTheAppearance)
{
    std::unique_ptr<ZTView> view(KKMake<ZTView>());
    view->resize(200, 100);
    view->setHasNavigationBar(true);
    auto pixel = [&](int x, int y) { return view->grab().toImage().pixelColor(x, y).rgb(); };
    EXPECT_EQ(pixel(100, 5), qRgb(255, 255, 255));
    // The bar is 50 high, so row 49 is its bottom line, which has a colour distinct from the bar
    // fill.
    EXPECT_EQ(pixel(100, 49), qRgb(0xEC, 0xED, 0xF0)); // the bottom line
    EXPECT_EQ(view->navigationBarTitleLabel()->textColor().rgb(), qRgb(0x55, 0x55, 0x55));
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    EXPECT_EQ(pixel(100, 5), qRgb(0x35, 0x35, 0x35));
    EXPECT_EQ(pixel(100, 49), qRgb(0, 0, 0));
    // Turning on the gradient changes the colour of the bar's top row.
    view->setNavigationBarBargradation(true);
    EXPECT_EQ(pixel(100, 0), qRgb(0x32, 0x32, 0x32));
}

TEST(ZTViewTest, FillsItsSuperviewAndDrawViewDrawsThroughItsHandler)
{
    QWidget parent;
    parent.resize(120, 80);
    // createAtSuperView makes the view fill the parent, and the view keeps following the parent's
    // size after a resize.
    ZTDrawView *view = ZTView::createAtSuperView<ZTDrawView>(&parent);
    parent.show();
    EXPECT_EQ(view->geometry(), QRect(0, 0, 120, 80));
    parent.resize(200, 90);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 200, 90));
    QRectF seen;
    // The handler is called during painting with the view's full bounds and draws straight into
    // the view's image.
    view->drawHandle([&](QPainter &painter, const QRectF &bounds) {
        seen = bounds;
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::green);
    });
    const QImage picture = view->grab().toImage();
    EXPECT_EQ(seen, QRectF(0, 0, 200, 90));
    EXPECT_EQ(picture.pixelColor(5, 5).rgb(), qRgb(0, 255, 0));
}

TEST(ZTViewTest, RemovingFromTheSuperviewOnlyDetachesSoTheViewCanComeBack)
{
    QWidget first;
    QWidget second;
    QPointer<ZTView> view = KKMake<ZTView>(&first);
    int removals = 0;
    view->setUpDidRemoveFromSuperviewHandle([&] { ++removals; });
    // Removal only unparents and hides the view. The guarded pointer stays valid after deferred
    // deletes run, so the test must delete the view itself at the end.
    view->removeFromSuperview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view->parentWidget(), nullptr);
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(removals, 1);
    // A detached view is detached once.
    view->removeFromSuperview();
    EXPECT_EQ(removals, 1);

    view->setParent(&second);
    view->show();
    // Once reattached to another parent, the view detaches again and reports a second removal.
    view->removeFromSuperview();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(removals, 2);
    delete view.data();
}

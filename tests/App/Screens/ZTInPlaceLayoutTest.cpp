// Every page inside the window that shows it, as the user meets it: the home
// window's sidebar pages and server pages, and the older main window's pages
// and server pages, at each window's default and minimum size, in English and
// in the long-text languages. Nothing runs past its pane, nothing is squeezed
// or cut, nothing scrolls sideways (but a server's fax table, whose columns
// read whole) and no page resizes its window.
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Older/ZTDeviceManagerViewController.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Device/ZTDeviceBaseViewController.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelMenuButton.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Navigation/KKNavigationController.h"
#include "ZTInPlaceMeasure.h"
#include "ZTScreensFixture.h"
#include "support/ZTTestCaseName.h"
#include "support/ZTTestWait.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Tag = MVDeviceManageCellModel::Tag;
// The server pages both window tests open, in this order.
constexpr unsigned kServerPages[] = {Tag::Information, Tag::Users,    Tag::FaxSettings, Tag::Email,
                                     Tag::Network,     Tag::DateTime, Tag::SendQueue,   Tag::FaxHistory,
                                     Tag::Log,         Tag::AdvancedParameters, Tag::Firmware};

// One test instance: label names it, windowSize is what the window is resized to, and language is
// passed to ZTHelper::setUserLanguage.
struct PlaceCase
{
    const char *label;
    QSize windowSize;
    quint64 language;
};

// The faults of a page in its pane, each line led by where it was found.
QStringList measured(const QString &where, QWidget *pane)
{
    // Each fault from ZTInPlaceMeasure is prefixed, for example "server page 7: QLabel cut: …", so
    // the joined report shows which page it came from.
    QStringList lines;
    for (const QString &fault : ZTInPlaceMeasure::faults(pane))
        lines << where + QStringLiteral(": ") + fault;
    return lines;
}

// The fixture is parameterized by PlaceCase, so each window test runs once per language and size.
class ZTInPlaceTest : public ZTScreensFixture, public ::testing::WithParamInterface<PlaceCase>
{
protected:
    // The window in the case's language at the case's size; its size as
    // shown (the menu bar comes on top of the content's height).
    template <class Window>
    QSize openAtCaseSize(QPointer<Window> &window)
    {
        // The language is set before the window is made, so its texts are built in it; the
        // fixture's TearDown sets it back to 0.
        ZTHelper::setUserLanguage(GetParam().language);
        window = KKMake<Window>();
        window->showWindow();
        window->resize(GetParam().windowSize);
        settle();
        const QSize size = window->size();
        // The width must be exactly what was asked, but the height may exceed it because the menu
        // bar adds to the content. Asking 900x590 can give 900 by a little more.
        EXPECT_EQ(size.width(), GetParam().windowSize.width());
        EXPECT_GE(size.height(), GetParam().windowSize.height());
        // The size returned is the baseline each server page is compared against, which catches a
        // page that resizes its window.
        return size;
    }
};

class ZTHomeWindowInPlaceTest : public ZTInPlaceTest
{
};

class ZTKernelWindowInPlaceTest : public ZTInPlaceTest
{
};

// English, Russian and Spanish at the home window's default 900x590 and minimum 800x590. Each
// label names the language its code stands for.
const PlaceCase kHomeCases[] = {
    {"default_english", {900, 590}, 1}, {"minimum_english", {800, 590}, 1},
    {"default_russian", {900, 590}, 6}, {"minimum_russian", {800, 590}, 6},
    {"default_spanish", {900, 590}, 7}, {"minimum_spanish", {800, 590}, 7},
};

// The older window uses its own default of 1010x640 and minimum of 800x580.
const PlaceCase kKernelCases[] = {
    {"default_english", {1010, 640}, 1}, {"minimum_english", {800, 580}, 1},
    {"default_russian", {1010, 640}, 6}, {"minimum_russian", {800, 580}, 6},
    {"default_spanish", {1010, 640}, 7}, {"minimum_spanish", {800, 580}, 7},
};

} // namespace

TEST_P(ZTHomeWindowInPlaceTest, EveryPageFitsItsPane)
{
    QPointer<MVHomeWindowController> window;
    const QSize size = openAtCaseSize(window);
    // A wrong size is only recorded by EXPECTs in the helper; this stops the test before pages are
    // measured at that size.
    ASSERT_FALSE(HasFailure());
    MVHomeRootViewController *root = window->rootViewController();
    QStringList faults;
    for (unsigned type = 0; type < MVHomeRootViewController::kPageCount; ++type) {
        root->showPageWithType(type);
        settle();
        // Each page is measured against its own widget, which ZTInPlaceMeasure treats as the pane.
        faults << measured(QStringLiteral("page %1").arg(type), root->page(type));
    }

    root->showPageWithType(MVHomeRootViewController::DevicePage);
    auto *devices = qobject_cast<MVDeviceRootViewController *>(root->page(MVHomeRootViewController::DevicePage));
    ASSERT_TRUE(devices);
    devices->selectDevice(device);
    ZTWaitUntil([devices] { return !devices->navController()->isAnimationPlaying(); }, 2000);
    for (const unsigned tag : kServerPages) {
        devices->showRightViewControllerWithTag(tag);
        ZTDeviceBaseViewController *page = devices->rightViewController();
        ASSERT_TRUE(page) << tag;
        EXPECT_TRUE(loaded(page)) << tag;
        settle();
        faults << measured(QStringLiteral("server page %1").arg(tag), page);
        // The window size is checked after every server page, so the report names the page that
        // changed it.
        EXPECT_EQ(window->size(), size) << "server page " << tag << " resized its window";
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}

TEST_P(ZTKernelWindowInPlaceTest, EveryPageFitsItsPane)
{
    QPointer<ZTKernelWinCtrl> window;
    const QSize size = openAtCaseSize(window);
    ASSERT_FALSE(HasFailure());
    ZTKernelViewController *root = window->kernelViewController();
    QStringList faults;
    for (int i = 0; i < root->menuButtons().size(); ++i) {
        // The page shown is looked up by currentPage in contentViews. A missing entry gives null,
        // which measured reports as "no pane".
        root->menuButtonClicked(root->menuButtons().at(i));
        settle();
        faults << measured(QStringLiteral("page %1").arg(i), root->contentViews().value(root->currentPage()));
    }

    root->menuButtonClicked(root->menuButtons().at(ZTKernelViewController::DevicePage));
    auto *devices = qobject_cast<ZTDeviceViewController *>(root->contentViews().value(ZTKernelViewController::DevicePage));
    ASSERT_TRUE(devices);
    // openDeviceAtRow(0) needs at least one device in the list, so an empty list stops the test
    // here.
    ASSERT_FALSE(devices->deviceList().isEmpty());
    devices->openDeviceAtRow(0);
    // The server pages are chosen through the manager page, so it is waited for first.
    ASSERT_TRUE(ZTWaitUntil([devices] { return devices->managerVC() != nullptr; }, 2000));
    for (const unsigned tag : kServerPages) {
        // The selection delegate is called directly, as if the user had picked the cell for the
        // tag.
        devices->deviceManagerViewControllerSelectedCell(devices->managerVC(), tag);
        ZTDeviceBaseViewController *page = devices->visiblePage();
        ASSERT_TRUE(page) << tag;
        EXPECT_TRUE(loaded(page)) << tag;
        settle();
        faults << measured(QStringLiteral("server page %1").arg(tag), page);
        EXPECT_EQ(window->size(), size) << "server page " << tag << " resized its window";
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    delete window.data();
}

// ZTTestCaseName names each instance by its label, so a failure reads as, for example,
// minimum_russian rather than a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, ZTHomeWindowInPlaceTest, ::testing::ValuesIn(kHomeCases),
                         ZTTestCaseName(&PlaceCase::label));
INSTANTIATE_TEST_SUITE_P(Cases, ZTKernelWindowInPlaceTest, ::testing::ValuesIn(kKernelCases),
                         ZTTestCaseName(&PlaceCase::label));

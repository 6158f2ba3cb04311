// The page views (viewer, page editor, compose preview) show the kit's flat
// scroll bar, its handle standing off its track by 3:1 in light and dark.

#include "Appearance/KKAppearanceManager.h"
#include "Compose/MVFaxPagePreviewController.h"
#include "FaxViewer/ZTImageViewer.h"
#include "List/KKScrollBar.h"
#include "PageEditor/MVEditFaxPageViewController.h"
#include "PageEditor/ZTFaxPageScrollView.h"
#include "UI/FaxViewer/ZTFaxViewerTestPages.h"
#include "UI/PageEditor/ZTPageEditorTestSupport.h"
#include "support/Widgets/ZTShownWindows.h"
#include "support/ZTContrastRatio.h"
#include "support/ZTTestWait.h"

#include <QGraphicsView>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct BarReading
{
    QColor handle;
    QColor track;
};

// The handle's middle and a point of the track far from the handle, as the
// bar shows them.
BarReading readBar(QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.subControls = QStyle::SC_All;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    // As the window shows it: the bar drawn over what lies under it.
    QWidget *window = bar->window();
    const QImage image = window->grab(QRect(bar->mapTo(window, QPoint(0, 0)), bar->size())).toImage();
    // The handle sits at the start (value 0): the track's far end is free.
    const QPoint trackPoint = bar->orientation() == Qt::Vertical ? QPoint(groove.center().x(), groove.bottom() - 3)
                                                                 : QPoint(groove.right() - 3, groove.center().y());
    return {image.pixelColor(handle.center()), image.pixelColor(trackPoint)};
}

class ZTPageViewScrollBarTest : public testing::Test
{
public:
    void TearDown() override
    {
        m_windows.deleteAll();
        resetPageEditorDefaults();
        KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    }

    static QList<QImage> pages() { return {viewerTestPage(0), viewerTestPage(1), viewerTestPage(2), viewerTestPage(3)}; }

    QAbstractScrollArea *viewer()
    {
        auto *viewer = m_windows.shown(KKMake<ZTImageViewer>(), QSize(420, 600));
        viewer->setImages(pages());
        return viewer->findChild<QGraphicsView *>();
    }

    QAbstractScrollArea *pageEditor()
    {
        auto *editor = m_windows.shown(KKMake<MVEditFaxPageViewController>(), QSize(1100, 760));
        editor->setDelegate(&m_editorDelegate);
        editor->setFaxPage(pageEditorTestPage());
        editor->notifyDidAppear();
        QCoreApplication::processEvents();
        editor->scrollView()->setMagnification(3);
        return editor->scrollView();
    }

    QAbstractScrollArea *coverPreview()
    {
        auto *preview = m_windows.shown(KKMake<MVFaxPagePreviewController>(), QSize(760, 540));
        preview->imageViewer()->setImages(pages());
        return preview->imageViewer()->findChild<QGraphicsView *>();
    }

    ZTShownWindows m_windows; // shown as windows of their own, gone at the end of the test
    ZTPageEditorTestDelegate m_editorDelegate;
};

TEST_F(ZTPageViewScrollBarTest, ThePageViewsScrollHandleStandsOffItsTrackInBothAppearances)
{
    const struct
    {
        const char *what;
        std::function<QAbstractScrollArea *(ZTPageViewScrollBarTest *)> make;
    } cases[] = {
        {"viewer", [](ZTPageViewScrollBarTest *t) { return t->viewer(); }},
        {"page editor", [](ZTPageViewScrollBarTest *t) { return t->pageEditor(); }},
        {"cover preview", [](ZTPageViewScrollBarTest *t) { return t->coverPreview(); }},
    };
    for (const auto style : {KKAppearanceManager::Light, KKAppearanceManager::Dark}) {
        KKAppearanceManager::shared()->setForcedStyle(style);
        for (const auto &c : cases) {
            const std::string what = std::string(c.what) + (style == KKAppearanceManager::Light ? ", light" : ", dark");
            QAbstractScrollArea *area = c.make(this);
            ASSERT_TRUE(area) << what;
            QScrollBar *bar = area->verticalScrollBar();
            ASSERT_TRUE(ZTWaitUntil([bar] { return bar->isVisible() && bar->maximum() > 0; })) << what;
            bar->setValue(0);
            EXPECT_TRUE(qobject_cast<KKScrollBar *>(bar)) << what << ": the kit's bar";
            const BarReading reading = readBar(bar);
            EXPECT_GE(ZTContrastRatio(reading.handle, reading.track), 3.0)
                << what << ": handle " << reading.handle.name().toStdString() << " on "
                << reading.track.name().toStdString();
        }
    }
}

} // namespace

// The drop targets: what they accept, the order of dropped files and their drawing geometry.
#include "Base/Drop/ZTDragDecorateView.h"
#include "Base/Drop/ZTDragView.h"
#include "Base/Drop/ZTDraggingView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <memory>

namespace {

std::unique_ptr<QMimeData> files(const QStringList &paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(path.startsWith(QLatin1String("http")) ? QUrl(path) : QUrl::fromLocalFile(path));
    mime->setUrls(urls);
    return mime;
}

// Sends a drag-enter offering a copy at (10,10) and returns whether the view accepted it.
bool enter(QWidget *view, const QMimeData *mime)
{
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, {});
    // A new Qt event starts out accepted, so it is ignored first; otherwise a view that never
    // handles the enter would still read as accepting it.
    event.ignore();
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
}

// Ends a drag over the view without a drop. A real drag always ends with a
// leave or a drop: until then the application keeps the view that accepted
// the enter as the drag's target, and a test that left it there would send
// later drag events of the process to a view long deleted.
void leave(QWidget *view)
{
    QDragLeaveEvent event;
    QApplication::sendEvent(view, &event);
}

// Same as enter() for the drop: ignored before sending, so only the view's own handler can accept
// it.
bool drop(QWidget *view, const QMimeData *mime)
{
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, {});
    event.ignore();
    QApplication::sendEvent(view, &event);
    return event.isAccepted();
}

} // namespace

// The web link sits between the two files. The view must skip it and keep the drag order (b before
// a, not sorted) for both the enter and the drop callbacks. Its drag highlight must be on between
// enter and drop and off again after the drop.
TEST(ZTDragViewTest, TwoFilesArriveInOrderAndLinksAreSkipped)
{
    auto view = std::unique_ptr<ZTDragView>(KKMake<ZTDragView>());
    view->resize(300, 200);
    QStringList dropped;
    QStringList entered;
    view->delegate().dropFiles = [&](ZTDragView *, const QStringList &paths) { dropped = paths; };
    view->delegate().enteredFiles = [&](ZTDragView *, const QStringList &paths) { entered = paths; };
    const auto mime = files({QStringLiteral("/tmp/b.tif"), QStringLiteral("https://example.org/x.pdf"),
                             QStringLiteral("/tmp/a.pdf")});
    EXPECT_TRUE(enter(view.get(), mime.get()));
    EXPECT_TRUE(view->isShowingDrag());
    EXPECT_TRUE(drop(view.get(), mime.get()));
    EXPECT_FALSE(view->isShowingDrag());
    const QStringList expected{QStringLiteral("/tmp/b.tif"), QStringLiteral("/tmp/a.pdf")};
    EXPECT_EQ(entered, expected);
    EXPECT_EQ(dropped, expected);
}

// No leave() is sent here: the view refuses the enter, so it never becomes the drag's target.
TEST(ZTDragViewTest, DisabledViewRefusesAndShowsNothing)
{
    auto view = std::unique_ptr<ZTDragView>(KKMake<ZTDragView>());
    view->setDropEnabled(false);
    int drops = 0;
    view->delegate().dropFiles = [&](ZTDragView *, const QStringList &) { ++drops; };
    const auto mime = files({QStringLiteral("/tmp/a.pdf")});
    EXPECT_FALSE(enter(view.get(), mime.get()));
    EXPECT_FALSE(view->isShowingDrag());
    EXPECT_FALSE(drop(view.get(), mime.get()));
    EXPECT_EQ(drops, 0);
}

// With files, the title comes from the delegate: two paths give "2 files". Mime data holding only
// text has no file URLs, and the expected empty title shows the fixed "Drop here" is not used
// either.
TEST(ZTDragViewTest, TitleFromDelegateOrPlusWithoutFiles)
{
    auto view = std::unique_ptr<ZTDragView>(KKMake<ZTDragView>());
    view->setTitle(QStringLiteral("Drop here"));
    view->delegate().titleForFiles = [](ZTDragView *, const QStringList &paths) {
        return QStringLiteral("%1 files").arg(paths.size());
    };
    const auto two = files({QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")});
    enter(view.get(), two.get());
    EXPECT_EQ(view->decorateView()->title(), QStringLiteral("2 files"));
    // Ends the first drag so the text-only enter below starts a drag of its own.
    leave(view.get());
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    enter(view.get(), &text);
    EXPECT_TRUE(view->decorateView()->title().isEmpty()) << "the plus, not the fixed title";
    leave(view.get());
}

// For a 300 by 200 zone the plus is 80 long with 4 wide lines, and its horizontal bar runs 110 to
// 190 at y 100, centred on (150,100). The frame is inset 30 on every side: 300 - 60 = 240 wide and
// 200 - 60 = 140 high.
TEST(ZTDragDecorateViewTest, PlusAndFrameForAThreeHundredByTwoHundredZone)
{
    const ZTDragDecorateView::Plus plus = ZTDragDecorateView::plus(300, 200);
    EXPECT_EQ(plus.length, 80);
    EXPECT_EQ(plus.lineWidth, 4);
    EXPECT_EQ(plus.horizontal, QLineF(110, 100, 190, 100));
    EXPECT_EQ(ZTDragDecorateView::borderRect(300, 200), QRectF(30, 30, 240, 140));
}

TEST(ZTDraggingViewTest, DelegateDecidesAndFilesComeInOrder)
{
    auto view = std::unique_ptr<ZTDraggingView>(KKMake<ZTDraggingView>());
    const auto mime = files({QStringLiteral("/tmp/1.tif"), QStringLiteral("/tmp/2.tif")});
    // No delegate operations: no copy, the drop is refused.
    EXPECT_FALSE(enter(view.get(), mime.get()));
    EXPECT_FALSE(drop(view.get(), mime.get()));

    QList<QUrl> got;
    view->delegate().entered = [](ZTDraggingView *, QDropEvent *) { return Qt::CopyAction; };
    view->delegate().drop = [&](ZTDraggingView *, QDropEvent *, const QList<QUrl> &urls) {
        got = urls;
        return true;
    };
    EXPECT_TRUE(enter(view.get(), mime.get()));
    // lastOperation holds what the enter accepted until the drop, then goes back to IgnoreAction.
    EXPECT_EQ(view->lastOperation(), Qt::CopyAction);
    EXPECT_TRUE(drop(view.get(), mime.get()));
    EXPECT_EQ(view->lastOperation(), Qt::IgnoreAction);
    EXPECT_EQ(got, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/1.tif")),
                                QUrl::fromLocalFile(QStringLiteral("/tmp/2.tif"))}));
    // Turning drag events off must also clear the widget's own acceptDrops flag.
    view->setEnabledDragEvent(false);
    EXPECT_FALSE(view->acceptDrops());
}

// For a 40 by 30 tile the crosshair centres on (20,15) with arms 6 long each way: x 14 to 26 and y
// 9 to 21. The border is inset half a pixel and is one pixel smaller in each direction: 0.5, 0.5,
// 39, 29.
TEST(ZTDraggingViewTest, PlusAndBorderForAFortyByThirtyTile)
{
    const auto [horizontal, vertical] = ZTDraggingView::crosshairLines(40, 30);
    EXPECT_EQ(horizontal, QLineF(14, 15, 26, 15));
    EXPECT_EQ(vertical, QLineF(20, 9, 20, 21));
    EXPECT_EQ(ZTDraggingView::borderRect(40, 30), QRectF(0.5, 0.5, 39, 29));
}

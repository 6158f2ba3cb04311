/*
 * Tests MVDraggingView, a drop target for local files. It covers the pure layout of image and
 * title by position, the delegate calls for drags that enter, leave and drop, and refusals when
 * drops are disabled or the drag carries no files. It also checks when the foreground draws a
 * border. A recorder delegate logs the calls, and the drag helper sends synthetic enter, drop and
 * leave events straight to the view.
 */
#include "Compose/MVDraggingForegroundView.h"
#include "Compose/MVDraggingView.h"
#include "Compose/MVDraggingViewDelegate.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Logs delegate calls in order, each followed by its paths, and titles the view with the path
// count.
class ZTDropRecorder : public MVDraggingViewDelegate
{
public:
    QString titleForDraggingView(MVDraggingView *, const QStringList &paths) override
    {
        return QStringLiteral("%1 files").arg(paths.size());
    }
    void draggingViewEnteredFiles(MVDraggingView *, const QStringList &paths) override { calls << "entered" << paths; }
    void draggingViewExitedFiles(MVDraggingView *, const QStringList &) override { calls << "exited"; }
    void draggingViewDropFiles(MVDraggingView *, const QStringList &paths) override { calls << "dropped" << paths; }
    QStringList calls;
};

// Builds file-URL mime data from local paths; the caller owns the returned object.
QMimeData *filesMime(const QStringList &paths)
{
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

// Sends a drag in and then either a drop or a leave; true when the view took the drag.
bool drag(MVDraggingView &view, QMimeData *mime, bool drop)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    const bool accepted = enter.isAccepted();
    if (drop) {
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &dropped);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&view, &leave);
    }
    return accepted;
}

TEST(MVDraggingViewTest, ImageAndTitleAreArrangedByPosition)
{
    // The image is always 40 x 30 and the title at most 60 wide. Each expected frame is placed in
    // the 200 x 100 box with no margins and a spacing of 10, with y = (100 - 30) / 2 = 35 for the
    // image and (100 - 20) / 2 = 40 for the title.
    const auto image = [](QSizeF) { return QSizeF(40, 30); };
    const auto title = [](QSizeF box) { return QSizeF(std::min(60.0, box.width()), 20); };
    struct Case
    {
        unsigned position;
        QRectF image, title;
    } cases[] = {
        // Side by side: (200 - (10 + 40 + 60)) / 2 = 45.
        {MVDraggingView::ImageLeft, {45, 35, 40, 30}, {95, 40, 60, 20}},
        {MVDraggingView::ImageTrailing, {45, 35, 40, 30}, {95, 40, 60, 20}},
        // Above and below also stand side by side, title first.
        {MVDraggingView::ImageAbove, {115, 35, 40, 30}, {45, 40, 60, 20}},
        {MVDraggingView::ImageOverlaps, {80, 35, 40, 30}, {70, 40, 60, 20}},
        {MVDraggingView::NoImage, {}, {70, 40, 60, 20}},
        {9, {}, {}},
    };
    // ImageOverlaps and NoImage centre each item on its own: (200 - 40) / 2 = 80 for the image and
    // (200 - 60) / 2 = 70 for the title. The unknown position 9 gives empty frames for both.
    for (const Case &c : cases) {
        const MVDraggingView::Frames frames =
            MVDraggingView::layoutFrames(c.position, QSizeF(200, 100), QMarginsF(), 10, image, title);
        EXPECT_EQ(frames.image, c.image) << c.position;
        EXPECT_EQ(frames.title, c.title) << c.position;
    }
}

TEST(MVDraggingViewTest, DropsHandAllPathsInOrderAndADisabledViewTakesNone)
{
    MVDraggingView view;
    view.resize(200, 100);
    ZTDropRecorder recorder;
    view.setDelegate(&recorder);
    view.imagePosition = MVDraggingView::ImageLeft;
    view.backgroundStyle = 1;
    view.borderStyle = 2;
    view.borderWidth = 2;
    std::unique_ptr<QMimeData> files(filesMime({"/tmp/a.pdf", "/tmp/folder", "/tmp/b.doc"}));
    // A drag that leaves produces entered then exited, and the title has already been set from the
    // delegate's answer.
    EXPECT_TRUE(drag(view, files.get(), false));
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("3 files"));
    // A drag that drops produces entered then dropped, with no exited, and the overlay is gone
    // afterwards.
    EXPECT_TRUE(drag(view, files.get(), true));
    EXPECT_FALSE(view.isShowingOverlay());
    EXPECT_EQ(recorder.calls, (QStringList{"entered", "/tmp/a.pdf", "/tmp/folder", "/tmp/b.doc", "exited", "entered",
                                           "/tmp/a.pdf", "/tmp/folder", "/tmp/b.doc", "dropped", "/tmp/a.pdf",
                                           "/tmp/folder", "/tmp/b.doc"}));

    recorder.calls.clear();
    // A view not enabled for drops refuses the drag and tells the delegate nothing.
    view.setEnabledForDrops(false);
    EXPECT_FALSE(drag(view, files.get(), true));
    EXPECT_TRUE(recorder.calls.isEmpty());

    // Text is no file drag.
    view.setEnabledForDrops(true);
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    EXPECT_FALSE(drag(view, &text, true));
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST(MVDraggingViewTest, AViewWithoutDelegateAnswersStillShowsAndTakesTheDrop)
{
    MVDraggingView view;
    view.resize(200, 100);
    // The base delegate, with none of its methods overridden, still lets the view accept both the
    // drag and the drop.
    MVDraggingViewDelegate silent;
    view.setDelegate(&silent);
    view.imagePosition = MVDraggingView::ImageOnly;
    std::unique_ptr<QMimeData> files(filesMime({"/tmp/a.pdf"}));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_FALSE(view.imageView()->isHidden());
    EXPECT_TRUE(view.titleLabel()->isHidden()) << "image only";
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drop);
    EXPECT_TRUE(drop.isAccepted());
}

TEST(MVDraggingViewTest, TheBorderNeedsAStyleAndAWidth)
{
    MVDraggingView view;
    view.resize(60, 40);
    view.borderColor = Qt::red;
    view.borderMargin = QMarginsF(5, 5, 5, 5);
    struct Case
    {
        unsigned style;
        double width;
        bool drawn;
    } cases[] = {{0, 2, false}, {2, 0, false}, {1, 2, true}};
    for (const Case &c : cases) {
        view.borderStyle = c.style;
        view.borderWidth = c.width;
        QImage canvas(60, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // Style 0 or width 0 draws nothing, while style 1 with width 2 draws. The margin of 5 puts
        // the left edge at x = 5, so x = 2 stays white in every case.
        view.foregroundView()->drawBorderIfNeeded(painter, QRectF(0, 0, 60, 40));
        painter.end();
        // The left edge of the border runs along x = 5.
        EXPECT_EQ(canvas.pixelColor(5, 20) != QColor(Qt::white), c.drawn) << c.style << " " << c.width;
        EXPECT_EQ(canvas.pixelColor(2, 20), QColor(Qt::white));
    }
}

} // namespace

/*
 * Tests for small helpers: rounded-rectangle paths and scroll-position arithmetic, checked as pure
 * functions. Command resolution and execution are checked against real system tools. Image
 * creation and encoding, control utilities, and a label that truncates its tail are also covered.
 * The scroll tests share one geometry: a 1000-high document in a 300-high view scrolled to 200,
 * which allows origins from 0 to 700. The command tests change and then restore the process's
 * current directory.
 */
#include "Convenience/KKBezierPath.h"
#include "Convenience/KKCommandRunner.h"
#include "Convenience/KKControls.h"
#include "Convenience/KKImageFactory.h"
#include "Convenience/KKLabel.h"
#include "Convenience/KKScrollArithmetic.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace S = KKScrollArithmetic;

TEST(KKBezierPathTest, NoCornersIsThePlainRectangle)
{
    const QRectF rect(10, 20, 100, 40);
    // A corner mask of 0 rounds nothing, so the radius is ignored and the bounds equal the
    // rectangle.
    const QPainterPath path = KKBezierPath::roundedRect(rect, 0, {8, 8});
    EXPECT_EQ(path.boundingRect(), rect);
    EXPECT_TRUE(path.contains(QPointF(10.5, 20.5)));
    EXPECT_TRUE(path.contains(QPointF(109.5, 59.5)));
}

TEST(KKBezierPathTest, AllCornersOfHalfTheSideMeetMidSide)
{
    // A radius of 50 on a 100 square makes neighbouring arcs meet at each side's midpoint. The
    // path starts at (0, 50), and its first curve ends at (50, 100).
    const QPainterPath path = KKBezierPath::roundedRect(QRectF(0, 0, 100, 100), KKBezierPath::AllCorners, {50, 50});
    ASSERT_GE(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(0, 50));
    // The first curve's control points lie 0.45 of the radius from the corner.
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(0, 100 - 0.45 * 50));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(0.45 * 50, 100));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(50, 100));
    EXPECT_FALSE(path.contains(QPointF(2, 2)));
    EXPECT_TRUE(path.contains(QPointF(50, 50)));
}

TEST(KKBezierPathTest, ViewCornersNameWhatTheScreenShows)
{
    const QRectF rect(0, 0, 100, 40);
    // Flipped (y down): mask 3 rounds the two corners at the top of the screen.
    const QPainterPath flipped = KKBezierPath::roundedRectInView(rect, 3, {10, 10}, true, rect);
    EXPECT_FALSE(flipped.contains(QPointF(0.5, 0.5)));
    EXPECT_FALSE(flipped.contains(QPointF(99.5, 0.5)));
    EXPECT_TRUE(flipped.contains(QPointF(0.5, 39.5)));
    // Unflipped (y up): the same on-screen corners, now at the larger y.
    const QPainterPath unflipped = KKBezierPath::roundedRectInView(rect, 3, {10, 10}, false, rect);
    EXPECT_FALSE(unflipped.contains(QPointF(0.5, 39.5)));
    EXPECT_TRUE(unflipped.contains(QPointF(0.5, 0.5)));
}

TEST(KKScrollArithmeticTest, AdjustPointKeepsTheOriginInRange)
{
    S::Geometry g;
    g.document = QRectF(0, 0, 300, 1000);
    g.clip = QRectF(0, 200, 300, 300);
    g.contentSize = QSizeF(300, 300);
    struct Case { bool flipped; double y; double expected; };
    // The origin is clamped to 0..(1000 - 300) = 700 whichever way the view is flipped: -20
    // becomes 0, 800 and 900 become 700, and 400 is kept.
    for (const Case c : {Case{true, -20, 0}, {true, 800, 700}, {true, 400, 400}, {false, -5, 0}, {false, 900, 700}}) {
        g.flipped = c.flipped;
        EXPECT_EQ(S::adjustPoint(g, {7, c.y}), QPointF(7, c.expected)) << c.flipped << " " << c.y;
    }
    g.flipped = true;
    // Insets widen the range by 10 above and 20 below, to -10..720.
    g.insets = QMarginsF(0, 10, 0, 20);
    EXPECT_EQ(S::adjustPoint(g, {0, -50}).y(), -10);
    EXPECT_EQ(S::adjustPoint(g, {0, 900}).y(), 720);
    // A document shorter than the view: the second rule decides.
    g.insets = {};
    g.document = QRectF(0, 0, 300, 200);
    // The upper bound 200 - 300 = -100 lies below 0, and the result -100 shows that it wins.
    EXPECT_EQ(S::adjustPoint(g, {0, 0}).y(), -100);
}

TEST(KKScrollArithmeticTest, ScrollTargets)
{
    S::Geometry g;
    g.document = QRectF(0, 0, 300, 1000);
    g.clip = QRectF(0, 200, 300, 300);
    g.contentSize = QSizeF(300, 300);
    const QRectF row(0, 500, 300, 40);
    // For a row at 500 with height 40: top places it at 500; middle at 500 + 20 - 150 = 370;
    // bottom at 540 - 300 = 240.
    EXPECT_EQ(S::scrollToRect(g, row, 1).y(), 500);
    EXPECT_EQ(S::scrollToRect(g, row, 0), S::scrollToRect(g, row, 1)); // 0 scrolls like top
    EXPECT_EQ(S::scrollToRect(g, row, S::Middle).y(), 370);
    EXPECT_EQ(S::scrollToRect(g, row, S::Bottom).y(), 240);
    // Flipped, scrolling up by 50 adds to the current 200, giving 250. Scrolling low by 500 clamps
    // 200 - 500 to 0.
    EXPECT_EQ(S::scrollUp(g, 50).y(), 250);
    EXPECT_EQ(S::scrollLow(g, 500).y(), 0);
    EXPECT_EQ(S::top(g).y(), 0);
    EXPECT_EQ(S::bottom(g).y(), 700);
    g.flipped = false;
    // Unflipped, the roles swap: top gives 240, bottom gives 500, scrolling up subtracts to reach
    // 150, and the top and bottom ends become 700 and 0.
    EXPECT_EQ(S::scrollToRect(g, row, 1).y(), 240);
    EXPECT_EQ(S::scrollToRect(g, row, S::Bottom).y(), 500);
    EXPECT_EQ(S::scrollUp(g, 50).y(), 150);
    EXPECT_EQ(S::top(g).y(), 700);
    EXPECT_EQ(S::bottom(g).y(), 0);
}

TEST(KKScrollArithmeticTest, ScrollerValues)
{
    S::Geometry g;
    g.document = QRectF(0, 0, 300, 300);
    g.clip = QRectF(0, 12, 300, 300);
    // The value is offset / (document - view). With no range the divisor becomes 1, so 12 / 1 =
    // 12.
    EXPECT_EQ(S::verticalScrollerValue(g), 12); // range 0 counts as 1
    g.document = QRectF(0, 0, 500, 900);
    g.clip = QRectF(100, 300, 300, 300);
    // Offset 300 over range 900 - 300 = 600 gives 0.5; horizontally 100 / (500 - 300) = 0.5.
    EXPECT_DOUBLE_EQ(S::verticalScrollerValue(g), 0.5);
    EXPECT_DOUBLE_EQ(S::horizontalScrollerValue(g), 0.5);
}

TEST(KKCommandRunnerTest, ResolvesOnlySystemTools)
{
    // Splitting on single spaces keeps an empty argument between the two spaces. The bare name
    // resolves to its full path under /usr/bin.
    const auto echo = KKCommandRunner::resolve(QStringLiteral("echo hello  world"));
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->program, QStringLiteral("/usr/bin/echo"));
    EXPECT_EQ(echo->arguments, QStringList({"hello", "", "world"}));
    // An empty command, an unknown name and a missing absolute path all fail to resolve, while an
    // existing absolute path resolves.
    EXPECT_FALSE(KKCommandRunner::resolve(QString()));
    EXPECT_FALSE(KKCommandRunner::resolve(QStringLiteral("no-such-tool-here")));
    EXPECT_FALSE(KKCommandRunner::resolve(QStringLiteral("/no/such/tool")));
    EXPECT_TRUE(KKCommandRunner::resolve(QStringLiteral("/usr/bin/env")));

    // A tool that lives only in /usr/sbin is found there.
    const QStringList sbin = QDir(QStringLiteral("/usr/sbin")).entryList(QDir::Files);
    // Uses only the first tool that exists in /usr/sbin but not in /usr/bin; if there is none,
    // nothing is checked.
    for (const QString &name : sbin) {
        if (QFile::exists(QStringLiteral("/usr/bin/") + name))
            continue;
        const auto tool = KKCommandRunner::resolve(name + QStringLiteral(" -x"));
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->program, QStringLiteral("/usr/sbin/") + name);
        EXPECT_EQ(tool->arguments, QStringList{"-x"});
        break;
    }
}

TEST(KKCommandRunnerTest, NothingRunsFromTheWorkingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Plants an executable script in bin and sbin under a temporary folder that then becomes the
    // current directory.
    for (const char *sub : {"bin", "sbin"}) {
        QDir(folder.path()).mkdir(QString::fromLatin1(sub));
        QFile tool(folder.path() + QLatin1Char('/') + QString::fromLatin1(sub) + QStringLiteral("/planted-tool"));
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\necho planted\n");
        tool.close();
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // None of the bare, relative or dot-relative forms reach the planted script, and running it
    // yields a null string.
    EXPECT_FALSE(KKCommandRunner::resolve(QStringLiteral("planted-tool")));
    EXPECT_FALSE(KKCommandRunner::resolve(QStringLiteral("bin/planted-tool")));
    EXPECT_FALSE(KKCommandRunner::resolve(QStringLiteral("./bin/planted-tool")));
    EXPECT_TRUE(KKCommandRunner::runCommand(QStringLiteral("planted-tool")).isNull());
    // Restores the earlier directory; the checks before this are EXPECTs, so a failure does not
    // skip it.
    QDir::setCurrent(before);
}

TEST(KKCommandRunnerTest, RunsAndCollectsBothStreams)
{
    // Without a callback the result is standard output, "hello\n"; an empty command gives a null
    // string.
    EXPECT_EQ(KKCommandRunner::runCommand(QStringLiteral("echo hello")), QStringLiteral("hello\n"));
    EXPECT_TRUE(KKCommandRunner::runCommand(QString()).isNull());

    QString output = QStringLiteral("unset"), error = QStringLiteral("unset");
    KKCommandRunner::runCommand(QStringLiteral("ls /no-such-folder-here"), [&](const QString &o, const QString &e) {
        output = o;
        error = e;
    });
    // The callback receives both streams. With nothing on standard output the output is null,
    // while the error text is filled.
    EXPECT_TRUE(output.isNull());
    EXPECT_FALSE(error.isEmpty());

    bool called = false;
    KKCommandRunner::executeTask(QStringLiteral("/no/such/tool"), {}, [&](const QString &o, const QString &e) {
        called = true;
        EXPECT_TRUE(o.isNull());
        EXPECT_TRUE(e.isNull());
    });
    // The callback has already run when executeTask returns, even for a missing tool, which passes
    // null for both streams.
    EXPECT_TRUE(called);

    // Much on both streams at once does not stall the tool.
    KKCommandRunner::executeTask(QStringLiteral("/bin/sh"),
                                 {QStringLiteral("-c"), QStringLiteral("seq 1 200000; seq 1 200000 >&2")},
                                 [&](const QString &o, const QString &e) {
                                     output = o;
                                     error = e;
                                 });
    // Both endings are present, so 200000 lines on each stream are read to the end without the
    // tool stalling.
    EXPECT_TRUE(output.endsWith(QStringLiteral("200000\n")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("200000\n")));
}

TEST(KKImageFactoryTest, CanvasesAndSwatches)
{
    int calls = 0;
    // 30.7 is cut to 30, so the canvas is 30x20. The draw callback runs once with that rectangle
    // and a scale of at most 1.
    const QImage canvas = KKImageFactory::imageWithSize({30.7, 20}, true, [&](QPainter &, double scale, const QRectF &rect) {
        ++calls;
        EXPECT_LE(scale, 1.0);
        EXPECT_EQ(rect, QRectF(0, 0, 30, 20));
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(canvas.size(), QSize(30, 20));
    EXPECT_TRUE(KKImageFactory::imageWithSize({0, 0}, false, nullptr).isNull());

    // A zero dimension or an invalid colour yields a null image.
    EXPECT_TRUE(KKImageFactory::imageWithGradientColors({Qt::red}, {0, 10}, 0).isNull());
    EXPECT_TRUE(KKImageFactory::imageWithGradientColors({QColor()}, {10, 10}, 0).isNull());
    // With the extra argument the gradient runs top (red) to bottom (blue); without it, blue ends
    // on the right.
    const QImage vertical = KKImageFactory::imageWithGradientColors({Qt::red, Qt::blue}, {10, 100}, 0, 1);
    EXPECT_GT(qRed(vertical.pixel(5, 0)), 240);
    EXPECT_GT(qBlue(vertical.pixel(5, 99)), 240);
    const QImage horizontal = KKImageFactory::imageWithGradientColors({Qt::red, Qt::blue}, {100, 10}, 0);
    EXPECT_GT(qBlue(horizontal.pixel(99, 5)), 240);

    const QImage border = KKImageFactory::imageWithBorderGradientColors({Qt::green}, Qt::white, {40, 40}, 4, 0);
    EXPECT_GT(qGreen(border.pixel(1, 20)), 200);
    EXPECT_LT(qRed(border.pixel(1, 20)), 60);
    // A 4-wide green border is drawn at the edge, and the centre keeps the white fill.
    EXPECT_EQ(border.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_TRUE(KKImageFactory::imageWithBackgroundColor(Qt::red, Qt::blue, {0, 5}, 1, 0).isNull());
    const QImage swatch = KKImageFactory::imageWithBackgroundColor(Qt::red, Qt::blue, {20, 20}, 2, 0);
    // With border width 2, the edge pixel takes the second colour and the centre takes the first.
    EXPECT_EQ(swatch.pixel(0, 10), qRgb(0, 0, 255));
    EXPECT_EQ(swatch.pixel(10, 10), qRgb(255, 0, 0));

    EXPECT_TRUE(KKImageFactory::pngRepresentation(QImage()).isEmpty());
    // The encoders are checked by their standard file signatures; a null image encodes to empty
    // bytes.
    EXPECT_TRUE(KKImageFactory::pngRepresentation(swatch).startsWith("\x89PNG"));
    EXPECT_TRUE(KKImageFactory::jpegRepresentation(swatch).startsWith("\xFF\xD8"));
    // The image is scaled to the given size; a null input gives a null result.
    EXPECT_EQ(KKImageFactory::imageWithImage(swatch, {10, 5}).size(), QSize(10, 5));
    EXPECT_TRUE(KKImageFactory::imageWithImage(QImage(), {10, 5}).isNull());
}

TEST(KKControlsTest, TextsButtonsAndMenus)
{
    QLabel label;
    label.setText(QStringLiteral("old"));
    // A null value or a non-string value such as 5 clears the label rather than showing anything.
    KKControls::setText(&label, QVariant());
    EXPECT_EQ(label.text(), QString());
    KKControls::setText(&label, QVariant(5));
    EXPECT_EQ(label.text(), QString());
    QLineEdit field;
    KKControls::setText(&field, QStringLiteral("+1 555 0100"));
    EXPECT_EQ(field.text(), QStringLiteral("+1 555 0100"));

    QWidget view;
    view.resize(80, 30);
    // The origin is 6 below the view's bottom: 30 + 6 = 36.
    EXPECT_EQ(KKControls::popUpMenuOrigin(&view), QPoint(0, 36));

    QPushButton *button = KKControls::button(&view);
    KKControls::setOnState(button, true);
    EXPECT_TRUE(KKControls::isOnState(button));
    KKControls::setOnState(button, false);
    EXPECT_FALSE(KKControls::isOnState(button));

    int triggered = 0;
    QMenu menu;
    // The action runs the callback when triggered and carries the given shortcut.
    QAction *item = KKControls::addItem(&menu, QStringLiteral("Delete"), &view, [&] { ++triggered; }, QStringLiteral("Del"));
    item->trigger();
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Del")));

    KKControls::setLayerBackgroundColor(&view, Qt::red);
    EXPECT_EQ(KKControls::layerBackgroundColor(&view), QColor(Qt::red));
}

TEST(KKLabelTest, TailIsTruncatedWhenTheRoomIsShort)
{
    QWidget window;
    QLabel *label = KKControls::label(&window);
    // The factory's label is a truncating label, which the cast confirms.
    auto *truncating = qobject_cast<KKLabel *>(label);
    ASSERT_NE(truncating, nullptr);
    label->setText(QStringLiteral("Legal department, third floor"));
    label->setGeometry(0, 0, 1000, 20);
    EXPECT_EQ(truncating->displayedText(), label->text());
    label->setGeometry(0, 0, 60, 20);
    // At 60 wide the shown text ends in an ellipsis and fits the width, while text() keeps the
    // full string.
    EXPECT_TRUE(truncating->displayedText().endsWith(QChar(0x2026)));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(truncating->displayedText()), 60);
    // A minimum width of 0 lets layouts shrink the label as far as needed.
    EXPECT_EQ(label->minimumSizeHint().width(), 0);
}

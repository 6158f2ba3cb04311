#pragma once

#include "support/ZTTestTools.h"
#include "support/ZTTestWait.h"

#include <QImage>
#include <QString>
#include <QSemaphore>
#include <QThreadPool>
#include <memory>

// Checks of written PDFs with poppler's renderer, and a way to hold work back
// so a test can cancel it before it starts.
namespace ZTPDFTestTools {

using ZTTestTools::readFile;
using ZTTestTools::writeFile;

// A tool's output as text.
inline QString outputOf(const QString &program, const QStringList &arguments)
{
    return QString::fromLocal8Bit(ZTTestTools::runTool(program, arguments).output);
}

// A page rendered at one pixel per point, in gray.
inline QImage renderPage(const QString &pdf, int page, const QString &prefix)
{
    const auto r = ZTTestTools::runTool(QStringLiteral("pdftoppm"),
                                        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    if (r.exitCode != 0)
        return {};
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Compares a rendered page with the picture it came from. Renderers smooth
// and may shift an image by a pixel, so a pixel counts as matching when the
// picture holds the same colour (dark below 128) at it or at a neighbour.
inline qint64 mismatchesBeyondOnePixel(const QImage &rendered, const QImage &expected)
{
    if (rendered.size() != expected.size())
        return -1;
    const QImage a = rendered.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = expected.convertToFormat(QImage::Format_Grayscale8);
    auto dark = [](const QImage &image, int x, int y) { return image.constScanLine(y)[x] < 128; };
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool want = dark(a, x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    found = nx >= 0 && ny >= 0 && nx < b.width() && ny < b.height() && dark(b, nx, ny) == want;
                }
            count += !found;
        }
    }
    return count;
}

// Keeps every thread of the global pool busy while it lives, so work started
// meanwhile waits in the queue: a test can then cancel it before it begins.
// The threads are taken by work that waits at a gate: reserved threads would
// not do, since a pool runs queued work on any idle thread it has, and starts
// its first thread whatever is reserved.
class PoolHold
{
public:
    PoolHold()
        : m_count(QThreadPool::globalInstance()->maxThreadCount())
    {
        auto started = std::make_shared<QSemaphore>();
        for (int i = 0; i < m_count; ++i) {
            QThreadPool::globalInstance()->start([started, gate = m_gate] {
                started->release();
                gate->acquire();
            });
        }
        started->acquire(m_count);
    }
    ~PoolHold() { m_gate->release(m_count); }
    PoolHold(const PoolHold &) = delete;
    PoolHold &operator=(const PoolHold &) = delete;

private:
    int m_count;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
};

} // namespace ZTPDFTestTools

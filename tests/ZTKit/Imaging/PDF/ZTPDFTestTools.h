#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <functional>

// The command-line PDF tools (poppler-utils, qpdf) the PDF tests check their
// output with, and a bounded wait for callbacks posted to the main thread.
namespace ZTPDFTestTools {

struct ToolRun
{
    bool started = false;
    int exitCode = -1;
    QString output;
};

inline bool installed(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

inline ToolRun run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun result;
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page rendered at one pixel per point, in gray.
inline QImage renderPage(const QString &pdf, int page, const QString &prefix)
{
    const ToolRun r = run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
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

// Processes events until `done` or the time-out; true when done.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Keeps every thread of the global pool busy while it lives, so work started
// meanwhile waits in the queue: a test can then cancel it before it begins.
class PoolHold
{
public:
    PoolHold()
        : m_count(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_count; ++i)
            QThreadPool::globalInstance()->reserveThread();
    }
    ~PoolHold()
    {
        for (int i = 0; i < m_count; ++i)
            QThreadPool::globalInstance()->releaseThread();
    }
    PoolHold(const PoolHold &) = delete;
    PoolHold &operator=(const PoolHold &) = delete;

private:
    int m_count;
};

} // namespace ZTPDFTestTools

#define ZT_REQUIRE_TOOL(program)                                                                                    \
    do {                                                                                                            \
        if (!ZTPDFTestTools::installed(QStringLiteral(program)))                                                    \
            GTEST_SKIP() << program << " is not installed";                                                         \
    } while (false)

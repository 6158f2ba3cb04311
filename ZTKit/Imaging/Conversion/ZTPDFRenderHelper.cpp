#include "Imaging/Conversion/ZTPDFRenderHelper.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// How often a waiting helper thread looks whether it should stop.
constexpr int kPollMs = 50;
// A document's password is far shorter; the helper refuses longer input.
constexpr qsizetype kMaxPasswordBytes = 64 * 1024;

// The program's environment, and the C library asked to back the helper's
// large blocks with large memory pages: a page rendered in colour is over
// 13 MB, and a fresh helper otherwise takes thousands of faults to fill its
// first one.
QProcessEnvironment helperEnvironment()
{
    static const QString kTunables = QStringLiteral("GLIBC_TUNABLES");
    static const QString kLargePages = QStringLiteral("glibc.malloc.hugetlb=1");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString tunables = environment.value(kTunables);
    if (!tunables.contains(QStringLiteral("glibc.malloc.hugetlb=")))
        environment.insert(kTunables, tunables.isEmpty() ? kLargePages : tunables + QLatin1Char(':') + kLargePages);
    return environment;
}

void kill(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

QList<int> ZTPDFRenderHelper::pageIndexes(const Job &job)
{
    QList<int> indexes;
    if (job.first < 0 || job.stride < 1)
        return indexes;
    for (qsizetype index = job.first; index < job.sizes.size(); index += job.stride)
        indexes.append(int(index));
    return indexes;
}

QStringList ZTPDFRenderHelper::arguments(const Job &job)
{
    // An absolute path never reads as an option of the helper's.
    return {QString::number(job.first), QString::number(job.stride), QString::number(job.sizes.size()),
            QFileInfo(job.path).absoluteFilePath()};
}

QString ZTPDFRenderHelper::run(const Job &job, const PageArrived &arrived, const ShouldStop &shouldStop,
                               const WaitForRoom &waitForRoom)
{
    const QByteArray password = job.password.toUtf8();
    if (password.size() > kMaxPasswordBytes)
        return QStringLiteral("the password is too long");
    ZTRenderedPageReader reader(pageIndexes(job), job.sizes);
    QProcess process;
    // Messages of the renderer go where the program's own go; a full pipe
    // nobody reads can never stall the helper.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(helperEnvironment());
    process.start(job.program, arguments(job));
    if (!process.waitForStarted(-1))
        return QStringLiteral("the helper did not start: ") + process.errorString();
    // The input is closed without a password too: the helper reads it to the end.
    if (!password.isEmpty())
        process.write(password);
    process.closeWriteChannel();

    auto deliver = [&]() {
        const QByteArray bytes = process.readAllStandardOutput();
        const bool sound = reader.feed(bytes);
        for (const ZTRenderedPageReader::Page &page : reader.takePages())
            arrived(page);
        return sound;
    };
    QElapsedTimer quiet;
    quiet.start();
    while (process.state() != QProcess::NotRunning) {
        if (shouldStop && shouldStop()) {
            kill(process);
            return QStringLiteral("stopped");
        }
        if (waitForRoom && !waitForRoom(kPollMs)) {
            quiet.restart();
            continue;
        }
        if (process.waitForReadyRead(kPollMs)) {
            quiet.restart();
            if (!deliver()) {
                kill(process);
                return QStringLiteral("faulty output: ") + reader.error();
            }
            continue;
        }
        if (process.state() != QProcess::NotRunning && quiet.elapsed() > job.stallTimeoutMs) {
            kill(process);
            return QStringLiteral("the helper stopped answering");
        }
    }
    if (!deliver())
        return QStringLiteral("faulty output: ") + reader.error();
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("the helper died");
    if (process.exitCode() != 0)
        return QStringLiteral("the helper failed with %1").arg(process.exitCode());
    if (!reader.isComplete())
        return QStringLiteral("the helper's output ended early");
    return QString();
}

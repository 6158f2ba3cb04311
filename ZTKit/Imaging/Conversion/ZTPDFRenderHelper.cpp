/*
 * Drives one render helper process. It starts the program with an environment that asks glibc for
 * large pages, writes a ZTPDFRenderJob frame to its input, and reads pages from its output through
 * ZTRenderedPageReader, handing each to the caller as it arrives. A running helper is kept between
 * jobs for the same program and restarted once it is gone. The outcome of a job decides the
 * process's fate: no answer or broken output kills it, while an answer or a refusal leaves it
 * running.
 */
#include "Imaging/Conversion/ZTPDFRenderHelper.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// How often a waiting helper thread looks whether it should stop.
constexpr int kPollMs = 50;
// How long an ending helper may take before it is killed.
constexpr int kEndingMs = 1000;

// The program's environment, and the C library asked to back the helper's
// large blocks with large memory pages: a page rendered in colour is over
// 13 MB, and a helper otherwise takes thousands of faults to fill one.
QProcessEnvironment helperEnvironment()
{
    static const QString kTunables = QStringLiteral("GLIBC_TUNABLES");
    static const QString kLargePages = QStringLiteral("glibc.malloc.hugetlb=1");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString tunables = environment.value(kTunables);
    // An existing setting is kept and extended with ':'. For example, "glibc.malloc.arena_max=2"
    // becomes "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1", and any hugetlb value already set
    // is left as it is.
    if (!tunables.contains(QStringLiteral("glibc.malloc.hugetlb=")))
        environment.insert(kTunables, tunables.isEmpty() ? kLargePages : tunables + QLatin1Char(':') + kLargePages);
    return environment;
}

} // namespace

QList<int> ZTPDFRenderHelper::pageIndexes(const Job &job)
{
    QList<int> indexes;
    // Example: first 1 and stride 3 over 8 pages give 1, 4, 7. A negative first or a stride below
    // 1 gives no pages.
    if (job.first < 0 || job.stride < 1)
        return indexes;
    for (qsizetype index = job.first; index < job.sizes.size(); index += job.stride)
        indexes.append(int(index));
    return indexes;
}

ZTPDFRenderJob ZTPDFRenderHelper::renderJob(const Job &job)
{
    ZTPDFRenderJob renderJob;
    renderJob.first = job.first;
    renderJob.stride = job.stride;
    renderJob.pageCount = int(job.sizes.size());
    // The helper works in a folder of its own choosing.
    renderJob.path = QFileInfo(job.path).absoluteFilePath();
    renderJob.password = job.password;
    return renderJob;
}

ZTPDFRenderHelper::ZTPDFRenderHelper() = default;

ZTPDFRenderHelper::~ZTPDFRenderHelper()
{
    end();
}

bool ZTPDFRenderHelper::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool ZTPDFRenderHelper::start(const QString &program, QString &error)
{
    m_process = std::make_unique<QProcess>();
    // Messages of the renderer go where the program's own go; a full pipe
    // nobody reads can never stall the helper.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setProcessEnvironment(helperEnvironment());
    m_process->start(program, {});
    // Waits without a time limit for the process to start; on failure the process is dropped, so
    // isRunning() is false.
    if (!m_process->waitForStarted(-1)) {
        error = QStringLiteral("the helper did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    m_program = program;
    return true;
}

void ZTPDFRenderHelper::kill()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // Waits for the process to exit before the QProcess is released.
        m_process->kill();
        m_process->waitForFinished(-1);
    }
    m_process.reset();
}

void ZTPDFRenderHelper::end()
{
    if (!m_process)
        return;
    // The helper gets the end of its input and 1000 ms to exit on its own; after that it is
    // killed.
    m_process->closeWriteChannel();
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(kEndingMs))
        kill();
    m_process.reset();
}

QString ZTPDFRenderHelper::run(const Job &job, const PageArrived &arrived, const ShouldStop &shouldStop,
                               const WaitForRoom &waitForRoom)
{
    // A job whose frame cannot be built fails before any process is started.
    if (renderJob(job).frame().isEmpty())
        return QStringLiteral("the job cannot be sent to a helper");
    if (m_process && m_program != job.program)
        end();
    // Remembers whether an already running helper is being reused, because only such a helper
    // earns a retry.
    const bool kept = isRunning();
    QString error;
    Outcome outcome = runOnce(job, arrived, shouldStop, waitForRoom, error);
    if (outcome == Outcome::NoAnswer && kept) {
        // It ended while it waited for work: a new one does the job.
        error.clear();
        outcome = runOnce(job, arrived, shouldStop, waitForRoom, error);
    }
    // Answered and Refused leave the helper running for the next job.
    if (outcome == Outcome::NoAnswer || outcome == Outcome::Broken)
        kill();
    return error;
}

ZTPDFRenderHelper::Outcome ZTPDFRenderHelper::runOnce(const Job &job, const PageArrived &arrived,
                                                      const ShouldStop &shouldStop,
                                                      const WaitForRoom &waitForRoom, QString &error)
{
    // A helper that has exited is dropped and a new one started.
    if (!isRunning()) {
        m_process.reset();
        if (!start(job.program, error))
            return Outcome::Broken;
    }
    QProcess &process = *m_process;
    ZTRenderedPageReader reader(pageIndexes(job), job.sizes);
    bool answered = false;
    process.write(renderJob(job).frame());

    auto deliver = [&]() {
        const QByteArray bytes = process.readAllStandardOutput();
        // Any byte of output marks the job as answered. That is what later tells Broken from
        // NoAnswer.
        answered = answered || !bytes.isEmpty();
        const bool sound = reader.feed(bytes);
        for (const ZTRenderedPageReader::Page &page : reader.takePages())
            arrived(page);
        return sound;
    };
    auto faulty = [&]() {
        // A refusal reported by the reader leaves the helper usable; any other fault in the output
        // counts as broken.
        if (reader.refusal() != 0) {
            error = reader.error();
            return Outcome::Refused;
        }
        error = QStringLiteral("faulty output: ") + reader.error();
        return Outcome::Broken;
    };
    QElapsedTimer quiet;
    quiet.start();
    while (process.state() != QProcess::NotRunning) {
        if (shouldStop && shouldStop()) {
            error = QStringLiteral("stopped");
            return Outcome::Broken;
        }
        // While the caller has no room for pages, nothing is read, and the quiet timer restarts so
        // that this wait never counts as a stall.
        if (waitForRoom && !waitForRoom(kPollMs)) {
            quiet.restart();
            continue;
        }
        if (process.waitForReadyRead(kPollMs)) {
            quiet.restart();
            if (!deliver())
                return faulty();
            if (reader.isComplete())
                return Outcome::Answered;
            continue;
        }
        // Only time without output and without waiting for room counts toward the stall timeout.
        if (process.state() != QProcess::NotRunning && quiet.elapsed() > job.stallTimeoutMs) {
            error = QStringLiteral("the helper stopped answering");
            return Outcome::Broken;
        }
    }
    // Output written just before the process exited is still read here.
    if (!deliver())
        return faulty();
    if (reader.isComplete())
        return Outcome::Answered;
    if (process.exitStatus() != QProcess::NormalExit)
        error = QStringLiteral("the helper died");
    else if (process.exitCode() != 0)
        error = QStringLiteral("the helper failed with %1").arg(process.exitCode());
    else
        error = QStringLiteral("the helper's output ended early");
    // A helper that began answering and then stopped is broken. One that never answered gives
    // NoAnswer, which run retries once with a new helper if the old one was kept.
    return answered ? Outcome::Broken : Outcome::NoAnswer;
}

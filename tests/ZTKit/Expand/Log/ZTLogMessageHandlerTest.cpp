/*
 * Checks that a live ZTLogMessageHandler sends Qt's diagnostics to the daily log file that
 * ZTLogHelper names and passes only critical messages on to standard error. It also checks that
 * once the handler is destroyed, messages go where they went before, and that a fatal message is
 * still printed before the process dies. standardErrorOf captures descriptor 2 around one write
 * and todaysLog reads the file back. Each message carries a fresh UUID, so a match can only come
 * from that one write.
 */
#include "Expand/Log/ZTLogHelper.h"
#include "Expand/Log/ZTLogMessageHandler.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QUuid>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

Q_LOGGING_CATEGORY(lcMerovaTest, "merova.test")

// What `write` printed on standard error (file descriptor 2).
QString standardErrorOf(const std::function<void()> &write)
{
    // The capture file is deleted when it leaves scope; if it cannot be opened, the marker text
    // makes every check on the result fail instead of crashing.
    QTemporaryFile capture;
    if (!capture.open())
        return QStringLiteral("<no capture file>");
    // Flushing before the switch keeps earlier buffered output out of the capture.
    std::fflush(stderr);
    // The original descriptor is kept under a new number so it can be put back after the write.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    write();
    // A second flush pushes the write's buffered output into the capture before descriptor 2 is
    // switched back.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The text went in through the shared descriptor, so it is read from the start of the file.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

QString todaysLog()
{
    // A missing or unreadable file gives an empty string, so any contains check on it fails.
    QFile file(QDir(ZTLogHelper::helper().folder()).filePath(ZTLogHelper::helper().fileName()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A text no other test writes, so finding it proves where it went.
QString uniqueText(const char *kind)
{
    // For example "debug " followed by a UUID without braces.
    return QStringLiteral("%1 %2").arg(QLatin1String(kind), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

class ZTLogMessageHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt's own handler writes to the journal when standard error is not
        // a terminal; the checks read standard error.
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
        ZTLog(QStringLiteral("log opened")); // the day's file exists before any check
    }
};

TEST_F(ZTLogMessageHandlerTest, DiagnosticsGoToTheDailyLogAndOnlyFailuresAlsoToStandardError)
{
    // entry is the text the log must hold directly before the message, so entry and text are
    // checked as one contiguous string; a categorised warning carries its category in parentheses.
    const struct
    {
        const char *kind;
        std::function<void(const QString &)> write;
        const char *entry; // how the log names it
        bool onStandardError;
    } cases[] = {
        {"debug", [](const QString &text) { qDebug().noquote() << text; }, "debug: ", false},
        {"info", [](const QString &text) { qInfo().noquote() << text; }, "info: ", false},
        {"warning", [](const QString &text) { qWarning().noquote() << text; }, "warning: ", false},
        {"category", [](const QString &text) { qCWarning(lcMerovaTest).noquote() << text; },
         "warning (merova.test): ", false},
        {"critical", [](const QString &text) { qCritical().noquote() << text; }, "critical: ", true},
    };
    // One handler stays installed for the whole loop, so every case goes through it.
    ZTLogMessageHandler handler;
    for (const auto &c : cases) {
        const QString text = uniqueText(c.kind);
        const QString printed = standardErrorOf([&] { c.write(text); });
        EXPECT_TRUE(todaysLog().contains(QLatin1String(c.entry) + text)) << c.kind;
        EXPECT_EQ(printed.contains(text), c.onStandardError) << c.kind << ": " << printed.toStdString();
    }
}

TEST_F(ZTLogMessageHandlerTest, WhenItEndsMessagesGoWhereTheyWentBefore)
{
    { ZTLogMessageHandler handler; }
    const QString text = uniqueText("after");
    const QString printed = standardErrorOf([&] { qWarning().noquote() << text; });
    EXPECT_TRUE(printed.contains(text)) << printed.toStdString();
    // Nothing written after the handler ends may reach the log file.
    EXPECT_FALSE(todaysLog().contains(text));
}

TEST_F(ZTLogMessageHandlerTest, AFatalMessageIsStillPrinted)
{
    // The threadsafe style makes the child run the test binary afresh instead of forking this
    // process with its Qt state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The text is matched against the child's standard error, so it passes only if the fatal
    // message is printed there while the handler is installed.
    EXPECT_DEATH(
        {
            ZTLogMessageHandler handler;
            qFatal("merova fatal check");
        },
        "merova fatal check");
}

} // namespace

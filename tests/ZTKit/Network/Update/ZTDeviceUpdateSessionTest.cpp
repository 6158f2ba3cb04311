/*
 * Drives ZTDeviceUpdateSession and ZTFirmwarePackage against the fixture's fake server with a
 * firmware receiver attached. An image is a 4-byte little-endian length of the operating-system
 * part, then that part, then the software part. It is zipped as a root entry named
 * merova_update.tmp, unpacked into the temp folder, and sent as an UPDATE_OS and an UPDATE_SW
 * announcement with their blocks. The tests cover splitting and rebuilding, refusals before any
 * connection, server errors and drops, unpack progress and stopping, one upload per device at a
 * time, removal of the unpacked image, and the reset request.
 */
#include "Model/Device/ZTSessionStatus.h"
#include "Network/Update/ZTDeviceUpdateSession.h"
#include "Network/Update/ZTFirmwarePackage.h"

#include "Expand/File/ZTFileFunctions.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"
#include "support/FaxServer/ZTFaxTestSessionFixture.h"
#include "support/ZTTestTools.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <latch>
#include <QTemporaryDir>
#include <QtEndian>
#include <thread>

#include <minizip/zip.h>

namespace {

// headerLength lets a test write a length that disagrees with the bytes really given, as in the
// case claiming 11 bytes where 10 follow.
QByteArray imageWith(const QByteArray &os, const QByteArray &sw, std::optional<quint32> headerLength = std::nullopt)
{
    QByteArray header(4, '\0');
    qToLittleEndian<quint32>(headerLength.value_or(quint32(os.size())), header.data());
    return header + os + sw;
}

// Deterministic filler: a seed gives the same bytes on every run, and seeds 1 and 2 give parts
// that differ byte for byte, so a swapped or shifted part would not compare equal.
QByteArray patternBytes(int size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 31 + seed) ^ (i >> 8));
    return data;
}

// A zip written entry by entry, so hostile names can be stored as they are.
bool writeZip(const QString &path, const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto &[name, data] : entries) {
        zip_fileinfo info{};
        // Each step runs only if every earlier one succeeded, but zipClose below still runs so the
        // handle is released; any failed step or close makes the result false.
        ok = ok && zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

class ZTDeviceUpdateSessionTest : public ZTFaxTestSessionFixture
{
protected:
    // Removes the package of an earlier call, then zips this image as the single root-level
    // merova_update.tmp entry.
    QString packageWithImage(const QByteArray &image)
    {
        const QString path = folder.filePath(QStringLiteral("update.zip"));
        QFile::remove(path);
        EXPECT_TRUE(writeZip(path, {{"merova_update.tmp", image}}));
        return path;
    }

    // Starts an upload to the fixture's endpoint and logs each progress call's done and total; a
    // refused upload returns null with the failure callback already called.
    ZTDeviceUpdateSession *upload(const QString &package)
    {
        return ZTDeviceUpdateSession::uploadUpgradeFile(
            package, endpoint, [this](qint64 done, qint64 total, int) { progress.append({done, total}); }, outcome.success(),
            outcome.failure());
    }

    QTemporaryDir folder;
    // Attaches to the fixture's server, which the base class has built before this member.
    ZTFaxTestFirmwareReceiver firmware{server};
    QList<std::pair<qint64, qint64>> progress;
};

TEST_F(ZTDeviceUpdateSessionTest, ScramblesFullGroupsOfFourOnly)
{
    // Seven bytes hold one full group of four, which changes, and three trailing bytes, which pass
    // unchanged; two bytes make no full group and pass as they are.
    EXPECT_EQ(ZTDeviceUpdateSession::scrambledBlock(QByteArray::fromHex("01020304050607")), QByteArray::fromHex("fbfcfdfe050607"));
    EXPECT_EQ(ZTDeviceUpdateSession::scrambledBlock(QByteArray::fromHex("0a0b")), QByteArray::fromHex("0a0b"));
}

TEST_F(ZTDeviceUpdateSessionTest, UploadsAPackageMadeWithZipAndTheServerRebuildsTheImage)
{
    // Needs the external zip and cmp tools on the host.
    ZT_REQUIRE_TOOL("zip");
    ZT_REQUIRE_TOOL("cmp");
    const QByteArray image = imageWith(patternBytes(2500, 1), patternBytes(3001, 2));
    const QString imagePath = folder.filePath(QStringLiteral("merova_update.tmp"));
    ASSERT_TRUE(ZTWriteToFile(image, imagePath));
    const QString package = folder.filePath(QStringLiteral("firmware.zip"));
    // -j stores the image without its folder, so the entry sits at the package root.
    ZTTestTools::ToolResult zipped = ZTTestTools::runTool(QStringLiteral("zip"), {QStringLiteral("-j"), package, imagePath});
    ASSERT_EQ(zipped.exitCode, 0) << zipped.output.toStdString();

    ASSERT_NE(upload(package), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1) << outcome.message.toStdString();
    EXPECT_EQ(firmware.announcements(), QStringList({QStringLiteral("UPDATE_OS 2500"), QStringLiteral("UPDATE_SW 3001")}));
    // 2500 = 1200 + 1200 + 100, then 3001 = 1200 + 1200 + 601: the parts never share a block.
    EXPECT_EQ(firmware.blockCount(), 6);

    const QString rebuilt = folder.filePath(QStringLiteral("rebuilt.tmp"));
    // The server's two parts behind the original 4-byte header must rebuild the very file that was
    // zipped, which cmp checks byte for byte.
    ASSERT_TRUE(ZTWriteToFile(image.left(4) + firmware.osPart() + firmware.swPart(), rebuilt));
    const ZTTestTools::ToolResult compared = ZTTestTools::runTool(QStringLiteral("cmp"), {imagePath, rebuilt});
    EXPECT_EQ(compared.exitCode, 0) << compared.output.toStdString();

    ASSERT_FALSE(progress.isEmpty());
    // Progress counts part bytes only: 2500 + 3001 = 5501, with the 4-byte header left out.
    EXPECT_EQ(progress.first(), std::make_pair(qint64(0), qint64(5501)));
    EXPECT_EQ(progress.last(), std::make_pair(qint64(5501), qint64(5501)));
}

TEST_F(ZTDeviceUpdateSessionTest, AnImageWithoutOperatingSystemPartSendsOnlyTheSoftware)
{
    const QByteArray sw = patternBytes(1300, 5);
    // A header length of 0 marks an empty operating-system part.
    ASSERT_NE(upload(packageWithImage(imageWith({}, sw))), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(firmware.announcements(), QStringList({QStringLiteral("UPDATE_SW 1300")}));
    EXPECT_EQ(firmware.swPart(), sw);
}

TEST_F(ZTDeviceUpdateSessionTest, AnUnusableImageFailsBeforeAnythingIsSent)
{
    const struct
    {
        const char *name;
        QByteArray image;
    } cases[] = {
        {"header only", imageWith({}, {})},
        {"operating-system part longer than the file", imageWith(patternBytes(10, 1), {}, 11)},
        {"shorter than a header", QByteArray("ab")},
    };
    // Each case is refused: header only has neither part, the second claims 11 bytes of operating
    // system where only 10 follow, and ab cannot hold the 4-byte header.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the counters so each case is judged on its own.
        outcome = {};
        upload(packageWithImage(c.image));
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    }
    // No case got as far as announcing a part to the receiver.
    EXPECT_TRUE(firmware.announcements().isEmpty());
}

// A server given only the operating-system part waits for the software part
// that never comes: such a package is refused before any connection, and
// the message says why.
TEST_F(ZTDeviceUpdateSessionTest, APackageWithoutSoftwarePartIsRefusedBeforeSending)
{
    const QString why = ZTLocalizedString(QStringLiteral("tips_firmware_without_software"));
    // Guards the message check below: an untranslated key would equal itself and prove nothing.
    ASSERT_NE(why, QStringLiteral("tips_firmware_without_software"));
    int progressCalls = 0;
    // Refused synchronously: the call returns null and has already called failure, so the checks
    // below need no wait.
    EXPECT_EQ(ZTDeviceUpdateSession::uploadUpgradeFile(packageWithImage(imageWith(patternBytes(2500, 1), {})), endpoint,
                                                       [&](qint64, qint64, int) { ++progressCalls; }, outcome.success(),
                                                       outcome.failure()),
              nullptr);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_EQ(outcome.message, why);
    EXPECT_EQ(progressCalls, 0);
    // Gives a stray connection time to reach the server before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_TRUE(firmware.announcements().isEmpty());
}

TEST_F(ZTDeviceUpdateSessionTest, ARefusalOrALostConnectionDuringTheUploadFails)
{
    const struct
    {
        const char *name;
        std::function<void(ZTFaxTestFirmwareReceiver &)> arrange;
        int status;
        QString message;
    } cases[] = {
        {"server error",
         [](ZTFaxTestFirmwareReceiver &f) { f.answerBlock(1, QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Bad image</ERROR>")); },
         ZTSessionStatus::CommandFailed, QStringLiteral("Bad image")},
        {"dropped connection", [](ZTFaxTestFirmwareReceiver &f) { f.dropAtBlock(1); }, -1, QString()},
    };
    // 3000 bytes make three 1200-byte blocks of operating system (1200 + 1200 + 600), so block 1
    // falls inside that part.
    const QString package = packageWithImage(imageWith(patternBytes(3000, 1), patternBytes(100, 2)));
    // Each case gets a fresh server, so its connection count starts at zero and no earlier
    // arrangement carries over; the endpoint is pointed at its ports and given the fixture's
    // account.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        outcome = {};
        ZTFaxTestServer other;
        ASSERT_TRUE(other.listenOnServicePorts(QHostAddress(QStringLiteral("127.0.0.1"))));
        other.addAccount({QStringLiteral("admin"), digest});
        endpoint.localPortBase = other.servicePortBase();
        ZTFaxTestFirmwareReceiver receiver(other);
        c.arrange(receiver);
        ASSERT_NE(upload(package), nullptr);
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        // A negative status or a null message means that case does not check it.
        if (c.status >= 0)
            EXPECT_EQ(outcome.status, c.status);
        if (!c.message.isNull())
            EXPECT_EQ(outcome.message, c.message);
        // No second attempt: the server saw one connection.
        QTest::qWait(100);
        EXPECT_EQ(other.connectionCount(), 1);
    }
}

TEST_F(ZTDeviceUpdateSessionTest, HostileEntriesAreNeverWritten)
{
    const QString temp = ZTFileHelper::tempFilesDirectoryPath();
    const QString package = folder.filePath(QStringLiteral("hostile.zip"));
    // None of the four names is the root image. One climbs to the parent, one sits in a subfolder,
    // one is absolute and one climbs with a backslash. So the package is refused at once, and
    // nothing lands in or beside the temp folder.
    ASSERT_TRUE(writeZip(package, {{"../evil", "x"}, {"sub/merova_update.tmp", "y"}, {"/tmp/merova_update.tmp", "z"},
                                   {"..\\merova_update.tmp", "w"}}));
    EXPECT_EQ(upload(package), nullptr);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.status, ZTSessionStatus::CommandFailed);
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("../evil"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("merova_update.tmp"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath(QStringLiteral("sub"))));
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(ZTDeviceUpdateSessionTest, OnlyTheRootImageIsExtractedBesideHostileEntries)
{
    const QString package = folder.filePath(QStringLiteral("mixed.zip"));
    ASSERT_TRUE(writeZip(package, {{"../evil", "x"}, {"merova_update.tmp", "image"}}));
    // Returns the path of the unpacked image, or a null string when there is none; the climbing
    // entry is skipped without failing the unpack.
    const QString extracted = ZTFirmwarePackage::unpackImage(package, folder.filePath(QStringLiteral("out")));
    ASSERT_FALSE(extracted.isNull());
    EXPECT_EQ(ZTTestTools::readFile(extracted), QByteArray("image"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("evil"))));
    // A package that does not exist gives a null string.
    EXPECT_TRUE(ZTFirmwarePackage::unpackImage(folder.filePath(QStringLiteral("missing.zip")), folder.path()).isNull());
}

TEST_F(ZTDeviceUpdateSessionTest, UnpackingReportsItsProgressAndStopsWhenAsked)
{
    // Several 64 KiB blocks, so progress is heard more than once.
    const QByteArray image = patternBytes(300 * 1024, 7);
    const QString package = folder.filePath(QStringLiteral("big.zip"));
    ASSERT_TRUE(writeZip(package, {{"merova_update.tmp", image}}));
    const QString out = folder.filePath(QStringLiteral("out"));

    QList<qint64> heard;
    // The callback gets the bytes written so far and the full size; returning true lets unpacking
    // go on.
    const QString extracted = ZTFirmwarePackage::unpackImage(package, out, [&](qint64 written, qint64 total) {
        EXPECT_EQ(total, image.size());
        heard << written;
        return true;
    });
    ASSERT_FALSE(extracted.isNull());
    EXPECT_EQ(ZTTestTools::readFile(extracted), image);
    ASSERT_GE(heard.size(), 2);
    // Written counts only grow, and they end at the full 307200 bytes.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(heard.last(), image.size());

    // Stopped after the first block: no image of its own is left, and the
    // earlier image, its caller's, is kept whole.
    int calls = 0;
    // ++calls < 1 is false on the very first call, so unpacking stops after its first block.
    const QString stopped = ZTFirmwarePackage::unpackImage(package, out, [&](qint64, qint64) { return ++calls < 1; });
    EXPECT_TRUE(stopped.isNull());
    EXPECT_EQ(calls, 1);
    // Hidden files are listed too, so a partial file left by the stopped run would show here.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList({QFileInfo(extracted).fileName()}));
    EXPECT_EQ(ZTTestTools::readFile(extracted), image);
}

// Two firmware pages may unpack at the same time: the first unpacking is
// still writing while the second starts and ends. Each keeps an image of
// its own, so neither server can be sent the other's package.
TEST_F(ZTDeviceUpdateSessionTest, TwoUnpackingsAtOnceEachGetTheirOwnImage)
{
    const QByteArray firstImage = patternBytes(200 * 1024, 3);
    const QByteArray secondImage = patternBytes(150 * 1024, 9);
    const QString firstPackage = folder.filePath(QStringLiteral("first.zip"));
    const QString secondPackage = folder.filePath(QStringLiteral("second.zip"));
    ASSERT_TRUE(writeZip(firstPackage, {{"merova_update.tmp", firstImage}}));
    ASSERT_TRUE(writeZip(secondPackage, {{"merova_update.tmp", secondImage}}));
    const QString out = folder.filePath(QStringLiteral("out"));

    std::latch firstWriting(1);
    std::latch secondDone(1);
    QString first;
    // The latches force the overlap. On its first progress call the worker signals firstWriting,
    // then blocks until the second unpacking has finished into the same folder.
    std::thread worker([&] {
        bool paused = false;
        first = ZTFirmwarePackage::unpackImage(firstPackage, out, [&](qint64, qint64) {
            if (!paused) {
                paused = true;
                firstWriting.count_down();
                secondDone.wait();
            }
            return true;
        });
    });
    firstWriting.wait();
    const QString second = ZTFirmwarePackage::unpackImage(secondPackage, out);
    secondDone.count_down();
    worker.join();

    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // The entry name and the folder are the same, yet the paths differ: each unpacking wrote a
    // file of its own.
    EXPECT_NE(first, second);
    EXPECT_EQ(ZTTestTools::readFile(first), firstImage);
    EXPECT_EQ(ZTTestTools::readFile(second), secondImage);
}

// Whichever page or window asks, a server is sent one image at a time: a
// second upload while one streams is refused before it connects, and the
// first goes on to its end.
TEST_F(ZTDeviceUpdateSessionTest, ASecondUploadToAServerWithOneUnderWayIsRefused)
{
    const QByteArray image = imageWith(patternBytes(2500, 1), patternBytes(1300, 2));
    // The receiver stalls before block 0, which keeps the first upload under way for as long as
    // the test needs.
    firmware.holdAtBlock(0);
    QPointer<ZTDeviceUpdateSession> first = upload(packageWithImage(image));
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firmware.isHolding(); }, 5000));
    // The running flag is looked up by device ID.
    EXPECT_TRUE(ZTDeviceUpdateSession::hasUploadRunning(endpoint.deviceID));

    ZTFaxTestOutcome second;
    EXPECT_EQ(ZTDeviceUpdateSession::uploadUpgradeFile(packageWithImage(image), endpoint, {}, second.success(),
                                                       second.failure()),
              nullptr);
    EXPECT_EQ(second.failures, 1);
    EXPECT_EQ(second.message, ZTLocalizedString(QStringLiteral("tips_firmware_upload_running")));
    // Still one connection: the refused upload never connected.
    EXPECT_EQ(server.connectionCount(), 1);

    firmware.release();
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(firmware.announcements().size(), 2);
    EXPECT_EQ(firmware.osPart() + firmware.swPart(), image.mid(4));
    // Polled rather than read once, so the check does not depend on the flag clearing before the
    // outcome callback.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ZTDeviceUpdateSession::hasUploadRunning(endpoint.deviceID); }, 5000));
}

// An image is up to 512 MB: it goes once its upload has ended, however it ended.
TEST_F(ZTDeviceUpdateSessionTest, TheUnpackedImageIsRemovedOnceTheUploadEnds)
{
    const QString temp = ZTFileHelper::tempFilesDirectoryPath();
    // Lists unpacked images by name prefix in the temp folder, hidden ones included.
    const auto images = [&] {
        return QDir(temp).entryList({QStringLiteral("merova_update*")}, QDir::Files | QDir::Hidden);
    };
    // Whatever earlier tests of this process left there is not this test's.
    for (const QString &name : images())
        QFile::remove(QDir(temp).filePath(name));
    const struct
    {
        const char *name;
        QByteArray image;
        int dropAtBlock;
        bool cancel;
    } cases[] = {
        {"sent", imageWith(patternBytes(2500, 1), patternBytes(1300, 2)), -1, false},
        {"dropped by the server", imageWith(patternBytes(2500, 1), patternBytes(1300, 2)), 1, false},
        {"refused before sending: no software part", imageWith(patternBytes(2500, 1), {}), -1, false},
        {"cancelled", imageWith(patternBytes(2500, 1), patternBytes(1300, 2)), -1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = images();
        outcome = {};
        // Blocks are counted across uploads.
        firmware.dropAtBlock(c.dropAtBlock < 0 ? -1 : firmware.blockCount() + c.dropAtBlock);
        if (c.cancel)
            firmware.holdAtBlock(firmware.blockCount());
        QPointer<ZTDeviceUpdateSession> session = upload(packageWithImage(c.image));
        if (c.cancel) {
            ASSERT_TRUE(session);
            ASSERT_TRUE(QTest::qWaitFor([&] { return firmware.isHolding(); }, 5000));
            EXPECT_EQ(images().size(), before.size() + 1); // the image is in use
            session->cancel();
            firmware.release();
        } else {
            ASSERT_TRUE(waitForOutcome());
            // Success needs no drop and a software part. The full image is 4 + 2500 + 1300 = 3804
            // bytes and passes. The image without software is 2504 bytes, which is not over 4 +
            // 2500, so it expects 0.
            EXPECT_EQ(outcome.successes, c.dropAtBlock < 0 && c.image.size() > 4 + 2500 ? 1 : 0);
        }
        // A null QPointer means the session object is gone; in the refused case upload() returned
        // null, so this holds at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }, 5000));
        // Back to the earlier listing: this case's image was removed, whichever way the upload
        // ended.
        EXPECT_EQ(images(), before);
    }
}

TEST_F(ZTDeviceUpdateSessionTest, RestartsTheServer)
{
    // Runs the reset twice. The first is answered normally; the second gets an error answer whose
    // ERROR text must become the failure message.
    for (const bool refused : {false, true}) {
        outcome = {};
        if (refused)
            firmware.setResetAnswer(QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>Busy</ERROR>"));
        ZTDeviceUpdateSession::rebootDevice(endpoint, outcome.success(), outcome.failure());
        ASSERT_TRUE(waitForOutcome());
        EXPECT_EQ(outcome.successes, refused ? 0 : 1);
        EXPECT_EQ(outcome.failures, refused ? 1 : 0);
        if (refused)
            EXPECT_EQ(outcome.message, QStringLiteral("Busy"));
    }
    const auto requests = server.requests(QStringLiteral("RESET_SYSTEM"));
    ASSERT_EQ(requests.size(), 2);
    // Both calls were recorded, and the first request's text shows the action and reason that were
    // sent.
    EXPECT_EQ(requests.first().text, QStringLiteral("<ACTION>RESET_SYSTEM</ACTION><REASON>Manual reset system</REASON>"));
}

} // namespace

/*
 * Tests ZTAudioPlayer's static PCM helpers and its buffered playback. convertPcmToWav puts a fixed
 * 44-byte header in front of 16-bit mono samples at 11025 Hz. volumeWithData, getMeters and
 * volumesWithData reduce runs of samples to min/max pairs. The player holds the first five chunks
 * and starts output only on the sixth. Playback tests install ZTTestAudioOutput with a shared
 * ZTTestAudioState before they build the player, so everything the player enqueues, plays and
 * stops is recorded there.
 */
#include "Device/Monitor/ZTAudioPlayer.h"

#include "Device/Monitor/ZTAudioPlayerDelegate.h"
#include "ZTTestAudioOutput.h"

#include <gtest/gtest.h>
#include <QtEndian>

namespace {

// Packs each value as two little-endian bytes, the layout the 16-bit reads below expect.
QByteArray samples(std::initializer_list<qint16> values)
{
    QByteArray data;
    for (qint16 v : values) {
        char bytes[2];
        qToLittleEndian<qint16>(v, bytes);
        data.append(bytes, 2);
    }
    return data;
}

// Counts audioPlayerDidStart calls so a test can check that the start is reported exactly once.
class StartCounter : public ZTAudioPlayerDelegate
{
public:
    void audioPlayerDidStart(ZTAudioPlayer *) override { ++starts; }
    int starts = 0;
};

TEST(ZTAudioPlayerTest, WavImageIsAFixedHeaderBeforeThePcm)
{
    // Empty PCM gives an empty result, not a bare header.
    EXPECT_TRUE(ZTAudioPlayer::convertPcmToWav({}).isEmpty());
    const QByteArray pcm(10, '\x11');
    const QByteArray wav = ZTAudioPlayer::convertPcmToWav(pcm);
    // 44 header bytes plus 10 PCM bytes make 54, so the RIFF size read next is 54 - 8 = 46.
    ASSERT_EQ(wav.size(), 54);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 46u);
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 11025u);
    // The byte rate of 22050 is 11025 samples times 2 bytes, with a block align of 2 for one
    // 16-bit channel.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 28), 22050u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 32), 2);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16);
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 10u);
    EXPECT_EQ(wav.mid(44), pcm);
}

TEST(ZTAudioPlayerTest, LevelOfAStretch)
{
    // Two little-endian 16-bit samples: ff7f reads as 32767 and 0080 as -32768.
    const QByteArray data = QByteArray::fromHex("ff7f0080");
    const struct
    {
        qint64 begin;
        qint64 end;
        int bytes;
        ZTAudioVolume expected;
    } cases[] = {
        {0, 2, 2, {-32768, 32767}},
        {0, 0, 2, {32767, 32767}},
        {3, 0, 2, {32767, -32768}},   // first beyond the last: nothing read
        {2, 8, 2, {-32768, -32768}},  // stops at the end of the data
        {0, 3, 1, {0, 255}},          // unsigned bytes
    };
    for (const auto &c : cases) {
        // The end offset is the start of the last sample read, so 0..2 covers both samples and
        // 0..0 only the first. A range with nothing to read keeps the start values, minimum 32767
        // and maximum -32768. With one byte per sample the bytes read as unsigned, so ff gives 255
        // and 00 gives 0.
        const ZTAudioVolume v = ZTAudioPlayer::volumeWithData(data, c.begin, c.end, c.bytes);
        EXPECT_EQ(v.minValue, c.expected.minValue) << c.begin << ".." << c.end;
        EXPECT_EQ(v.maxValue, c.expected.maxValue) << c.begin << ".." << c.end;
    }
}

TEST(ZTAudioPlayerTest, MetersCutTheDataIntoEvenSlices)
{
    const struct
    {
        int length;
        qint64 slices;
        int count;
    } cases[] = {{12, 3, 3}, {9, 3, 4}, {3, 3, 0}, {0, 3, 0}, {8, 0, 1}};
    for (const auto &c : cases) {
        QByteArray data(c.length, '\0');
        EXPECT_EQ(ZTAudioPlayer::getMeters(data, c.slices).size(), c.count) << c.length << "/" << c.slices;
    }
    // 9 bytes, 3 slices: slices of 2, the last holds bytes 6 and 7; byte 8 is never read.
    QByteArray nine = samples({1, 2, 3, 4}) + QByteArray("\x7f", 1);
    const QList<ZTAudioVolume> meters = ZTAudioPlayer::getMeters(nine, 3);
    ASSERT_EQ(meters.size(), 4);
    // The fourth meter covers only the sample 4, so its minimum and maximum are both 4.
    EXPECT_EQ(meters.last(), (ZTAudioVolume{4, 4}));
    // Slice index 1 of four-byte slices is bytes 4 to 7, which hold 9 and 1, so the level is {1,
    // 9}. When the data has only four bytes that slice does not exist and no value comes back.
    EXPECT_EQ(ZTAudioPlayer::getMetersFromData(samples({5, -5, 9, 1}), 1, 4), (ZTAudioVolume{1, 9}));
    EXPECT_FALSE(ZTAudioPlayer::getMetersFromData(samples({5, -5}), 1, 4).has_value());
    // The wave variant skips the header and meters the samples -3 and 7 as one slice.
    EXPECT_EQ(ZTAudioPlayer::getMetersFromWaveData(ZTAudioPlayer::convertPcmToWav(samples({-3, 7})), 1),
              QList<ZTAudioVolume>({{-3, 7}}));
}

TEST(ZTAudioPlayerTest, LevelsByFrameRate)
{
    // One second of 16-bit mono at 10 frames per second: ten levels.
    QByteArray second;
    for (int i = 0; i < 11025; ++i)
        second += samples({qint16(i % 100)});
    // 11025 samples at 10 frames per second is about 1102 samples per level, which gives ten
    // levels.
    EXPECT_EQ(ZTAudioPlayer::volumesWithData(second, 11025, 1, 16, 10).size(), 10);
    // Only 16-bit mono is read: two channels give nothing, 24 bits give nothing, and so does a
    // single sample, which is too short for one frame.
    EXPECT_TRUE(ZTAudioPlayer::volumesWithData(second, 11025, 2, 16, 10).isEmpty());
    EXPECT_TRUE(ZTAudioPlayer::volumesWithData(second, 11025, 1, 24, 10).isEmpty());
    EXPECT_TRUE(ZTAudioPlayer::volumesWithData(samples({1}), 11025, 1, 16, 10).isEmpty());
    EXPECT_EQ(ZTAudioPlayer::volumesWithWaveData(ZTAudioPlayer::convertPcmToWav(second), 10),
              ZTAudioPlayer::volumesWithData(second, 11025, 1, 16, 10));
    // A header with no samples after it yields no levels.
    EXPECT_TRUE(ZTAudioPlayer::volumesWithWaveData(QByteArray(44, '\0'), 10).isEmpty());
}

TEST(ZTAudioPlayerTest, HoldsFiveChunksAndStartsAtTheSixthInOrder)
{
    auto state = std::make_shared<ZTTestAudioState>();
    ZTTestAudioOutput::Install install(state);
    StartCounter counter;
    ZTAudioPlayer player;
    player.setDelegate(&counter);
    EXPECT_EQ(player.currentTime(), 0);
    // Five two-byte chunks, a to e; the empty chunk that follows must not count as the sixth.
    for (char c = 'a'; c < 'f'; ++c)
        player.playPCM(QByteArray(2, c));
    player.playPCM({});
    EXPECT_FALSE(player.isStart());
    EXPECT_EQ(counter.starts, 0);
    // Nothing reaches the output before it starts.
    EXPECT_TRUE(state->enqueued.isEmpty());
    player.playPCM(QByteArray(2, 'f'));
    EXPECT_TRUE(player.isStart());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(counter.starts, 1);
    // The held chunks are enqueued in arrival order, ahead of the sixth chunk.
    EXPECT_EQ(state->enqueued, QByteArray("aabbccddeeff"));
    player.playPCM(QByteArray(2, 'g'));
    EXPECT_EQ(state->enqueued.right(2), QByteArray("gg"));
    state->played = 22050;
    // 22050 played counts as one second, the same figure as the byte rate in the header.
    EXPECT_DOUBLE_EQ(player.currentTime(), 1.0);
    player.close();
    EXPECT_TRUE(state->stopped);
    EXPECT_FALSE(player.hasOutput());
    player.playPCM(QByteArray(2, 'h'));
    // After close the player has no output, so a later chunk is not queued.
    EXPECT_FALSE(state->enqueued.endsWith("hh"));
}

TEST(ZTAudioPlayerTest, AFailedStartKeepsTheChunksAndTriesAgain)
{
    auto state = std::make_shared<ZTTestAudioState>();
    // Starting the output fails until the flag is set to true below.
    state->startSucceeds = false;
    ZTTestAudioOutput::Install install(state);
    ZTAudioPlayer player;
    for (int i = 0; i < 6; ++i)
        player.playPCM(QByteArray(2, char('a' + i)));
    EXPECT_FALSE(player.isStart());
    // All six chunks stay held after the failed start; none are lost.
    EXPECT_EQ(player.heldChunkCount(), 6);
    state->startSucceeds = true;
    player.playPCM(QByteArray(2, 'g'));
    EXPECT_TRUE(player.isStart());
    EXPECT_EQ(state->enqueued, QByteArray("aabbccddeeffgg"));
    // There was one failed start and one successful one: the seventh chunk retried the start, and
    // the queue holds a to g in order.
    EXPECT_EQ(state->startCalls, 2);
}

} // namespace

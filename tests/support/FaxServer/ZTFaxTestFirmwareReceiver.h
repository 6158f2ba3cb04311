#pragma once

// ZTFaxTestFirmwareReceiver: the firmware side of a ZTFaxTestServer. Takes
// UPDATE_OS and UPDATE_SW (FILELEN announced, "R" for every block, RECV_OK
// when the part is complete), undoes the block scrambling so tests can
// compare the parts with the image, and answers RESET_SYSTEM.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class ZTFaxTestServer;

class ZTFaxTestFirmwareReceiver
{
public:
    explicit ZTFaxTestFirmwareReceiver(ZTFaxTestServer &server);

    // Four bytes reversed and complemented; its own inverse.
    static QByteArray unscrambled(const QByteArray &block);

    QByteArray osPart() const { return m_os; }
    QByteArray swPart() const { return m_sw; }
    QStringList announcements() const { return m_announcements; }
    int blockCount() const { return m_blocks; }
    int resetCount() const { return m_resets; }

    // The block with this index (0 first, both parts counted) is answered with the text.
    void answerBlock(int blockIndex, const QString &answer)
    {
        m_answerIndex = blockIndex;
        m_answer = answer;
    }
    // The connection is dropped instead of answering this block.
    void dropAtBlock(int blockIndex) { m_dropIndex = blockIndex; }
    void setResetAnswer(const QString &answer) { m_resetAnswer = answer; }
    // The answer to this block waits until release(): the upload stays in
    // flight as long as a test needs. -1 holds nothing.
    void holdAtBlock(int blockIndex) { m_holdIndex = blockIndex; }
    bool isHolding() const { return bool(m_held); }
    void release();

private:
    QByteArray m_os;
    QByteArray m_sw;
    QStringList m_announcements;
    int m_blocks = 0;
    int m_resets = 0;
    int m_answerIndex = -1;
    QString m_answer;
    int m_dropIndex = -1;
    int m_holdIndex = -1;
    std::function<void()> m_held;
    QString m_resetAnswer = QStringLiteral("<FEEDBACK>OK</FEEDBACK>");
};

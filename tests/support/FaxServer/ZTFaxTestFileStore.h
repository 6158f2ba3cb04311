#pragma once

// ZTFaxTestFileStore: the server's files on a ZTFaxTestServer. Answers
// DOWN_FILE (FEEDBACK OK with FILE_LEN, then one block of at most BUFSIZE
// bytes per "R" continuation; a missing file has FILE_LEN 0) and UP_FILE
// (FILELEN announced, then UPLOAD START, then raw blocks each answered with
// "R" U+0000), keeping what was uploaded and the size of every block.
//
//   ZTFaxTestFileStore files(server);
//   files.setFile("$STG_DIR$log\\2024-03-01.log", bytes);
//   files.refuse("$STG_DIR$SvrAdvParam.cfg", "No such file");

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ZTFaxTestServer;

class ZTFaxTestFileStore
{
public:
    explicit ZTFaxTestFileStore(ZTFaxTestServer &server);

    void setFile(const QString &path, const QByteArray &data) { m_files.insert(path, data); }
    QByteArray file(const QString &path) const { return m_files.value(path); }
    // DOWN_FILE and UP_FILE of the path are answered with FEEDBACK ERROR and the text.
    void refuse(const QString &path, const QString &error) { m_refused.insert(path, error); }
    // The path is answered again.
    void accept(const QString &path) { m_refused.remove(path); }
    // After that many upload blocks the next one is answered with this text instead of "R".
    void answerUploadBlock(int blockIndex, const QString &answer)
    {
        m_uploadAnswerIndex = blockIndex;
        m_uploadAnswer = answer;
    }

    // Paths asked for by DOWN_FILE, in order.
    QStringList downloadedPaths() const { return m_downloadedPaths; }
    QList<int> uploadBlockSizes() const { return m_uploadBlockSizes; }

private:
    QHash<QString, QByteArray> m_files;
    QHash<QString, QString> m_refused;
    QStringList m_downloadedPaths;
    QList<int> m_uploadBlockSizes;
    int m_uploadAnswerIndex = -1;
    QString m_uploadAnswer;
};

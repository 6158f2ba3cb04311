/*
 * Installs the DOWN_FILE and UP_FILE handlers over files kept in memory by path. A download
 * answers a header, then installs a stream handler that serves one block per continuation. An
 * upload takes two requests on one connection. The first names FILE and FILELEN, which are kept in
 * the connection's state; the second, UPLOAD START, switches to raw data that is gathered into
 * blocks and acknowledged one by one.
 */
#include "support/FaxServer/ZTFaxTestFileStore.h"

#include "support/FaxServer/ZTFaxTestServer.h"

namespace {

QString refusal(const QString &error)
{
    return QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>%1</ERROR>").arg(error);
}

QByteArray blockRequest()
{
    // The explicit length is needed because the literal holds zero bytes: it is "R" followed by
    // three zeros.
    return QByteArray("R\0\0\0", 4);
}

} // namespace

ZTFaxTestFileStore::ZTFaxTestFileStore(ZTFaxTestServer &server)
{
    server.setHandler(QStringLiteral("DOWN_FILE"), [this](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request) {
        const QString path = request.value(QStringLiteral("FILE"));
        // The path is recorded even when the request is then refused.
        m_downloadedPaths.append(path);
        if (m_refused.contains(path)) {
            connection.reply(refusal(m_refused.value(path)));
            return;
        }
        const QByteArray data = m_files.value(path);
        // A missing or zero BUFSIZE becomes 1, so every continuation moves the read position
        // forward.
        const int blockSize = std::max(1, request.value(QStringLiteral("BUFSIZE")).toInt());
        connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK><FILE_LEN>%1</FILE_LEN>").arg(data.size()));
        // An empty or unknown file gets only the header with FILE_LEN 0 and no stream handler.
        if (data.isEmpty())
            return;
        // The counter is shared because the copied handler is not mutable. With 2500 bytes and a
        // BUFSIZE of 1024, the blocks are 1024, 1024 and 452.
        auto sent = std::make_shared<qsizetype>(0);
        connection.setStreamHandler([data, blockSize, sent](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &r) {
            if (!r.isContinuation())
                return;
            const QByteArray block = data.mid(*sent, blockSize);
            *sent += block.size();
            // The handler is cleared before the last block, so the next request reaches the normal
            // handlers.
            if (*sent >= data.size())
                c.clearStreamHandler();
            c.replyData(block);
        });
    });

    server.setHandler(QStringLiteral("UP_FILE"), [this](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request) {
        const QString path = request.value(QStringLiteral("FILE"));
        // Only the announcing request carries FILE, which is how the two upload requests are told
        // apart.
        if (!path.isNull()) {
            if (m_refused.contains(path)) {
                connection.reply(refusal(m_refused.value(path)));
                return;
            }
            connection.state().insert(QStringLiteral("uploadPath"), path);
            connection.state().insert(QStringLiteral("uploadLength"), request.value(QStringLiteral("FILELEN")).toLongLong());
            // The stored file is emptied at the announcement, so a new upload replaces the old
            // content.
            m_files.insert(path, QByteArray());
            connection.reply(QStringLiteral("<FEEDBACK>OK</FEEDBACK>"));
            return;
        }
        // A request that has neither FILE nor UPLOAD START gets no answer.
        if (request.value(QStringLiteral("UPLOAD")) != QLatin1String("START"))
            return;
        connection.replyData(blockRequest());
        auto pending = std::make_shared<QByteArray>();
        connection.setStreamHandler([this, pending](ZTFaxTestServerConnection &c, const ZTFaxTestServerRequest &r) {
            const QString uploadPath = c.state().value(QStringLiteral("uploadPath")).toString();
            const qint64 total = c.state().value(QStringLiteral("uploadLength")).toLongLong();
            QByteArray &stored = m_files[uploadPath];
            pending->append(r.data);
            // Blocks are 1200 bytes except the last, which holds the remainder. Data may arrive in
            // pieces, so pending collects it until a whole block is there. With a FILELEN of 3000,
            // the blocks are 1200, 1200 and 600.
            const qint64 expected = std::min<qint64>(1200, total - stored.size());
            if (pending->size() < expected)
                return;
            stored.append(*pending);
            m_uploadBlockSizes.append(int(pending->size()));
            pending->clear();
            // An answer index of -1 never matches. A match replaces the "R" with the set text and
            // ends the stream.
            if (m_uploadBlockSizes.size() - 1 == m_uploadAnswerIndex) {
                c.clearStreamHandler();
                c.reply(m_uploadAnswer);
                return;
            }
            c.replyData(blockRequest());
        });
    });
}

/*
 * UPDATE_OS and UPDATE_SW share one handler factory and differ only in the buffer they fill. Each
 * announcement clears that buffer, records the action with its FILELEN, installs a stream handler
 * that gathers 1200-byte blocks, and asks for the first block. m_blocks counts across both parts,
 * so the indices given to answer, drop and hold count globally. RESET_SYSTEM is counted and
 * answered with the set text.
 */
#include "support/FaxServer/ZTFaxTestFirmwareReceiver.h"

#include "support/FaxServer/ZTFaxTestServer.h"

#include <QPointer>

#include <memory>
#include <utility>

QByteArray ZTFaxTestFirmwareReceiver::unscrambled(const QByteArray &block)
{
    QByteArray plain = block;
    // Each whole 4-byte group is reversed and complemented: 01 02 03 04 becomes FB FC FD FE.
    // Trailing bytes that do not fill a group are copied unchanged.
    for (qsizetype i = 0; i + 4 <= block.size(); i += 4) {
        for (int k = 0; k < 4; ++k)
            plain[i + k] = char(~quint8(block.at(i + 3 - k)));
    }
    return plain;
}

ZTFaxTestFirmwareReceiver::ZTFaxTestFirmwareReceiver(ZTFaxTestServer &server)
{
    const auto part = [this](bool isOS) {
        return [this, isOS](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request) {
            const qint64 total = request.value(QStringLiteral("FILELEN")).toLongLong();
            m_announcements.append(QStringLiteral("%1 %2").arg(request.action).arg(total));
            // The reference points at a member, so the stream handler stays valid as long as the
            // receiver lives.
            QByteArray &target = isOS ? m_os : m_sw;
            target.clear();
            auto pending = std::make_shared<QByteArray>();
            auto received = std::make_shared<qint64>(0);
            connection.setStreamHandler([this, &target, total, pending, received](ZTFaxTestServerConnection &c,
                                                                                  const ZTFaxTestServerRequest &r) {
                pending->append(r.data);
                // With a FILELEN of 2500, the blocks are 1200, 1200 and 100.
                const qint64 expected = std::min<qint64>(1200, total - *received);
                if (pending->size() < expected)
                    return;
                // A dropped block still takes an index, and its data is never stored.
                const int index = m_blocks++;
                if (index == m_dropIndex) {
                    c.close();
                    return;
                }
                target.append(unscrambled(*pending));
                *received += pending->size();
                pending->clear();
                std::function<void(ZTFaxTestServerConnection &)> answer;
                // The answer index is checked before completion, so a set answer replaces RECV_OK
                // even on the last block.
                if (index == m_answerIndex) {
                    c.clearStreamHandler();
                    answer = [text = m_answer](ZTFaxTestServerConnection &to) { to.reply(text); };
                } else if (*received >= total) {
                    c.clearStreamHandler();
                    answer = [](ZTFaxTestServerConnection &to) { to.reply(QStringLiteral("<FEEDBACK>RECV_OK</FEEDBACK>")); };
                } else {
                    answer = [](ZTFaxTestServerConnection &to) { to.replyData(QByteArray("R\0\0\0", 4)); };
                }
                if (index == m_holdIndex) {
                    // The QPointer makes a later release do nothing if the connection is gone by
                    // then.
                    QPointer<ZTFaxTestServerConnection> held(&c);
                    m_held = [held, answer] {
                        if (held)
                            answer(*held);
                    };
                    return;
                }
                answer(c);
            });
            // This first "R" asks the client for block 0.
            connection.replyData(QByteArray("R\0\0\0", 4));
        };
    };
    server.setHandler(QStringLiteral("UPDATE_OS"), part(true));
    server.setHandler(QStringLiteral("UPDATE_SW"), part(false));
    server.setHandler(QStringLiteral("RESET_SYSTEM"), [this](ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &) {
        ++m_resets;
        connection.reply(m_resetAnswer);
    });
}

void ZTFaxTestFirmwareReceiver::release()
{
    // The hold index is reset so that later blocks are not held again. The exchange empties m_held
    // before the call, so isHolding is already false while the answer is sent.
    m_holdIndex = -1;
    if (auto held = std::exchange(m_held, {}))
        held();
}

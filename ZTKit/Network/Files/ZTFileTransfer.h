#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Pieces shared by the block transfers of the command port: the block size,
// the "return" message that asks for the next block, and the checked reading
// of an announced file length.
namespace ZTFileTransfer {

constexpr int kBlockSize = 1200;
// No server file this client moves comes near this; a larger FILE_LEN is refused.
constexpr qint64 kMaxFileLength = qint64(256) * 1024 * 1024;

// "R" and U+0000 in UTF-16LE: 52 00 00 00.
const QByteArray &returnMessage();
// A lone U+0000, the other way a server asks for the next upload block.
const QByteArray &zeroMessage();
// True for "R", "R" U+0000 or a lone U+0000 as received.
bool isBlockRequest(const QByteArray &data);

// FILE_LEN of a DOWN_FILE answer with FEEDBACK "OK": nothing when refused
// or unreadable, the length (0 for no file) otherwise; lengths above the cap
// count as unreadable.
std::optional<qint64> acceptedFileLength(const QString &answer);

// The server's ERROR text, or the whole answer without its zero units.
QString errorText(const QString &answer);

} // namespace ZTFileTransfer

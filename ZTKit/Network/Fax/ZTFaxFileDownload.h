#pragma once

#include "Model/Fax/ZTFaxModel.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The DOWN_FILE exchange shared by the inbox synchronisation and the file
// download: the request, the announced length and the collecting of the
// 1200-byte blocks in the fax's dataBuffer, which the client asks for one by
// one with the "R" continuation.
namespace ZTFaxFileDownload {

constexpr long kFileLengthTag = 3000;
constexpr long kFileDataTag = 3001;

QString downFileCommand(const QString &serverPath);

// FILE_LEN of an accepted answer, when it announces a file (1 byte up to the cap).
std::optional<qint64> announcedLength(const QByteArray &reply);

// Starts collecting: fileLength := length, an empty dataBuffer.
void begin(ZTFaxModel &fax, qint64 length);

enum class BlockResult { NeedMore, Complete, TooLong };
// Appends the block, marks the fax downloading and compares with fileLength.
BlockResult appendBlock(ZTFaxModel &fax, const QByteArray &block);

} // namespace ZTFaxFileDownload

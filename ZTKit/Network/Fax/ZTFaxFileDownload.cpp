/*
 * Keeps the DOWN_FILE state on the ZTFaxModel itself: begin sets the expected length and an empty
 * buffer, and appendBlock grows the buffer and compares it with that length.
 */
#include "Network/Fax/ZTFaxFileDownload.h"

#include "Expand/Data/ZTData.h"
#include "Network/Files/ZTFileTransfer.h"

namespace ZTFaxFileDownload {

QString downFileCommand(const QString &serverPath)
{
    // BUFSIZE carries the block size the client reads in.
    return QStringLiteral("<ACTION>DOWN_FILE</ACTION><FILE>%1</FILE><BUFSIZE>%2</BUFSIZE>").arg(serverPath).arg(ZTFileTransfer::kBlockSize);
}

std::optional<qint64> announcedLength(const QByteArray &reply)
{
    const std::optional<qint64> length = ZTFileTransfer::acceptedFileLength(ZTData::utf16LittleEndianString(reply));
    // A length of zero or less is treated the same as no length.
    if (!length || *length <= 0)
        return std::nullopt;
    return length;
}

void begin(ZTFaxModel &fax, qint64 length)
{
    fax.setFileLength(length);
    // An empty but non-null array, so the buffer exists before the first block arrives.
    fax.setDataBuffer(QByteArray(""));
}

BlockResult appendBlock(ZTFaxModel &fax, const QByteArray &block)
{
    fax.dataBuffer().append(block);
    if (fax.fileStatus() != ZTFaxModel::FileStatusDownloading)
        fax.setFileStatus(ZTFaxModel::FileStatusDownloading);
    const qint64 received = fax.dataBuffer().size();
    if (received < fax.fileLength())
        return BlockResult::NeedMore;
    // Example: with a fileLength of 3000, 2400 bytes give NeedMore, 3000 give Complete and 3100
    // give TooLong.
    return received == fax.fileLength() ? BlockResult::Complete : BlockResult::TooLong;
}

} // namespace ZTFaxFileDownload

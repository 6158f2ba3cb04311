/*
 * Writes the helper's answers frame by frame through write(). write() records the first failure in
 * m_failed, so every later call returns false without writing.
 */
#include "Imaging/Conversion/ZTRenderedPageWriter.h"

#include "Imaging/Conversion/ZTRenderedPageFormat.h"
#include "Imaging/ZTPackedGray.h"

#include <QIODevice>
#include <QtEndian>

bool ZTRenderedPageWriter::write(const char *data, qint64 size)
{
    // A device may write fewer bytes than asked, so the loop goes on from where the last write
    // stopped. A result of 0 or less stops it for good.
    while (!m_failed && size > 0) {
        const qint64 written = m_device.write(data, size);
        if (written <= 0) {
            m_failed = true;
            break;
        }
        data += written;
        size -= written;
    }
    return !m_failed;
}

bool ZTRenderedPageWriter::writeNumber(std::uint32_t value)
{
    const std::uint32_t little = qToLittleEndian(value);
    return write(reinterpret_cast<const char *>(&little), sizeof little);
}

bool ZTRenderedPageWriter::writeHeader()
{
    return write(ZTRenderedPageFormat::kHeader, sizeof ZTRenderedPageFormat::kHeader);
}

bool ZTRenderedPageWriter::writePage(int index, const ZTGrayBuffer &gray)
{
    const std::shared_ptr<const ZTPackedGray> packed = ZTPackedGray::pack(gray);
    // A buffer that packs to nothing is sent with width, height and count 0. The reader accepts
    // those only for a page without a picture.
    const int width = packed ? packed->width() : 0;
    const int height = packed ? packed->height() : 0;
    const QByteArray empty;
    const QByteArray &bytes = packed ? packed->data() : empty;
    // The && chain stops at the first failed write, so nothing more of a broken frame is sent.
    return write(ZTRenderedPageFormat::kPageTag, sizeof ZTRenderedPageFormat::kPageTag)
        && writeNumber(std::uint32_t(index)) && writeNumber(std::uint32_t(width))
        && writeNumber(std::uint32_t(height)) && writeNumber(std::uint32_t(bytes.size()))
        && write(bytes.constData(), bytes.size());
}

bool ZTRenderedPageWriter::writeEnd(int pageCount)
{
    return write(ZTRenderedPageFormat::kEndTag, sizeof ZTRenderedPageFormat::kEndTag)
        && writeNumber(std::uint32_t(pageCount));
}

bool ZTRenderedPageWriter::writeFailure(int reason)
{
    return write(ZTRenderedPageFormat::kFailTag, sizeof ZTRenderedPageFormat::kFailTag)
        && writeNumber(std::uint32_t(reason));
}

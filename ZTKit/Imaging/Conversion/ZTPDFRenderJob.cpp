/*
 * Encodes and decodes the job frame sent on a helper's input. The frame is a tag and five 32-bit
 * numbers (first, stride, page count, path size, password size), written and read through
 * ZTRenderedPageFormat, followed by the UTF-8 path and password. frame refuses a job that breaks
 * the limits by returning an empty array. read checks the same limits and tells a clean end of
 * input from a short or malformed frame.
 */
#include "Imaging/Conversion/ZTPDFRenderJob.h"

#include "Imaging/Conversion/ZTRenderedPageFormat.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace {

using ZTRenderedPageFormat::appendNumber;
using ZTRenderedPageFormat::numberAt;

// Exactly `size` bytes from a blocking device (a read waits for data and
// comes back empty only at the input's end); shorter at the end.
QByteArray readExactly(QIODevice &device, qsizetype size)
{
    QByteArray bytes;
    // read only asks for the fixed head or for sizes already checked against kMostTextBytes, so
    // this reservation is bounded.
    bytes.reserve(size);
    while (bytes.size() < size) {
        const QByteArray part = device.read(size - bytes.size());
        if (part.isEmpty())
            break;
        bytes.append(part);
    }
    return bytes;
}

} // namespace

QByteArray ZTPDFRenderJob::frame() const
{
    const QByteArray pathBytes = path.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    // An empty result refuses the job; every frame produced has a non-empty path and first below
    // the page count.
    if (first < 0 || stride < 1 || pageCount < 1 || first >= pageCount || pathBytes.isEmpty()
        || pathBytes.size() > kMostTextBytes || passwordBytes.size() > kMostTextBytes)
        return QByteArray();
    QByteArray bytes(ZTRenderedPageFormat::kJobTag, sizeof ZTRenderedPageFormat::kJobTag);
    appendNumber(bytes, std::uint32_t(first));
    appendNumber(bytes, std::uint32_t(stride));
    appendNumber(bytes, std::uint32_t(pageCount));
    appendNumber(bytes, std::uint32_t(pathBytes.size()));
    appendNumber(bytes, std::uint32_t(passwordBytes.size()));
    return bytes + pathBytes + passwordBytes;
}

ZTPDFRenderJob::ReadResult ZTPDFRenderJob::read(QIODevice &device, ZTPDFRenderJob &job)
{
    using namespace ZTRenderedPageFormat;
    const QByteArray head = readExactly(device, kJobFrameSize);
    // Input that ended between frames is a normal end; input that ended inside a frame is Faulty.
    if (head.isEmpty())
        return ReadResult::EndOfInput;
    if (head.size() < kJobFrameSize || std::memcmp(head.constData(), kJobTag, sizeof kJobTag) != 0)
        return ReadResult::Faulty;
    const std::uint32_t first = numberAt(head, 4);
    const std::uint32_t stride = numberAt(head, 8);
    const std::uint32_t pageCount = numberAt(head, 12);
    const std::uint32_t pathSize = numberAt(head, 16);
    const std::uint32_t passwordSize = numberAt(head, 20);
    // The INT32_MAX bounds make the int casts below exact; first is below pageCount, so it fits as
    // well.
    if (stride < 1 || pageCount < 1 || first >= pageCount || pageCount > std::uint32_t(INT32_MAX)
        || stride > std::uint32_t(INT32_MAX) || pathSize < 1 || pathSize > std::uint32_t(kMostTextBytes)
        || passwordSize > std::uint32_t(kMostTextBytes))
        return ReadResult::Faulty;
    // The sizes are added as qsizetype, so their sum cannot wrap in 32 bits.
    const QByteArray texts = readExactly(device, qsizetype(pathSize) + qsizetype(passwordSize));
    if (texts.size() != qsizetype(pathSize) + qsizetype(passwordSize))
        return ReadResult::Faulty;
    job.first = int(first);
    job.stride = int(stride);
    job.pageCount = int(pageCount);
    // The path is the first pathSize bytes and the password is the rest; sizes count bytes, not
    // characters.
    job.path = QString::fromUtf8(texts.left(pathSize));
    job.password = QString::fromUtf8(texts.mid(pathSize));
    return ReadResult::Job;
}

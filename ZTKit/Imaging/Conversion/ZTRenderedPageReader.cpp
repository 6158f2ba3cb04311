/*
 * Parses a helper's answer as it arrives. feed() first moves the picture bytes the current page
 * still lacks straight into that page's array. It keeps the rest in m_buffer, and parse() then
 * takes whole frames from there. parse() checks the header or a failure frame once, then page
 * frames against the expected order and canvas sizes, then the end frame. finishPage() turns each
 * complete picture into a Page for takePages(). Every fault goes through fail(), after which
 * feed() only answers false.
 */
#include "Imaging/Conversion/ZTRenderedPageReader.h"

#include "Imaging/Conversion/ZTRenderedPageFormat.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using ZTRenderedPageFormat::numberAt;

bool startsWith(const QByteArray &bytes, const char *tag, qsizetype size)
{
    return bytes.size() >= size && std::memcmp(bytes.constData(), tag, std::size_t(size)) == 0;
}

} // namespace

ZTRenderedPageReader::ZTRenderedPageReader(QList<int> indexes, QList<QSize> sizes)
    : m_indexes(std::move(indexes))
    , m_sizes(std::move(sizes))
{
}

bool ZTRenderedPageReader::fail(const QString &error)
{
    // Only the first fault's message is kept. The buffers are dropped so that a broken stream
    // holds no memory.
    if (m_error.isEmpty())
        m_error = error;
    m_buffer.clear();
    m_picture.clear();
    m_pictureMissing = 0;
    return false;
}

bool ZTRenderedPageReader::feed(const QByteArray &bytes)
{
    if (!m_error.isEmpty())
        return false;
    if (bytes.isEmpty())
        return true;
    if (m_ended)
        return fail(QStringLiteral("bytes after the end"));
    const qsizetype taken = takePictureBytes(bytes.constData(), bytes.size());
    // The chunk held only picture bytes and the page still lacks some, so nothing is left to
    // parse.
    if (m_pictureMissing > 0)
        return true;
    if (taken > 0 && !finishPage())
        return false;
    if (taken == bytes.size())
        return parse();
    if (m_buffer.isEmpty() && taken == 0)
        m_buffer = bytes; // shared, not copied
    else
        m_buffer.append(bytes.constData() + taken, bytes.size() - taken);
    return parse();
}

qsizetype ZTRenderedPageReader::takePictureBytes(const char *bytes, qsizetype size)
{
    const qsizetype taken = std::min(size, m_pictureMissing);
    if (taken <= 0)
        return 0;
    m_picture.append(bytes, taken);
    m_pictureMissing -= taken;
    return taken;
}

bool ZTRenderedPageReader::finishPage()
{
    if (!m_pageSize.isEmpty()) {
        // m_pageSize is empty for a page without a picture, and such a page keeps a null packed
        // pointer. A null result from fromData is reported as a page of the wrong size.
        m_page.packed = ZTPackedGray::fromData(m_pageSize.width(), m_pageSize.height(), std::exchange(m_picture, {}));
        if (!m_page.packed)
            return fail(QStringLiteral("a page of the wrong size"));
    }
    m_pages.append(std::exchange(m_page, {}));
    ++m_next;
    return true;
}

QList<ZTRenderedPageReader::Page> ZTRenderedPageReader::takePages()
{
    return std::exchange(m_pages, {});
}

bool ZTRenderedPageReader::parse()
{
    using namespace ZTRenderedPageFormat;
    if (!m_headerRead) {
        // Before the header, a failure frame may come instead. It must be exactly 8 bytes, since
        // nothing follows an answer.
        if (startsWith(m_buffer, kFailTag, 4)) {
            if (m_buffer.size() < kFailFrameSize)
                return true;
            if (m_buffer.size() > kFailFrameSize)
                return fail(QStringLiteral("bytes after the end"));
            // The reason is recorded, yet the reading still fails, so isComplete() stays false.
            m_refusal = int(numberAt(m_buffer, 4));
            return fail(QStringLiteral("the helper could not render the document (reason %1)").arg(m_refusal));
        }
        const qsizetype size = qsizetype(sizeof kHeader);
        // With fewer than 8 bytes, the bytes so far must match the start of the header. A stream
        // starting "MRX" therefore fails at once rather than waiting for more.
        if (m_buffer.size() < size)
            return std::memcmp(m_buffer.constData(), kHeader, std::size_t(m_buffer.size())) == 0
                || fail(QStringLiteral("not a page stream"));
        if (!startsWith(m_buffer, kHeader, size))
            return fail(QStringLiteral("not a page stream"));
        m_buffer.remove(0, size);
        m_headerRead = true;
    }
    while (m_buffer.size() >= 4) {
        if (m_ended)
            return fail(QStringLiteral("bytes after the end"));
        if (startsWith(m_buffer, kEndTag, 4)) {
            if (m_buffer.size() < kEndFrameSize)
                return true;
            // For example, with indexes {3, 5, 7} the end is accepted only after three pages have
            // been read and only with the count 3.
            if (m_next != m_indexes.size() || numberAt(m_buffer, 4) != std::uint32_t(m_indexes.size()))
                return fail(QStringLiteral("the end before the last page"));
            m_buffer.remove(0, kEndFrameSize);
            m_ended = true;
            continue;
        }
        if (!startsWith(m_buffer, kPageTag, 4))
            return fail(QStringLiteral("an unknown frame"));
        if (m_buffer.size() < kPageFrameSize)
            return true;
        const std::uint32_t index = numberAt(m_buffer, 4);
        const std::uint32_t width = numberAt(m_buffer, 8);
        const std::uint32_t height = numberAt(m_buffer, 12);
        const std::uint32_t count = numberAt(m_buffer, 16);
        if (m_next >= m_indexes.size() || index != std::uint32_t(m_indexes[m_next]))
            return fail(QStringLiteral("a page not asked for"));
        // An index outside `sizes` gives QSize(), which is empty, so that page must carry no
        // picture.
        const QSize wanted = m_sizes.value(qsizetype(index));
        if (wanted.isEmpty()) {
            if (width != 0 || height != 0 || count != 0)
                return fail(QStringLiteral("a picture for a page without one"));
        } else if (width != std::uint32_t(wanted.width()) || height != std::uint32_t(wanted.height())
                   || count == 0 || qint64(count) > ZTPackedGray::maxPackedSize(wanted.width(), wanted.height())) {
            return fail(QStringLiteral("a page of the wrong size"));
        }
        // The frame is sound: its picture is read into an array of the
        // size the helper gave, checked above against the page's canvas.
        m_page.index = int(index);
        m_pageSize = wanted;
        m_picture.clear();
        m_picture.reserve(qsizetype(count));
        m_pictureMissing = qsizetype(count);
        // Picture bytes already in the buffer go to the array at once. A page with count 0 takes
        // none and is finished right below.
        const qsizetype taken =
            takePictureBytes(m_buffer.constData() + kPageFrameSize, m_buffer.size() - kPageFrameSize);
        m_buffer.remove(0, kPageFrameSize + taken);
        if (m_pictureMissing > 0)
            return true;
        if (!finishPage())
            return false;
    }
    // Fewer than 4 bytes after the end never enter the loop, so they are refused here.
    if (m_ended && !m_buffer.isEmpty())
        return fail(QStringLiteral("bytes after the end"));
    return true;
}

#include "Imaging/Conversion/ZTRenderedPageReader.h"

#include "Imaging/Conversion/ZTRenderedPageFormat.h"

#include <QtEndian>
#include <cstring>
#include <utility>

namespace {

std::uint32_t numberAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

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
    if (m_error.isEmpty())
        m_error = error;
    m_buffer.clear();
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
    m_buffer.append(bytes);
    return parse();
}

QList<ZTRenderedPageReader::Page> ZTRenderedPageReader::takePages()
{
    return std::exchange(m_pages, {});
}

bool ZTRenderedPageReader::parse()
{
    using namespace ZTRenderedPageFormat;
    if (!m_headerRead) {
        if (startsWith(m_buffer, kFailTag, 4)) {
            if (m_buffer.size() < kFailFrameSize)
                return true;
            if (m_buffer.size() > kFailFrameSize)
                return fail(QStringLiteral("bytes after the end"));
            m_refusal = int(numberAt(m_buffer, 4));
            return fail(QStringLiteral("the helper could not render the document (reason %1)").arg(m_refusal));
        }
        const qsizetype size = qsizetype(sizeof kHeader);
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
        const QSize wanted = m_sizes.value(qsizetype(index));
        if (wanted.isEmpty()) {
            if (width != 0 || height != 0 || count != 0)
                return fail(QStringLiteral("a picture for a page without one"));
        } else if (width != std::uint32_t(wanted.width()) || height != std::uint32_t(wanted.height())
                   || count == 0 || qint64(count) > ZTPackedGray::maxPackedSize(wanted.width(), wanted.height())) {
            return fail(QStringLiteral("a page of the wrong size"));
        }
        if (m_buffer.size() - kPageFrameSize < qsizetype(count))
            return true;
        Page page;
        page.index = int(index);
        if (!wanted.isEmpty()) {
            page.packed = ZTPackedGray::fromData(wanted.width(), wanted.height(),
                                                 m_buffer.mid(kPageFrameSize, qsizetype(count)));
            if (!page.packed)
                return fail(QStringLiteral("a page of the wrong size"));
        }
        m_buffer.remove(0, kPageFrameSize + qsizetype(count));
        m_pages.append(std::move(page));
        ++m_next;
    }
    if (m_ended && !m_buffer.isEmpty())
        return fail(QStringLiteral("bytes after the end"));
    return true;
}

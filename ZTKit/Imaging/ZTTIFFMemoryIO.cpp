/*
 * Adapts an in-memory byte array to libtiff's client I/O callbacks. open hands libtiff the object
 * itself as the client handle, and the free functions below cast that handle back and forward each
 * read, write, seek, close and size call to the object. Reads and writes share one position. A
 * write appends at the end of the data or overwrites in place, growing the data as needed. A seek
 * on a writable object zero-fills any gap, so the position never passes the end of writable data.
 */
#include "Imaging/ZTTIFFMemoryIO.h"

#include <algorithm>
#include <cstring>

namespace {

// libtiff passes back the pointer given to TIFFClientOpenExt in open, so this cast recovers the
// object.
ZTTIFFMemoryIO *ioOf(thandle_t handle)
{
    return static_cast<ZTTIFFMemoryIO *>(handle);
}

tmsize_t readProc(thandle_t handle, void *buffer, tmsize_t size)
{
    return ioOf(handle)->read(buffer, size);
}

tmsize_t writeProc(thandle_t handle, void *buffer, tmsize_t size)
{
    return ioOf(handle)->write(buffer, size);
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    return ioOf(handle)->seek(offset, whence);
}

int closeProc(thandle_t handle)
{
    return ioOf(handle)->close();
}

toff_t sizeProc(thandle_t handle)
{
    return ioOf(handle)->size();
}

} // namespace

ZTTIFFMemoryIO::ZTTIFFMemoryIO(QByteArray data, bool writable)
    : m_data(std::move(data))
    , m_writable(writable)
{
}

tmsize_t ZTTIFFMemoryIO::read(void *buffer, tmsize_t size)
{
    const quint64 length = quint64(m_data.size());
    if (size <= 0 || m_offset >= length)
        return 0;
    // Example: with 100 bytes and the position at 90, a request for 32 copies 10 bytes and moves
    // the position to 100; the next read answers 0.
    const quint64 count = std::min<quint64>(quint64(size), length - m_offset);
    std::memcpy(buffer, m_data.constData() + m_offset, count);
    m_offset += count;
    return tmsize_t(count);
}

tmsize_t ZTTIFFMemoryIO::write(const void *buffer, tmsize_t size)
{
    if (size <= 0 || !m_writable)
        return 0;
    const quint64 end = m_offset + quint64(size);
    // The second test catches a sum that wrapped past the top of quint64. An end of exactly
    // kMaxSize is still allowed.
    if (end > quint64(kMaxSize) || end < m_offset)
        return 0;
    if (m_offset == quint64(m_data.size())) {
        m_data.append(static_cast<const char *>(buffer), qsizetype(size));
    } else {
        // On a writable object the position never exceeds the size, so the resized tail lies
        // inside [offset, end) and the memcpy overwrites all of it.
        if (quint64(m_data.size()) < end)
            m_data.resize(qsizetype(end));
        std::memcpy(m_data.data() + m_offset, buffer, size_t(size));
    }
    m_offset = end;
    return size;
}

toff_t ZTTIFFMemoryIO::seek(toff_t offset, int whence)
{
    // Offsets are unsigned; a negative relative move arrives two's-complement
    // and wraps back into range.
    quint64 position = m_offset;
    switch (whence) {
    case SEEK_SET: position = offset; break;
    case SEEK_CUR: position = m_offset + offset; break;
    case SEEK_END: position = quint64(m_data.size()) + offset; break;
    default: break;
    }
    // A read-only object may be positioned past its end; reads there answer 0.
    if (m_writable && position > quint64(m_data.size())) {
        if (position > quint64(kMaxSize))
            return toff_t(-1);
        m_data.resize(qsizetype(position), '\0');
    }
    m_offset = position;
    return m_offset;
}

// Only the position is reset. The bytes stay, so data() still holds what libtiff wrote after the
// handle is closed.
int ZTTIFFMemoryIO::close()
{
    m_offset = 0;
    return 0;
}

TIFF *ZTTIFFMemoryIO::open(ZTTIFFMemoryIO *io, const char *mode, TIFFOpenOptions *options)
{
    return TIFFClientOpenExt("Merova", mode, io, readProc, writeProc, seekProc, closeProc,
                             sizeProc, nullptr, nullptr, options);
}

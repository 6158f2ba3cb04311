/*
 * Owns one libtiff handle, opened on a file by path or on a memory buffer through a ZTTIFFMemoryIO
 * object kept beside the TIFF. Each open builds fresh open options that cap any single libtiff
 * allocation at kMaxSingleAllocation, freed when the opening function returns. The TIFF is closed
 * by close(), by the destructor and before a move assignment takes over another handle; the memory
 * IO stays after close, so data() can return a written buffer's finished bytes.
 */
#include "Imaging/ZTTIFFHandle.h"

#include "Imaging/ZTTIFFMemoryIO.h"

#include <QFile>

namespace {

// Open options shared by every handle; the default error and warning
// handlers stay in place.
struct OpenOptions
{
    OpenOptions()
        : options(TIFFOpenOptionsAlloc())
    {
        if (options)
            TIFFOpenOptionsSetMaxSingleMemAlloc(options, ZTTIFFHandle::kMaxSingleAllocation);
    }
    ~OpenOptions() { TIFFOpenOptionsFree(options); }
    OpenOptions(const OpenOptions &) = delete;
    OpenOptions &operator=(const OpenOptions &) = delete;

    TIFFOpenOptions *options;
};

} // namespace

ZTTIFFHandle::ZTTIFFHandle(ZTTIFFHandle &&other) noexcept
    : m_tiff(std::exchange(other.m_tiff, nullptr))
    , m_memory(std::move(other.m_memory))
    , m_writable(std::exchange(other.m_writable, false))
{
}

ZTTIFFHandle &ZTTIFFHandle::operator=(ZTTIFFHandle &&other) noexcept
{
    if (this != &other) {
        // The old TIFF is closed while its memory IO still exists; m_memory is replaced only
        // afterwards.
        close();
        m_tiff = std::exchange(other.m_tiff, nullptr);
        m_memory = std::move(other.m_memory);
        m_writable = std::exchange(other.m_writable, false);
    }
    return *this;
}

ZTTIFFHandle::~ZTTIFFHandle()
{
    close();
}

ZTTIFFHandle ZTTIFFHandle::openData(const QByteArray &data)
{
    ZTTIFFHandle handle;
    if (data.isEmpty())
        return handle;
    OpenOptions options;
    handle.m_memory = std::make_unique<ZTTIFFMemoryIO>(data, false);
    handle.m_tiff = ZTTIFFMemoryIO::open(handle.m_memory.get(), "r", options.options);
    if (!handle.m_tiff)
        handle.m_memory.reset();
    return handle;
}

ZTTIFFHandle ZTTIFFHandle::createData()
{
    ZTTIFFHandle handle;
    OpenOptions options;
    handle.m_memory = std::make_unique<ZTTIFFMemoryIO>(QByteArray(), true);
    handle.m_tiff = ZTTIFFMemoryIO::open(handle.m_memory.get(), "w", options.options);
    if (!handle.m_tiff)
        handle.m_memory.reset();
    // Only a handle that opened with "w" reports writable, and the readers refuse such a handle.
    handle.m_writable = handle.m_tiff != nullptr;
    return handle;
}

ZTTIFFHandle ZTTIFFHandle::openFile(const QString &path, bool write)
{
    ZTTIFFHandle handle;
    if (path.isEmpty())
        return handle;
    OpenOptions options;
    handle.m_tiff = TIFFOpenExt(QFile::encodeName(path).constData(), write ? "w" : "r", options.options);
    handle.m_writable = write && handle.m_tiff != nullptr;
    return handle;
}

void ZTTIFFHandle::close()
{
    if (m_tiff) {
        TIFFClose(m_tiff);
        m_tiff = nullptr;
    }
}

// m_memory survives close(), which is what lets the bytes of a closed in-memory file be taken
// here.
QByteArray ZTTIFFHandle::data() const
{
    return m_memory ? m_memory->data() : QByteArray();
}

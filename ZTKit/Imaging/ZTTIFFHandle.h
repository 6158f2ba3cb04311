#pragma once

#include "Imaging/ZTTIFFMemoryIO.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <tiffio.h>

// An open libtiff handle on memory or a file; closed when destroyed. Operations
// that consume a handle take it by value (std::move), those that only look at
// it take a reference.
class ZTTIFFHandle
{
public:
    // libtiff refuses any single allocation above this, whatever a file claims.
    static constexpr tmsize_t kMaxSingleAllocation = tmsize_t(256) * 1024 * 1024;

    ZTTIFFHandle() = default;
    ZTTIFFHandle(ZTTIFFHandle &&other) noexcept;
    ZTTIFFHandle &operator=(ZTTIFFHandle &&other) noexcept;
    ZTTIFFHandle(const ZTTIFFHandle &) = delete;
    ZTTIFFHandle &operator=(const ZTTIFFHandle &) = delete;
    ~ZTTIFFHandle();

    // Reads TIFF data held in memory; null when libtiff cannot open it.
    static ZTTIFFHandle openData(const QByteArray &data);
    // Writes a new TIFF into memory; take it with data() after close().
    static ZTTIFFHandle createData();
    // Opens a file for reading, or creates (truncates) it for writing.
    static ZTTIFFHandle openFile(const QString &path, bool write);

    bool isNull() const { return m_tiff == nullptr; }
    explicit operator bool() const { return m_tiff != nullptr; }
    TIFF *tiff() const { return m_tiff; }
    bool isWritable() const { return m_writable; }

    void close();
    // The bytes of an in-memory handle (complete once closed); null for files.
    QByteArray data() const;

private:
    TIFF *m_tiff = nullptr;
    std::unique_ptr<ZTTIFFMemoryIO> m_memory;
    bool m_writable = false;
};

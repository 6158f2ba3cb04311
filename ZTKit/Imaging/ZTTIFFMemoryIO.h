#pragma once

#include <QByteArray>
#include <tiffio.h>

// TIFF data in memory with a read/write position, handed to libtiff as client
// data so fax files never pass through temporary files. Each open handle has
// its own object (QByteArray copies are cheap and copy on write), so two
// handles never share a position.
class ZTTIFFMemoryIO
{
public:
    // Writing never grows the data beyond this; libtiff sees a failed call.
    static constexpr qsizetype kMaxSize = qsizetype(1) << 31;

    explicit ZTTIFFMemoryIO(QByteArray data = {}, bool writable = false);

    // Copies at most size bytes from the position on; 0 at or past the end.
    tmsize_t read(void *buffer, tmsize_t size);
    // Appends or overwrites at the position; 0 for a read-only object.
    tmsize_t write(const void *buffer, tmsize_t size);
    // whence 0 from the start, 1 from the position, 2 from the end; others
    // leave the position. A writable object is zero-filled up to the position.
    toff_t seek(toff_t offset, int whence);
    toff_t size() const { return toff_t(m_data.size()); }
    int close();

    quint64 offset() const { return m_offset; }
    const QByteArray &data() const { return m_data; }
    bool isWritable() const { return m_writable; }

    // TIFFClientOpen over the object; the object must outlive the handle.
    static TIFF *open(ZTTIFFMemoryIO *io, const char *mode, TIFFOpenOptions *options);

private:
    QByteArray m_data;
    quint64 m_offset = 0;
    bool m_writable = false;
};

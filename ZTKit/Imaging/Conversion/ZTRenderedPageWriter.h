#pragma once

#include "Imaging/ZTGrayBuffer.h"

class QIODevice;

// Writes rendered pages in the render helper's stream (ZTRenderedPageFormat)
// to a device: the helper's standard output. Every call answers false once a
// write failed (the reader went away); the helper then stops.
class ZTRenderedPageWriter
{
public:
    explicit ZTRenderedPageWriter(QIODevice &device)
        : m_device(device)
    {
    }

    bool writeHeader();
    // A null buffer writes a page that gives no picture.
    bool writePage(int index, const ZTGrayBuffer &gray);
    bool writeEnd(int pageCount);
    // The answer to a job that could not be done: nothing else is written
    // for it.
    bool writeFailure(int reason);

private:
    bool write(const char *data, qint64 size);
    bool writeNumber(std::uint32_t value);

    QIODevice &m_device;
    bool m_failed = false;
};

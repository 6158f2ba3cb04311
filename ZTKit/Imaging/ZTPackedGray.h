#pragma once

#include "Imaging/ZTGrayBuffer.h"

#include <QByteArray>
#include <memory>

// A gray buffer kept deflated while nobody needs its pixels: a rendered
// document page is mostly white and packs to a small fraction of its size.
// Unpacking gives back the very same bytes.
class ZTPackedGray
{
public:
    // Null for a null buffer or when zlib fails.
    static std::shared_ptr<const ZTPackedGray> pack(const ZTGrayBuffer &buffer);

    // The buffer as it was packed; a null buffer when the packed bytes do not
    // inflate to exactly width x height bytes.
    ZTGrayBuffer unpack() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    qsizetype packedSize() const { return m_data.size(); }

private:
    int m_width = 0;
    int m_height = 0;
    QByteArray m_data;
};

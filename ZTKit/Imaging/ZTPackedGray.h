#pragma once

#include "Imaging/ZTGrayBuffer.h"

#include <QByteArray>
#include <memory>

// A gray buffer kept packed while nobody needs its pixels: white runs are
// dropped, so a rendered document page keeps a fraction of its size. Unpacking
// gives back the very same bytes.
class ZTPackedGray
{
public:
    // Null for a null buffer.
    static std::shared_ptr<const ZTPackedGray> pack(const ZTGrayBuffer &buffer);

    // The buffer as it was packed; a null buffer when the packed spans do not
    // cover exactly width x height bytes.
    ZTGrayBuffer unpack() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    qsizetype packedSize() const { return m_data.size(); }

    // The packed bytes, to carry a page to another process; fromData takes
    // them back. Null for a size outside the page limits or spans longer
    // than the picture could need; spans that do not cover the picture
    // exactly still come back null from unpack.
    const QByteArray &data() const { return m_data; }
    static std::shared_ptr<const ZTPackedGray> fromData(int width, int height, QByteArray data);
    // The most bytes a picture of width x height pixels packs into.
    static qint64 maxPackedSize(int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
    QByteArray m_data;
};

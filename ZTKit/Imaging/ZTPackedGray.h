#pragma once

#include "Imaging/ZTGrayBuffer.h"
#include "Imaging/ZTGrayWords.h"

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

    // The spans cover exactly width x height pixels: unpack gives a buffer.
    bool coversPicture() const;
    // Adds the count of every gray level of the picture, as
    // ZTGrayWords::addToHistogram over the unpacked pixels does.
    void addToHistogram(ZTGrayWords::Histogram &histogram) const;
    // The picture in 1-bit form, a bit set for each pixel below `threshold`
    // (0 .. 255), laid out as ZTGrayBuffer::toMonoImage lays it out: white
    // index 0, rows' padding clear. Null when the spans are unsound.
    QImage monoBelow(int threshold) const;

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
    // Calls span(white, copied, copiedCount) for each span in order, offsets
    // counted in pixels; false (stopping) at a span past the picture's end or
    // when the spans end short of it.
    template <typename Span>
    bool forEachSpan(Span span) const;

    int m_width = 0;
    int m_height = 0;
    QByteArray m_data;
};

#include "Imaging/ZTPackedGray.h"

#include "Imaging/ZTTIFFImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

// The packed form is a list of spans, each a run of white pixels followed by
// pixels copied as they are: two 32-bit counts (white, copied), then the
// copied bytes. A rendered document page is mostly white, so this keeps a
// small share of it, and packing and unpacking run at memory speed.
namespace {

constexpr std::uint8_t kWhite = 255;
// White runs shorter than this stay inside the copied pixels: a new span
// costs eight bytes.
constexpr std::size_t kShortestWhiteRun = 16;

std::size_t whiteRunEnd(const std::uint8_t *pixels, std::size_t from, std::size_t end)
{
    constexpr std::uint64_t kAllWhite = ~std::uint64_t(0);
    while (from + sizeof kAllWhite <= end) {
        std::uint64_t word;
        std::memcpy(&word, pixels + from, sizeof word);
        if (word != kAllWhite)
            break;
        from += sizeof word;
    }
    while (from < end && pixels[from] == kWhite)
        ++from;
    return from;
}

void appendCount(QByteArray &data, std::size_t count)
{
    const auto value = std::uint32_t(count);
    data.append(reinterpret_cast<const char *>(&value), sizeof value);
}

bool readCount(const QByteArray &data, qsizetype &at, std::size_t &count)
{
    std::uint32_t value = 0;
    if (data.size() - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, data.constData() + at, sizeof value);
    at += qsizetype(sizeof value);
    count = value;
    return true;
}

} // namespace

std::shared_ptr<const ZTPackedGray> ZTPackedGray::pack(const ZTGrayBuffer &buffer)
{
    // Counts are 32-bit; the largest page allowed is far below that.
    if (buffer.isNull() || buffer.pixels.size() > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    const std::uint8_t *pixels = buffer.pixels.data();
    const std::size_t size = buffer.pixels.size();
    QByteArray data;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t copiedFrom = whiteRunEnd(pixels, at, size);
        std::size_t copiedTo = copiedFrom;
        while (copiedTo < size) {
            const std::size_t white = copiedTo;
            const std::size_t whiteEnd = whiteRunEnd(pixels, white, std::min(size, white + kShortestWhiteRun));
            if (whiteEnd == size || whiteEnd - white >= kShortestWhiteRun)
                break;
            copiedTo = whiteEnd;
            while (copiedTo < size && pixels[copiedTo] != kWhite)
                ++copiedTo;
        }
        appendCount(data, copiedFrom - at);
        appendCount(data, copiedTo - copiedFrom);
        data.append(reinterpret_cast<const char *>(pixels + copiedFrom), qsizetype(copiedTo - copiedFrom));
        at = copiedTo;
    }
    data.squeeze();
    auto result = std::make_shared<ZTPackedGray>();
    result->m_width = buffer.width;
    result->m_height = buffer.height;
    result->m_data = std::move(data);
    return result;
}

template <typename Span>
bool ZTPackedGray::forEachSpan(Span span) const
{
    const std::size_t size = std::size_t(m_width) * std::size_t(m_height);
    std::size_t at = 0;
    qsizetype read = 0;
    while (read < m_data.size()) {
        std::size_t white = 0;
        std::size_t copied = 0;
        if (!readCount(m_data, read, white) || !readCount(m_data, read, copied) || white > size - at
            || copied > size - at - white || qsizetype(copied) > m_data.size() - read)
            return false;
        span(at, white, reinterpret_cast<const std::uint8_t *>(m_data.constData() + read), copied);
        at += white + copied;
        read += qsizetype(copied);
    }
    return at == size;
}

ZTGrayBuffer ZTPackedGray::unpack() const
{
    ZTGrayBuffer buffer(m_width, m_height, kWhite);
    if (buffer.isNull())
        return {};
    std::uint8_t *pixels = buffer.pixels.data();
    const bool sound = forEachSpan([pixels](std::size_t at, std::size_t white, const std::uint8_t *copied,
                                            std::size_t count) { std::memcpy(pixels + at + white, copied, count); });
    return sound ? buffer : ZTGrayBuffer();
}

bool ZTPackedGray::coversPicture() const
{
    return m_width > 0 && m_height > 0 && forEachSpan([](std::size_t, std::size_t, const std::uint8_t *, std::size_t) {});
}

void ZTPackedGray::addToHistogram(ZTGrayWords::Histogram &histogram) const
{
    // Copied runs are short (a glyph's edge): counted straight, four tables
    // side by side so one bin's adds do not wait on each other.
    std::array<ZTGrayWords::Histogram, 4> parts {};
    std::uint64_t white = 0;
    forEachSpan([&](std::size_t, std::size_t whiteCount, const std::uint8_t *copied, std::size_t count) {
        white += whiteCount;
        std::size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            ++parts[0][copied[i]];
            ++parts[1][copied[i + 1]];
            ++parts[2][copied[i + 2]];
            ++parts[3][copied[i + 3]];
        }
        for (; i < count; ++i)
            ++parts[0][copied[i]];
    });
    for (std::size_t level = 0; level < 256; ++level)
        histogram[level] += parts[0][level] + parts[1][level] + parts[2][level] + parts[3][level];
    histogram[kWhite] += white;
}

QImage ZTPackedGray::monoBelow(int threshold) const
{
    // White pixels are below no threshold up to 255: only copied ones can
    // set a bit.
    QImage mono = ZTGrayBuffer::whiteMonoImage(m_width, m_height);
    if (mono.isNull())
        return {};
    const std::size_t width = std::size_t(m_width);
    const bool sound = forEachSpan([&](std::size_t at, std::size_t white, const std::uint8_t *copied,
                                       std::size_t count) {
        std::size_t pixel = at + white;
        while (count > 0) {
            const std::size_t x = pixel % width;
            const std::size_t inRow = std::min(count, width - x);
            uchar *bits = mono.scanLine(int(pixel / width));
            for (std::size_t k = 0; k < inRow; ++k)
                if (copied[k] < threshold)
                    bits[(x + k) >> 3] |= std::uint8_t(0x80u >> ((x + k) & 7));
            copied += inRow;
            count -= inRow;
            pixel += inRow;
        }
    });
    return sound ? mono : QImage();
}

qint64 ZTPackedGray::maxPackedSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Every span but the last copies at least one pixel and each has eight
    // bytes of counts: at worst one span per pixel.
    const qint64 pixels = qint64(width) * qint64(height);
    return pixels + 8 * (pixels + 1);
}

std::shared_ptr<const ZTPackedGray> ZTPackedGray::fromData(int width, int height, QByteArray data)
{
    if (width <= 0 || height <= 0 || width > ZTTIFFImage::kMaxPageWidth || height > ZTTIFFImage::kMaxPageHeight
        || qint64(width) * qint64(height) > ZTTIFFImage::kMaxPagePixels || data.size() > maxPackedSize(width, height))
        return nullptr;
    auto result = std::make_shared<ZTPackedGray>();
    result->m_width = width;
    result->m_height = height;
    result->m_data = std::move(data);
    return result;
}

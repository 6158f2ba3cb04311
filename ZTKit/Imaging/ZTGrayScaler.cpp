#include "Imaging/ZTGrayScaler.h"


#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// How much of each source pixel one new pixel takes, in whole units: seen at
// `to` times the source's resolution, a source pixel is `to` units long and a
// new pixel `from` units, so every weight is an exact integer and the weights
// of one new pixel add up to `from`.
struct Span
{
    int first = 0;
    std::vector<std::uint32_t> weights;
};

std::vector<Span> spans(int from, int to)
{
    std::vector<Span> result(static_cast<std::size_t>(to));
    for (int out = 0; out < to; ++out) {
        const qint64 begin = qint64(out) * from;
        const qint64 end = begin + from;
        Span &span = result[std::size_t(out)];
        span.first = int(begin / to);
        for (qint64 source = span.first; source * to < end; ++source) {
            const qint64 overlap = std::min(end, (source + 1) * to) - std::max(begin, source * to);
            span.weights.push_back(std::uint32_t(overlap));
        }
    }
    return result;
}

} // namespace

ZTGrayBuffer ZTGrayScaler::shrink(const ZTGrayBuffer &gray, const QSize &to)
{
    if (gray.isNull())
        return {};
    return shrink(gray.pixels.data(), gray.width, QSize(gray.width, gray.height), to);
}

ZTGrayBuffer ZTGrayScaler::shrink(const QImage &gray, const QSize &to)
{
    if (gray.isNull() || gray.format() != QImage::Format_Grayscale8)
        return {};
    return shrink(gray.constBits(), gray.bytesPerLine(), gray.size(), to);
}

ZTGrayBuffer ZTGrayScaler::shrink(const uchar *bits, qsizetype bytesPerLine, const QSize &from, const QSize &to)
{
    return shrinkRows(from, to, 0, [&](int y, std::uint32_t weight, std::uint32_t *sums) {
        const uchar *line = bits + y * bytesPerLine;
        for (int x = 0; x < from.width(); ++x)
            sums[x] += line[x] * weight;
    });
}

ZTGrayBuffer ZTGrayScaler::shrinkBlackAndWhite(const QImage &mono, const QSize &to)
{
    if (mono.isNull() || !ZTGrayBuffer::isMonoLayout(mono))
        return {};
    // The sums of the gray page (255 white, 0 black) without the page: every
    // column starts as if all its pixels were white, and the black pixels,
    // on a document page a few among many, take their share back.
    const int width = mono.width();
    const auto allWhite = std::uint32_t(255 * mono.height());
    return shrinkRows(mono.size(), to, allWhite, [&](int y, std::uint32_t weight, std::uint32_t *sums) {
        const std::uint32_t white = 255 * weight;
        const uchar *bits = mono.constScanLine(y);
        for (int byte = 0; byte < (width + 7) / 8; ++byte) {
            if (bits[byte] == 0)
                continue;
            for (int k = 0; k < 8 && byte * 8 + k < width; ++k)
                if (bits[byte] & (0x80 >> k))
                    sums[byte * 8 + k] -= white;
        }
    });
}

ZTGrayBuffer ZTGrayScaler::shrinkRows(const QSize &from, const QSize &to, std::uint32_t start, const AddRow &addRow)
{
    if (to.isEmpty() || to.width() > from.width() || to.height() > from.height())
        return {};
    const std::vector<Span> columns = spans(from.width(), to.width());
    const std::vector<Span> rows = spans(from.height(), to.height());
    // A column's sum stays below 255 x source height; a new pixel's below 255 x
    // source width x source height.
    const std::uint64_t total = std::uint64_t(from.width()) * std::uint64_t(from.height());
    ZTGrayBuffer result(to.width(), to.height());
    std::vector<std::uint32_t> rowSums(std::size_t(from.width()));
    for (int y = 0; y < to.height(); ++y) {
        const Span &rowSpan = rows[std::size_t(y)];
        std::fill(rowSums.begin(), rowSums.end(), start);
        for (std::size_t k = 0; k < rowSpan.weights.size(); ++k)
            addRow(rowSpan.first + int(k), rowSpan.weights[k], rowSums.data());
        std::uint8_t *out = result.row(y);
        for (int x = 0; x < to.width(); ++x) {
            const Span &columnSpan = columns[std::size_t(x)];
            std::uint64_t sum = 0;
            for (std::size_t k = 0; k < columnSpan.weights.size(); ++k)
                sum += std::uint64_t(rowSums[std::size_t(columnSpan.first) + k]) * columnSpan.weights[k];
            out[x] = std::uint8_t((sum + total / 2) / total);
        }
    }
    return result;
}

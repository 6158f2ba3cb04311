/*
 * Global threshold from a 256-bin histogram. Both threshold entry points fill the histogram and
 * pass it, with the pixel count, to thresholdWithHistogram. The two binarisers then apply a level,
 * taken modulo 256, row by row or across the whole buffer.
 */
#include "Imaging/Binarization/ZTThresholdBinarizer.h"

#include "Imaging/ZTGrayWords.h"

#include <array>
#include <cstdint>
#include <cstring>

int ZTThresholdBinarizer::thresholdWithGrayImagePtr(const ZTGrayBuffer &gray)
{
    if (gray.isNull())
        return 0;
    ZTGrayWords::Histogram histogram {};
    ZTGrayWords::addToHistogram(gray.pixels.data(), gray.pixels.size(), histogram);
    return thresholdWithHistogram(histogram, gray.pixels.size());
}

int ZTThresholdBinarizer::thresholdWithPackedGray(const ZTPackedGray &gray)
{
    if (!gray.coversPicture())
        return 0;
    ZTGrayWords::Histogram histogram {};
    gray.addToHistogram(histogram);
    return thresholdWithHistogram(histogram, std::uint64_t(gray.width()) * std::uint64_t(gray.height()));
}

int ZTThresholdBinarizer::thresholdWithHistogram(const ZTGrayWords::Histogram &histogram, std::uint64_t total)
{
    const double n = double(total);
    double totalMoment = 0.0;
    for (int i = 0; i < 256; ++i)
        totalMoment += i * (double(histogram[i]) / n);

    // Cumulative counts are kept as integers so an empty or full class is
    // recognised exactly instead of by a ratio that rounds near 0 or 1.
    std::uint64_t cumulative = 0;
    double moment = 0.0;
    double best = 0.0;
    int level = 0;
    for (int k = 0; k < 256; ++k) {
        const double p = double(histogram[k]) / n;
        cumulative += histogram[k];
        moment += k * p;
        // Levels where every pixel falls on one side are skipped. If every pixel is 200, no level
        // qualifies and 0 is returned.
        if (cumulative == 0 || cumulative == total)
            continue;
        const double P = double(cumulative) / n;
        const double diff = moment - totalMoment;
        // The between-class term is scaled by 1 - p, so levels holding many pixels score lower.
        // For example, with half the pixels at 0 and half at 255, level 0 scores 16256.25 and
        // level 1 scores 32512.5. Because the comparison is strict, level 1 wins.
        const double e = (1.0 - p) * (moment * moment / P + diff * diff / (1.0 - P));
        if (e > best) {
            best = e;
            level = k;
        }
    }
    return level;
}

QImage ZTThresholdBinarizer::monoBinarizationGrayImagePtr(const ZTGrayBuffer &gray, int threshold)
{
    if (gray.isNull())
        return {};
    QImage mono = ZTGrayBuffer::whiteMonoImage(gray.width, gray.height);
    // Only the low byte counts: 256 acts as 0 and -1 acts as 255.
    const int t = threshold & 0xff;
    for (int y = 0; y < mono.height(); ++y)
        ZTGrayWords::monoRowBelow(gray.row(y), gray.width, t, mono.scanLine(y));
    return mono;
}

ZTGrayBuffer ZTThresholdBinarizer::binarizationGrayImagePtr(const ZTGrayBuffer &gray, int threshold)
{
    if (gray.isNull())
        return {};
    const int t = threshold & 0xff;
    ZTGrayBuffer binary(gray.width, gray.height);
    ZTGrayWords::threshold(gray.pixels.data(), gray.pixels.size(), t, binary.pixels.data());
    return binary;
}

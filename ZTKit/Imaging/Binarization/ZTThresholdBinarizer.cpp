#include "Imaging/Binarization/ZTThresholdBinarizer.h"

#include <array>
#include <cstdint>

int ZTThresholdBinarizer::thresholdWithGrayImagePtr(const ZTGrayBuffer &gray)
{
    if (gray.isNull())
        return 0;
    std::array<std::uint64_t, 256> histogram {};
    for (std::uint8_t value : gray.pixels)
        ++histogram[value];

    const std::uint64_t total = gray.pixels.size();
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
        if (cumulative == 0 || cumulative == total)
            continue;
        const double P = double(cumulative) / n;
        const double diff = moment - totalMoment;
        const double e = (1.0 - p) * (moment * moment / P + diff * diff / (1.0 - P));
        if (e > best) {
            best = e;
            level = k;
        }
    }
    return level;
}

ZTGrayBuffer ZTThresholdBinarizer::binarizationGrayImagePtr(const ZTGrayBuffer &gray, int threshold)
{
    if (gray.isNull())
        return {};
    const int t = threshold & 0xff;
    ZTGrayBuffer binary(gray.width, gray.height);
    const std::uint8_t *src = gray.pixels.data();
    std::uint8_t *dst = binary.pixels.data();
    const std::size_t count = gray.pixels.size();
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = src[i] < t ? 0 : 255;
    return binary;
}

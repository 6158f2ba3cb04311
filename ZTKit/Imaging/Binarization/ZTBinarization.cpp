/*
 * Maps a binary type and contrast value to a binarizer and its parameters: a fixed threshold for
 * text, Floyd-Steinberg error diffusion for photos, and Sauvola for ink saving. The mono and
 * page-image forms convert the same binary buffer, except that text goes straight to a 1-bit image
 * without the gray copy. A default contrast value comes from the darkness lock when one is set;
 * otherwise text uses the picture's threshold and the other types use fixed values.
 */
#include "Imaging/Binarization/ZTBinarization.h"

#include "Imaging/Binarization/ZTDarknessLock.h"
#include "Imaging/Binarization/ZTFloydSteinbergBinarizer.h"
#include "Imaging/Binarization/ZTSauvolaBinarizer.h"
#include "Imaging/Binarization/ZTThresholdBinarizer.h"

#include <cmath>

namespace {

// trunc(value) limited to lo .. hi; a value that is not a number (a damaged
// stored darkness) gives lo.
int truncated(double value, int lo, int hi)
{
    // Negated comparisons make NaN fail both tests and fall to lo; e.g. 300.7 limited to 1 .. 254
    // gives 254, and 127.9 gives 127.
    if (!(value >= lo))
        return lo;
    if (!(value <= hi))
        return hi;
    return int(std::trunc(value));
}

// The threshold of text priority for the contrast value.
int textThreshold(double c)
{
    // Example: c = 0.5 gives trunc(127.5) = 127; c = 0 gives 1 and c = 1 gives 254.
    return truncated(c * 255.0, 1, 254);
}

} // namespace

ZTGrayBuffer ZTBinarization::binaryWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type, double c)
{
    switch (type) {
    case ZTBinaryType::TextPriority:
        return ZTThresholdBinarizer::binarizationGrayImagePtr(gray, textThreshold(c));
    case ZTBinaryType::PhotoPriority:
        // Saturation example: c = 0.75 gives 0.25 x 200 = 50, and c = 0.2 gives -60, both inside
        // -255 .. 255.
        return ZTFloydSteinbergBinarizer::floydSteinbergBinarization(gray, truncated((c - 0.5) * 2.0 * 100.0, -255, 255), 20);
    case ZTBinaryType::InkSaving: {
        // The upper limit is the larger side of the picture; c = 0.1 gives 3, which becomes 4 like
        // any value below 5, and c = 0.5 gives 15.
        int radius = truncated(c * 30.0, 0, std::max(gray.width, gray.height));
        if (radius < 5)
            radius = 4;
        return ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, 0.1, radius);
    }
    }
    return {};
}

QImage ZTBinarization::monoWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type, double c)
{
    if (type == ZTBinaryType::TextPriority)
        return ZTThresholdBinarizer::monoBinarizationGrayImagePtr(gray, textThreshold(c));
    return binaryWithGrayImagePtr(gray, type, c).toMonoImage();
}

QImage ZTBinarization::monoWithPackedGray(const ZTPackedGray &gray, ZTBinaryType type, double c)
{
    if (type != ZTBinaryType::TextPriority)
        return {};
    // The mask keeps the low byte; textThreshold already lies in 1 .. 254, so the value does not
    // change.
    return gray.monoBelow(textThreshold(c) & 0xff);
}

ZTTIFFImage ZTBinarization::binaryImageWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type, double contrastValue)
{
    return ZTTIFFImage::imageWithGrayImagePtr(binaryWithGrayImagePtr(gray, type, contrastValue));
}

ZTTIFFImage ZTBinarization::binaryImageWithGrayImagePtr(const ZTGrayBuffer &gray, double k, int blockSize)
{
    return ZTTIFFImage::imageWithGrayImagePtr(ZTSauvolaBinarizer::sauvolaBinarizationGrayImagePtr(gray, k, blockSize));
}

double ZTBinarization::defaultContrastValueWithGrayImagePtr(const ZTGrayBuffer &gray, ZTBinaryType type)
{
    // The lambda runs only for text priority with no locked value, so the picture's threshold is
    // computed only then.
    return defaultContrastValue(type, [&gray] { return ZTThresholdBinarizer::thresholdWithGrayImagePtr(gray); });
}

double ZTBinarization::defaultContrastValueWithPackedGray(const ZTPackedGray &gray, ZTBinaryType type)
{
    return defaultContrastValue(type, [&gray] { return ZTThresholdBinarizer::thresholdWithPackedGray(gray); });
}

double ZTBinarization::defaultContrastValue(ZTBinaryType type, const std::function<int()> &textLevel)
{
    // A locked value for this type wins over every picture-based default.
    if (const auto locked = ZTDarknessLock::lockedValue(type))
        return *locked;
    switch (type) {
    case ZTBinaryType::TextPriority:
        // Example: a level of 102 gives 0.4.
        return textLevel() / 255.0;
    case ZTBinaryType::InkSaving:
        return 0.1;
    default:
        return 0.5;
    }
}

#pragma once

#include "Imaging/Binarization/ZTBinaryType.h"

#include <optional>

// What an element asks of the page that holds it: the page's binary type and
// the contrast value the page keeps per type, so every picture on a page is
// binarised alike and each value is computed once.
class ZTFaxContentPage
{
public:
    virtual ~ZTFaxContentPage() = default;

    virtual ZTBinaryType binaryType() const = 0;
    virtual std::optional<double> contrastValue(ZTBinaryType type) const = 0;
    virtual void setContrastValue(ZTBinaryType type, double value) = 0;
};

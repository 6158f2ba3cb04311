// A picture chosen to be faxed (any format Qt's plug-ins read, and HEIC
// through libheif): decoded within the pixel cap.
#include "Imaging/Conversion/ZTPictureReader.h"
#include "support/ZTFuzzEnvironment.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ZTImage image = ZTPictureReader::imageWithData(bytes);
    const QImage &picture = image.image();
    if (!picture.isNull() && qint64(picture.width()) * picture.height() > ZTPictureReader::kMaxPicturePixels)
        std::abort();
    return 0;
}

// Fax TIFF data as it arrives from a server or a chosen file: counted,
// measured, decoded and made into thumbnails.
#include "Imaging/ZTTIFFImage.h"
#include "support/ZTFuzzEnvironment.h"

#include <tiffio.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    // libtiff's complaints about every damaged file would drown the run.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const int count = ZTTIFFImage::pageCountWithTIFFData(bytes);
    if (count < 0 || count > ZTTIFFImage::kMaxPageCount)
        std::abort();
    ZTTIFFImage::pageSizesWithTIFFData(bytes);
    for (const ZTTIFFImage &page : ZTTIFFImage::imagesWithData(bytes, 2)) {
        if (page.width() <= 0 || page.width() > ZTTIFFImage::kMaxPageWidth || page.height() <= 0)
            std::abort();
    }
    ZTTIFFImage::thumbnailsDataFromTIFFData(bytes, 1);
    return 0;
}

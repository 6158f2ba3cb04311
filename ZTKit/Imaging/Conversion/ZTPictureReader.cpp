/*
 * Turns the bytes of a picture into a ZTImage. Data whose ISO-BMFF major brand is a HEIF one goes
 * to libheif, and everything else goes to QImageReader. Both paths check the size against
 * kMaxPicturePixels before decoding where they can, then check the decoded result again. Every
 * failure gives a null image.
 */
#include "Imaging/Conversion/ZTPictureReader.h"

#include <QBuffer>
#include <QImageReader>
#include <libheif/heif.h>
#include <memory>

namespace {

// Brands of the "ftyp" box that name HEIF still images or sequences.
constexpr const char *kHEIFBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1", "msf1"};

// The multiplication is done in 64 bits, so two int sides cannot overflow. For example, 10000 x
// 10000 is exactly the limit and passes, while 10001 x 10000 is refused. A zero or negative side
// is refused.
bool isAcceptedSize(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width * height <= ZTPictureReader::kMaxPicturePixels;
}

struct HeifContextDeleter
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HeifHandleDeleter
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};

} // namespace

ZTImage ZTPictureReader::imageWithData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return isHEIF(data) ? heifImageWithData(data) : qtImageWithData(data);
}

bool ZTPictureReader::isHEIF(const QByteArray &data)
{
    // Reads the type at bytes 4-7 and the major brand at bytes 8-11. Only the major brand is
    // compared; the compatible brands after it are not.
    if (data.size() < 12 || data.mid(4, 4) != "ftyp")
        return false;
    const QByteArray major = data.mid(8, 4);
    for (const char *brand : kHEIFBrands)
        if (major == brand)
            return true;
    return false;
}

ZTImage ZTPictureReader::qtImageWithData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The file's orientation tag is applied while reading, so the image comes out upright.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // An invalid size means the format cannot tell its size before decoding; in that case only the
    // decoded image is checked.
    if (size.isValid() && !isAcceptedSize(size.width(), size.height()))
        return {};
    QImage image = reader.read();
    if (image.isNull() || !isAcceptedSize(image.width(), image.height()))
        return {};
    return ZTImage(std::move(image));
}

ZTImage ZTPictureReader::heifImageWithData(const QByteArray &data)
{
    std::unique_ptr<heif_context, HeifContextDeleter> context(heif_context_alloc());
    if (!context)
        return {};
    // The data outlives the context, so libheif may read it in place.
    if (heif_context_read_from_memory_without_copy(context.get(), data.constData(), size_t(data.size()), nullptr).code
        != heif_error_Ok)
        return {};
    heif_image_handle *rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image_handle, HeifHandleDeleter> handle(rawHandle);
    // The handle's size comes from the container, so a picture that is too large is refused before
    // any pixels are decoded.
    if (!isAcceptedSize(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())))
        return {};

    heif_image *rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
        != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, HeifImageDeleter> decoded(rawImage);
    const int width = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // Each interleaved RGBA pixel takes 4 bytes, so a row shorter than width * 4 bytes cannot hold
    // the picture.
    if (!pixels || !isAcceptedSize(width, height) || stride < width * 4)
        return {};
    // The plane belongs to the decoded image, so the pixels are copied out.
    QImage image = QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
    if (image.isNull())
        return {};
    return ZTImage(std::move(image));
}

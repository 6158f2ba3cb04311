#include "Imaging/ZTPackedGray.h"

#include <zlib.h>

namespace {

// The fastest level: the pages are mostly long white runs, which it packs
// nearly as well as the slow levels.
constexpr int kLevel = 1;

} // namespace

std::shared_ptr<const ZTPackedGray> ZTPackedGray::pack(const ZTGrayBuffer &buffer)
{
    if (buffer.isNull())
        return nullptr;
    const uLong size = uLong(buffer.pixels.size());
    QByteArray data(qsizetype(compressBound(size)), Qt::Uninitialized);
    uLongf packed = uLongf(data.size());
    if (compress2(reinterpret_cast<Bytef *>(data.data()), &packed, buffer.pixels.data(), size, kLevel) != Z_OK)
        return nullptr;
    data.truncate(qsizetype(packed));
    data.squeeze();
    auto result = std::make_shared<ZTPackedGray>();
    result->m_width = buffer.width;
    result->m_height = buffer.height;
    result->m_data = std::move(data);
    return result;
}

ZTGrayBuffer ZTPackedGray::unpack() const
{
    ZTGrayBuffer buffer(m_width, m_height);
    if (buffer.isNull())
        return {};
    uLongf size = uLongf(buffer.pixels.size());
    const int status = uncompress(buffer.pixels.data(), &size, reinterpret_cast<const Bytef *>(m_data.constData()),
                                  uLong(m_data.size()));
    if (status != Z_OK || size != buffer.pixels.size())
        return {};
    return buffer;
}

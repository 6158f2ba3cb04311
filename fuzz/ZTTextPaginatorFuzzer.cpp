// A text file chosen to be faxed: its encoding found and decoded, then cut
// into the pages of the fax text area.
#include "Imaging/Conversion/ZTTextPaginator.h"
#include "support/ZTFuzzEnvironment.h"

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Pages are laid out with the real font; longer inputs only repeat work.
constexpr qsizetype kMaxTextBytes = 4 * 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), std::min<qsizetype>(qsizetype(size), kMaxTextBytes));
    const QString text = ZTTextPaginator::decodeText(bytes);
    if (text.isNull())
        return 0;
    const QStringList pages = ZTTextPaginator::pageTexts(text);
    require(!pages.isEmpty());
    for (const QString &page : pages)
        ZTTextPaginator::naturalHeight(page);
    return 0;
}

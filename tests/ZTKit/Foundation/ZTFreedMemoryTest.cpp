#include "Foundation/ZTFreedMemory.h"

#include <gtest/gtest.h>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Resident bytes of this process.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

} // namespace

// Under AddressSanitizer its own allocator, not the C library's, serves malloc.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEROVA_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MEROVA_OWN_ALLOCATOR 1
#endif

// Memory a worker thread freed between blocks still in use stays with the
// process until it is handed back; then the holes leave.
TEST(ZTFreedMemoryTest, HandingBackReturnsTheHolesAThreadLeft)
{
#if !defined(__GLIBC__) || defined(MEROVA_OWN_ALLOCATOR)
    GTEST_SKIP() << "only the GNU C library's allocator keeps freed blocks this way";
#else
    if (residentBytes() < 0)
        GTEST_SKIP() << "no resident size to read";
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr int kPairs = 512; // 32 MiB freed, 32 MiB kept
    std::vector<void *> kept;
    qint64 beforeHandBack = 0;
    qint64 afterHandBack = 0;
    std::thread worker([&] {
        std::vector<void *> freed;
        for (int i = 0; i < kPairs; ++i) {
            for (std::vector<void *> *list : {&freed, &kept}) {
                void *block = std::malloc(kBlock);
                std::memset(block, 1, kBlock);
                list->push_back(block);
            }
        }
        for (void *block : freed)
            std::free(block);
        beforeHandBack = residentBytes();
        ZTFreedMemory::handBack();
        afterHandBack = residentBytes();
    });
    worker.join();
    for (void *block : kept)
        std::free(block);
    EXPECT_GT(beforeHandBack - afterHandBack, qint64(kPairs * kBlock / 2))
        << "before " << beforeHandBack << " after " << afterHandBack;
#endif
}

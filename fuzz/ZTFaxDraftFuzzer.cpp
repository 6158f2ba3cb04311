// A saved draft whose "Draft.json" was damaged or replaced: the input is its
// plain JSON, stored encrypted as the program stores it, then loaded.
#include "Expand/Crypto/ZTCrypto.h"
#include "Model/Draft/ZTFaxDraft.h"
#include "support/ZTFuzzEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThreadPool>

#include <cstdlib>

namespace {

QString draftFolder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    draftFolder = ZTFuzzEnvironment::scratchFolder() + QStringLiteral("/Draft");
    QDir().mkpath(draftFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    QFile file(QDir(draftFolder).filePath(QStringLiteral("Draft.json")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(ZTData::aes128Encrypt(json));
    file.close();

    bool answered = false;
    QEventLoop loop;
    const ZTImagingOperationPtr operation =
        ZTFaxDraft::loadFaxDraft(draftFolder, nullptr, [&](const ZTFaxDraftPtr &) {
            answered = true;
            loop.quit();
        });
    const QDeadlineTimer deadline(5000);
    while (!answered && !deadline.hasExpired())
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!answered)
        std::abort(); // a load that never answers leaves the compose window waiting
    // The load decrypts on pool threads, and OpenSSL keeps per-thread state
    // there. Ended now, those threads hand it back; left running until exit,
    // they outlive OpenSSL's own clean-up and their state reads as a leak.
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}

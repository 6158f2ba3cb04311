// What a server sends on a device connection, cut into reads of any size:
// reply reassembly, the greeting and the login answer.
#include "Network/Session/ZTDeviceSession.h"
#include "support/ZTFuzzEnvironment.h"
#include "support/ZTFuzzInput.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdlib>

namespace {

// Hands the reads straight to the session, as its connection would.
class ZTFuzzDeviceSession : public ZTDeviceSession
{
public:
    // True when the chunk completed a reply.
    bool receive(const QByteArray &chunk, long tag)
    {
        const QByteArray reply = checkStringData(chunk, tag);
        if (reply.isEmpty())
            return false;
        socketDidReadData(reply, tag);
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ZTFuzzInput input(data, size);
    auto *session = ZTDeviceSession::sessionWithDeviceID<ZTFuzzDeviceSession>(QStringLiteral("0000ABCD"));
    session->setAccount(QStringLiteral("admin"));
    session->setPassword(QStringLiteral("0123456789abcdef"));
    int outcomes = 0;
    session->setSuccessBlock([&outcomes] { ++outcomes; });
    session->setFailureBlock([&outcomes](int, const QString &) { ++outcomes; });

    // Each read: one length byte, then that many bytes; the first complete
    // reply is the greeting, every later one the login answer.
    long tag = ZTDeviceSession::kGreetingTag;
    while (!input.atEnd() && !session->isClosing()) {
        const QByteArray chunk = input.bytes(input.byte());
        if (session->receive(chunk, tag))
            tag = ZTDeviceSession::kLoginTag;
    }
    if (outcomes > 1)
        std::abort();
    session->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

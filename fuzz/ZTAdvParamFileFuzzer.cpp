// The server's advanced-parameter file: downloaded over the command port (an
// announced length, then blocks cut anywhere) and rewritten to rename the
// server. Renaming twice gives the file of renaming once.
#include "Model/Device/ZTDeviceModel.h"
#include "Network/Files/ZTDeviceAdvParamSession.h"
#include "support/ZTFuzzEnvironment.h"
#include "support/ZTFuzzInput.h"
#include "support/ZTFuzzSessionFeed.h"

#include <QPointer>

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void renameFile(ZTFuzzInput &input)
{
    const QString name = QString::fromUtf8(input.bytes(input.byte() % 64));
    const QByteArray file = input.rest();
    const QByteArray renamed = ZTDeviceModel::rename(name, file);
    if (renamed.isEmpty())
        return;
    require(ZTDeviceModel::rename(name, renamed) == renamed);
}

// Each read: a length byte and that many bytes, answering whatever read the
// session waits on (the announcement, then blocks).
void downloadFile(ZTFuzzInput &input)
{
    int outcomes = 0;
    QByteArray received;
    QPointer<ZTDeviceAdvParamSession> session = ZTDeviceAdvParamSession::downloadWithDevice(
        ZTFuzzSessionFeed::loopbackEndpoint(QStringLiteral("0000ABCD")),
        [&](const QByteArray &data) {
            ++outcomes;
            received = data;
        },
        [&](int, const QString &) { ++outcomes; });
    ZTFuzzSessionFeed::loggedIn(session.data());
    while (!input.atEnd() && session && !session->isClosing()) {
        if (!ZTFuzzSessionFeed::read(session.data(), input.bytes(input.byte())))
            break;
    }
    require(outcomes <= 1);
    if (session && !session->isClosing())
        session->close();
    ZTFuzzSessionFeed::release();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ZTFuzzInput input(data, size);
    if (input.byte() & 1)
        downloadFile(input);
    else
        renameFile(input);
    return 0;
}

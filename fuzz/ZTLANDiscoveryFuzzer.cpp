// Replies to the LAN discovery broadcast as a datagram brings them (UTF-8 or
// GB 18030 text naming a server's kind, name and ID), from senders on and
// off the local link: decoding, reading and what reaches the device manager.
#include "Network/Discovery/ZTFindDeviceSession.h"
#include "Network/Discovery/ZTFindDeviceSessionDelegate.h"
#include "support/ZTFuzzEnvironment.h"
#include "support/ZTFuzzInput.h"

#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

class ZTFoundDevices : public ZTFindDeviceSessionDelegate
{
public:
    void foundDeviceWithProductID(const QString &productID, const QString &name, int type, const QString &ipv4,
                                  const QString &ipv6) override
    {
        require(!productID.isEmpty());
        require(!name.isEmpty());
        require(type == 0 || type == 1);
        // Exactly the sender's family is set.
        require(ipv4.isEmpty() != ipv6.isEmpty());
        ++found;
    }
    void setFindDeviceStatus(int) override {}

    int found = 0;
};

ZTFoundDevices *delegate = nullptr;
ZTFindDeviceSession *session = nullptr;

// Loopback and link-local senders are on the link; the others are not.
const char *const kSenders[] = {"127.0.0.1", "::1", "fe80::1", "8.8.8.8", "2001:db8::1", "not an address", ""};
constexpr int kOnLinkSenders = 3;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ZTFuzzEnvironment::setUp();
    delegate = new ZTFoundDevices;
    // Never started: no socket is opened, the replies are handed over directly.
    session = new ZTFindDeviceSession(delegate);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ZTFuzzInput input(data, size);
    const int senderIndex = input.byte() % int(std::size(kSenders));
    const QByteArray datagram = input.rest();

    const QString text = ZTFindDeviceSession::getBroadcastStringWithData(datagram);
    const std::optional<ZTFindDeviceSession::Reply> reply = ZTFindDeviceSession::getDeviceNameWithString(text);
    if (reply) {
        require(!reply->productID.isEmpty());
        require(reply->type == 0 || reply->type == 1);
    }

    // As in the seconds after a broadcast: replies nobody asked for are dropped.
    session->expectReplies();
    const int before = delegate->found;
    session->udpSokcetDidReceiveData(datagram, QString::fromLatin1(kSenders[senderIndex]));
    const int reported = delegate->found - before;
    // Off the link nothing is taken; on it, exactly a readable reply is.
    require(reported == (senderIndex < kOnLinkSenders && !text.isEmpty() && reply ? 1 : 0));
    return 0;
}

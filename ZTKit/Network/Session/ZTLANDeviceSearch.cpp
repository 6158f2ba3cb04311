/*
 * Keeps a list of pending LAN searches and sends each request out through a send function. Each
 * discovery reply is handed to every live search whose ID matches.
 */
#include "Network/Session/ZTLANDeviceSearch.h"

#include "Network/Discovery/ZTFindDeviceSession.h"

ZTLANDeviceSearch::ZTLANDeviceSearch(ZTFindDeviceSession *findSession)
{
    if (!findSession)
        return;
    // Guarded pointer: once the discovery session is destroyed, sending does nothing.
    QPointer<ZTFindDeviceSession> session(findSession);
    m_send = [session](const QString &deviceID) {
        if (session)
            session->findDeviceWithProductID(deviceID);
    };
}

ZTLANDeviceSearch::ZTLANDeviceSearch(Send send)
    : m_send(std::move(send))
{
}

void ZTLANDeviceSearch::findLANDevice(const QString &deviceID, QObject *receiver, Found found)
{
    // An empty ID or null receiver is ignored and nothing is sent.
    if (deviceID.isEmpty() || !receiver)
        return;
    m_searches.append({deviceID, receiver, std::move(found)});
    if (m_send)
        m_send(deviceID);
}

void ZTLANDeviceSearch::cancelFind(QObject *receiver)
{
    // This also purges searches whose receiver has been destroyed.
    m_searches.removeIf([receiver](const Search &search) { return !search.receiver || search.receiver == receiver; });
}

void ZTLANDeviceSearch::deviceFound(const QString &productID, const QString &localIPv4Address,
                                    const QString &localIPv6Address)
{
    const QString address = !localIPv4Address.isEmpty() ? localIPv4Address : localIPv6Address;
    if (address.isEmpty())
        return;
    // A receiver may cancel or start searches while it hears the answer.
    const QList<Search> searches = m_searches;
    for (const Search &search : searches) {
        // The ID match ignores case. A search stays listed after a match, so its receiver hears
        // every later answer until cancelFind.
        if (search.receiver && search.deviceID.compare(productID, Qt::CaseInsensitive) == 0)
            search.found(address);
    }
}

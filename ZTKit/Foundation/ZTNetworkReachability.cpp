/*
 * Maps QNetworkInformation's reachability and transport medium to a status number that is kept in
 * m_status and handed to the handler. start loads a back-end if none is loaded, connects both
 * change signals to report, and queues a first report. report reads the current values again each
 * time, so the status never depends on a signal's argument.
 */
#include "Foundation/ZTNetworkReachability.h"

#include "Foundation/ZTMainQueue.h"

ZTNetworkReachability::ZTNetworkReachability(QObject *parent)
    : QObject(parent)
{
}

void ZTNetworkReachability::start(StatusHandler handler)
{
    m_handler = std::move(handler);
    QNetworkInformation *information = QNetworkInformation::instance();
    // When no back-end that can report reachability loads, information stays null and only the
    // queued first report happens, giving -1.
    if (!information && QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        information = QNetworkInformation::instance();
    if (information) {
        connect(information, &QNetworkInformation::reachabilityChanged, this, &ZTNetworkReachability::report);
        connect(information, &QNetworkInformation::transportMediumChanged, this, &ZTNetworkReachability::report);
    }
    // Queued so the handler is not called inside start; bound to this, so it is dropped if the
    // monitor is destroyed first.
    ZTMainQueue::async(this, [this] { report(); });
}

qint64 ZTNetworkReachability::status() const
{
    return m_status;
}

qint64 ZTNetworkReachability::statusFrom(QNetworkInformation::Reachability reachability,
                                         QNetworkInformation::TransportMedium medium)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        return -1;
    case QNetworkInformation::Reachability::Disconnected:
        return 0;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        // Servers sit on the office network: any network but a cellular one
        // (a wired LAN included) counts as the one discovery runs on.
        return medium == QNetworkInformation::TransportMedium::Cellular ? 1 : 2;
    }
    // Reached for a value outside the listed enumerators, which is treated as not known.
    return -1;
}

void ZTNetworkReachability::report()
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    // Example: Online over Wi-Fi gives 2, Site over Cellular gives 1, and no back-end gives -1.
    m_status = information ? statusFrom(information->reachability(), information->transportMedium()) : -1;
    if (m_handler)
        m_handler(m_status);
}

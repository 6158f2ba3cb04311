#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <functional>

// Watches the machine's network reachability and reports it as -1 (not known),
// 0 (not reachable), 1 (cellular) or 2 (Wi-Fi or a wired network, where LAN
// discovery runs). Reports arrive on the thread the monitor lives on. Without a
// platform back-end it reports -1 once, so discovery is not blocked.
class ZTNetworkReachability : public QObject
{
    Q_OBJECT

public:
    using StatusHandler = std::function<void(qint64 status)>;

    explicit ZTNetworkReachability(QObject *parent = nullptr);

    // Starts watching; the first report follows at a later pass of the event loop.
    void start(StatusHandler handler);
    qint64 status() const;

    static qint64 statusFrom(QNetworkInformation::Reachability reachability,
                             QNetworkInformation::TransportMedium medium);

private:
    void report();

    StatusHandler m_handler;
    qint64 m_status = -1;
};

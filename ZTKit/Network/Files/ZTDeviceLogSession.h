#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

#include <QDateTime>
#include <QStringList>

// Downloads the server's daily log files for a range of days over the
// command port and returns them joined in day order. In a range a day the
// server refuses is skipped; a single refused day fails.
class ZTDeviceLogSession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    using DownloadBlock = std::function<void(const QByteArray &data)>;
    // Days done, days requested, percent 0..100.
    using LogProgressBlock = std::function<void(qint64 daysDone, qint64 daysRequested, int percent)>;

    static constexpr long kDownloadLengthTag = 7020;
    static constexpr long kDownloadDataTag = 7021;
    // The last day and the 7300 before it at most.
    static constexpr int kMaxDays = 7301;

    // Either date may be invalid (one day then); both invalid fails with 18 at
    // once. Without a success callback nothing happens. Nothing is returned
    // in either case.
    static ZTDeviceLogSession *downloadWithFromDate(const QDateTime &fromDate, const QDateTime &toDate,
                                                    const ZTDeviceEndpoint &device, LogProgressBlock progress,
                                                    DownloadBlock success, FailureBlock failure);

    // The day texts "yyyy-MM-dd" of a range, earliest first.
    static QStringList dateListFromDate(const QDateTime &fromDate, const QDateTime &toDate);

    QStringList dateList() const { return m_dateList; }

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidReadData(const QByteArray &data, long tag) override;

private:
    void downloadLogFile();
    void getDownloadDataLengthWithData(const QByteArray &data);
    void downloadedSubData(const QByteArray &data);
    void sendReturn();
    void reportProgress();
    void dropCurrentDay();

    QByteArray m_data;
    qint64 m_beforeDataLength = 0;
    qint64 m_dataLength = 0;
    QStringList m_requestedDays;
    QStringList m_dateList;
    DownloadBlock m_success;
    LogProgressBlock m_progress;
    qint64 m_dataListCount = 0;
};

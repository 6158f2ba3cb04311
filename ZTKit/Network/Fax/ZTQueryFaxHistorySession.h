#pragma once

#include "Network/Fax/ZTFaxItemQuerySession.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>
#include <memory>

class ZTDeviceModel;
class ZTFaxModel;

// Reads a server's fax history ("query history") back from an end date
// towards a begin date, one window at a time, optionally for one server user,
// one direction and one fax number. Windows start 365 days wide, are
// narrowed before fetching when crowded (about 30 faxes a window) and widen
// again by 30 days per empty window. The walk stops at the window that
// reaches the begin date, or once more faxes match than were asked for. The
// faxes (unsaved ZTFaxModels, newest first) include those of other numbers.
class ZTQueryFaxHistorySession : public ZTFaxItemQuerySession
{
    Q_OBJECT

public:
    using FaxList = QList<std::shared_ptr<ZTFaxModel>>;
    // The faxes, and whether the history holds no more (the begin was reached).
    using HistorySuccessBlock = std::function<void(const FaxList &faxes, bool noMoreData)>;

    static constexpr qint64 kMaxDayIncrement = 365;
    static constexpr qint64 kDefaultCountDesired = 30;

    // Invalid dates stand for none; a null or empty user for every user;
    // neither receive nor send asks for both; countDesired 0 for the
    // default (1 with a fax number, else 30). Null, and nothing sent, without
    // both callbacks or without a server.
    static ZTQueryFaxHistorySession *queryDevice(const std::shared_ptr<ZTDeviceModel> &device, const QString &user,
                                                 const QDateTime &beginDate, const QDateTime &endDate,
                                                 const QString &faxNumber, bool receive, bool send,
                                                 qint64 countDesired, HistorySuccessBlock success,
                                                 FailureBlock failure);

    QDateTime beginDateLimit() const { return m_beginDateLimit; }
    QDateTime beginDate() const { return m_beginDate; }
    QDateTime endDate() const { return m_endDate; }
    qint64 dayIncrement() const { return m_dayIncrement; }
    qint64 countDesired() const { return m_countDesired; }
    QString queryType() const { return m_queryType; }
    bool isLastQuery() const { return m_isLastQuery; }

    // A window bound as sent: the GMT wall-clock time, "yyyy-M-d HH:mm:ss".
    static QString windowText(const QDateTime &date);

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void didReceiveStatusReply(const QString &reply) override;
    void didReceiveItemData(const QByteArray &data) override;

private:
    void sendCommand();
    void validateDate();
    void queriedFaxItemAmount(qint64 amount);
    void parseItemData(const QByteArray &item);
    void queryFaxItemContinue();
    void finish();

    HistorySuccessBlock m_success;
    QString m_user;
    QString m_queryType;
    QString m_faxNumber;
    QDateTime m_beginDateLimit;
    QDateTime m_beginDate;
    QDateTime m_endDate;
    bool m_isLastQuery = false;
    qint64 m_faxItemNotFoundCount = 0;
    qint64 m_dayIncrement = kMaxDayIncrement;
    qint64 m_countDesired = kDefaultCountDesired;
    qint64 m_validItemCount = 0;
    qint64 m_amount = 0;
    double m_startQueryTimestamp = 0;
    QByteArray m_dataBuffer;
    FaxList m_faxList;

    // What the window being fetched started from, so a new login after a
    // lost connection asks for that window again without doubling faxes.
    struct WindowStart
    {
        FaxList faxList;
        qint64 amount = 0;
        qint64 validItemCount = 0;
    };
    std::optional<WindowStart> m_fetching;
};

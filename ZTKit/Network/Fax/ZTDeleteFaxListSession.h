#pragma once

#include "Network/Fax/ZTFaxCommandSession.h"

#include <QList>
#include <optional>

// Deletes a list of fax tasks on one server, one command per task over one
// login. After every reply the callback hears whether the list is finished,
// the task just deleted (none when it failed) and the lists so far. When the
// connection or login fails for good, every task not yet answered counts as
// failed and a last, finished callback follows. The session has no success
// or failure callback of its own.
class ZTDeleteFaxListSession : public ZTFaxCommandSession
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool finished, std::optional<qint64> deletedTaskID,
                                        const QList<qint64> &successfulList, const QList<qint64> &failedList)>;

    explicit ZTDeleteFaxListSession(QObject *parent = nullptr);

    // With no active server or an empty list the callback is called once
    // with (true, none, {}, the given list) and no session is made.
    static ZTDeleteFaxListSession *deleteFaxes(const QList<qint64> &faxIdList, bool isRemove,
                                               const QString &deviceID, Callback callback);

    const QList<qint64> &faxIdList() const { return m_faxIdList; }
    bool isRemove() const { return m_isRemove; }
    const QList<qint64> &successfulList() const { return m_successfulList; }
    const QList<qint64> &failedList() const { return m_failedList; }
    qint64 currentIndex() const { return m_currentIndex; }

protected:
    QString commandText() const override;
    void didReceiveReply(const QString &reply) override;
    void deviceDidDisconnectWithReason(int status) override;

private:
    QList<qint64> m_faxIdList;
    bool m_isRemove = false;
    Callback m_callback;
    QList<qint64> m_successfulList;
    QList<qint64> m_failedList;
    qint64 m_currentIndex = 0;
};

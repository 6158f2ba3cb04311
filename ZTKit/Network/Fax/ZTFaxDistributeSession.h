#pragma once

#include "Network/Fax/ZTFaxCommandSession.h"

#include <QStringList>

// Hands a received fax to other users of its server (DISTRIBUTE_FAX).
class ZTFaxDistributeSession : public ZTFaxCommandSession
{
    Q_OBJECT

public:
    explicit ZTFaxDistributeSession(QObject *parent = nullptr);

    // Failure 18 at once, without a session, when the server is not active,
    // the task ID is 0 or there is no user to hand it to.
    static ZTFaxDistributeSession *distributeFax(qint64 taskID, const QStringList &users, const QString &deviceID,
                                                 SuccessBlock success, FailureBlock failure);

    // The user names joined by ",".
    static QString receiverList(const QStringList &users);
    static QString commandText(qint64 taskID, const QString &receiverList);

    qint64 TASKID() const { return m_taskID; }
    QString RECV_LIST() const { return m_receiverList; }

protected:
    QString commandText() const override;
    void didReceiveReply(const QString &reply) override;

private:
    qint64 m_taskID = 0;
    QString m_receiverList;
};

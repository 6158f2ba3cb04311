#pragma once

#include "Network/Fax/ZTFaxCommandSession.h"

// Deletes one fax task on its server: to the server's recycle bin, or for
// good with `remove`. "NOT FOUND" counts as done (the task is already gone).
class ZTDeleteFaxSession : public ZTFaxCommandSession
{
    Q_OBJECT

public:
    explicit ZTDeleteFaxSession(QObject *parent = nullptr);

    // Failure 18 at once, without a session, when the server is not active
    // or the task ID is 0.
    static ZTDeleteFaxSession *deleteFaxWithTaskID(qint64 taskID, const QString &deviceID, bool remove,
                                                   SuccessBlock success, FailureBlock failure);

    // The DELETE_FAX command of one task.
    static QString commandText(qint64 taskID, bool remove);
    // 0 when the reply confirms the delete, 14 when the server answered OK
    // without carrying it out, 18 for any other answer.
    static int statusFromReply(const QString &reply, bool remove);

    qint64 taskID() const { return m_taskID; }
    bool remove() const { return m_remove; }

protected:
    QString commandText() const override;
    void didReceiveReply(const QString &reply) override;

private:
    qint64 m_taskID = 0;
    bool m_remove = false;
};

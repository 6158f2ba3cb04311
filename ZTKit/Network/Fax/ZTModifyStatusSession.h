#pragma once

#include "Network/Fax/ZTFaxCommandSession.h"

// Tells a server the read state and remark of a received fax (MODIFY_FAX).
class ZTModifyStatusSession : public ZTFaxCommandSession
{
    Q_OBJECT

public:
    explicit ZTModifyStatusSession(QObject *parent = nullptr);

    // Failure 18 at once, without a session, when the server is not active.
    // A null remark is sent empty.
    static ZTModifyStatusSession *modifyFaxWithTaskID(qint64 taskID, const QString &deviceID, int status,
                                                      const QString &remark, SuccessBlock success,
                                                      FailureBlock failure);

    // The server's name of a fax status: "unread", "read", "replyed",
    // "forwarded", "printed", and "nc" (no change) for every other one.
    static QString statusText(int faxStatus);
    static QString commandText(qint64 taskID, int faxStatus, const QString &remark);

    qint64 faxTaskID() const { return m_faxTaskID; }
    int faxStatus() const { return m_faxStatus; }
    QString faxRemark() const { return m_faxRemark; }

protected:
    QString commandText() const override;
    void didReceiveReply(const QString &reply) override;

private:
    qint64 m_faxTaskID = 0;
    int m_faxStatus = 0;
    QString m_faxRemark;
};

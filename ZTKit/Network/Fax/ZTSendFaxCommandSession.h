#pragma once

#include "Network/Fax/ZTFaxCommandSession.h"

#include <memory>

class ZTFaxModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// Pauses or retries a fax the server is sending. The session holds the fax
// (one more on its hold count) from its creation to its end, and gives the
// hold back exactly once however it ends. A retry the server accepts puts
// the fax back among the waiting ones (status 5, saved) before success.
class ZTSendFaxCommandSession : public ZTFaxCommandSession
{
    Q_OBJECT

public:
    enum Command : quint64 { Pause = 1, Retry = 2 };
    // Retries the server is asked to make.
    static constexpr int kRetryCount = 2;

    explicit ZTSendFaxCommandSession(QObject *parent = nullptr);
    ~ZTSendFaxCommandSession() override;

    static void pauseSendFax(const ZTFaxModelPtr &fax, SuccessBlock success, FailureBlock failure);
    static void retrySendFax(const ZTFaxModelPtr &fax, SuccessBlock success, FailureBlock failure);
    // Failure 18 at once and no session without a fax, an active server for
    // its deviceHexID or a task ID.
    static ZTSendFaxCommandSession *sessionWithCommand(quint64 command, const ZTFaxModelPtr &fax,
                                                       SuccessBlock success, FailureBlock failure);

    static QString commandText(quint64 command, qint64 taskID);

    quint64 command() const { return m_command; }
    const ZTFaxModelPtr &fax() const { return m_fax; }

    void close() override;

protected:
    QString commandText() const override;
    void didReceiveReply(const QString &reply) override;

private:
    void readedPauseSendFaxResultString(const QString &reply);
    void readedRetrySendFaxResultString(const QString &reply);
    void releaseFax();

    quint64 m_command = Pause;
    ZTFaxModelPtr m_fax;
    bool m_holdsFax = false;
};

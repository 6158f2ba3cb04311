#pragma once

#include "Network/Session/ZTDeviceLoginSession.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Base of the sessions that ask a server for device fax items on the command
// port: GET_SEND_FAX_STATUS with a task list (tag 5000) answered by a text
// reply that announces an AMOUNT, then the items, 1024 bytes each back to
// back, pulled with one "R" continuation per read (tag 5001); a read may end
// inside an item.
class ZTFaxItemQuerySession : public ZTDeviceLoginSession
{
    Q_OBJECT

public:
    static constexpr long kStatusTag = 5000;
    static constexpr long kItemTag = 5001;
    static constexpr qsizetype kItemSize = 1024;
    // No list a server keeps comes near this; a larger AMOUNT is never
    // fetched, so nothing is allocated for it (canFetch).
    static constexpr qint64 kMaxItemCount = 100000;
    static inline const QString kFaxItemNotFound = QStringLiteral("FAX ITEM NOT FOUND");

    struct StatusReply
    {
        enum Kind { Items, NotFound, Refused };
        Kind kind = Refused;
        qint64 amount = 0;   // Items: the AMOUNT announced (missing or negative: 0)
    };

    explicit ZTFaxItemQuerySession(QObject *parent = nullptr);

    // "<ACTION>GET_SEND_FAX_STATUS</ACTION>" and the task list, then the extra
    // tags in their order, every value escaped.
    static QString commandText(const QString &taskList, const QList<std::pair<QString, QString>> &extraTags = {});
    // FEEDBACK "OK" gives Items; otherwise ERROR "FAX ITEM NOT FOUND" gives
    // NotFound; anything else (an AMOUNT that is no number included) Refused.
    static StatusReply parseStatusReply(const QString &reply);
    static bool canFetch(qint64 amount) { return amount <= kMaxItemCount; }
    // The whole items at the front of the buffer, taken out of it.
    static QList<QByteArray> takeWholeItems(QByteArray &buffer);

protected:
    // Writes the command (tag 5000) and reads its reply.
    void sendStatusCommand(const QString &text);
    // Asks for the next chunk of items (tag 5001).
    void sendReturn();

    virtual void didReceiveStatusReply(const QString &reply) = 0;
    virtual void didReceiveItemData(const QByteArray &data) = 0;

    void socketDidReadData(const QByteArray &data, long tag) override;
};

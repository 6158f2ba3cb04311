#pragma once

#include "Network/Fax/ZTFaxItemQuerySession.h"

#include <QList>
#include <memory>

class ZTFaxModel;

// Base of the status polls: asks the server for the items of a list of faxes
// by their task IDs ("12,15,20") and hands over the items once all announced
// have arrived. The faxes are held (faxRetainCount) while a poll refers to
// them, once however often the poll is repeated after a new login.
class ZTFaxStatusPollSession : public ZTFaxItemQuerySession
{
    Q_OBJECT

public:
    using FaxList = QList<std::shared_ptr<ZTFaxModel>>;

    explicit ZTFaxStatusPollSession(QObject *parent = nullptr);
    ~ZTFaxStatusPollSession() override;

    const FaxList &faxList() const { return m_faxList; }

    // The task IDs in list order, decimal, joined by "," without spaces.
    static QString taskIDList(const FaxList &faxes);

    void close() override;

protected:
    // Holds the faxes (the first time) and asks for their items.
    void pollFaxes(const FaxList &faxes);
    void setFaxList(const FaxList &faxes) { m_faxList = faxes; }
    // Gives the holds back (once).
    void releaseFaxes();
    // The faxes of the list carrying the item's task ID.
    FaxList faxesForItem(const QByteArray &item) const;

    virtual void didReceiveItems(const QList<QByteArray> &items) = 0;
    virtual void didFindNoItems() = 0;
    virtual void didRefuse() = 0;

    void didReceiveStatusReply(const QString &reply) override;
    void didReceiveItemData(const QByteArray &data) override;

private:
    void retainFaxes();

    FaxList m_faxList;
    FaxList m_retained;
    QByteArray m_dataBuffer;
    qint64 m_amount = 0;
};

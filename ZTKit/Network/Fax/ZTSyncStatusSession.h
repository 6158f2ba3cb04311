#pragma once

#include "Network/Fax/ZTFaxStatusPollSession.h"

#include <functional>

class ZTDeviceModel;

// Polls a server for the items of faxes it is sending (and of faxes on
// screen) and applies them to the stored records, posting every change with
// the fax; an outbox fax that has just been sent is exported when automatic
// export of sent faxes is on. One session per server stays connected and
// registered between polls and is reused; a poll asked for while one runs is
// refused with status 17.
//
// When the server answers a poll of several faxes with "FAX ITEM NOT FOUND"
// (one missing task fails the whole list), the faxes are asked for one by one
// on the same connection and only those the server does not know are marked
// failed, so faxes still being sent are never shown as failed.
class ZTSyncStatusSession : public ZTFaxStatusPollSession
{
    Q_OBJECT

public:
    using ExportBlock = std::function<void(const std::shared_ptr<ZTFaxModel> &fax)>;

    // An outbox fax is polled while needSyncStatus(), an inbox fax at most
    // every 5 seconds; the faxes are grouped by server and every connected
    // server gets one poll. No callbacks.
    static void synchronizeFaxs(const FaxList &faxes);
    // One poll of faxes of one server: the server's idle session when it has
    // one, else a new one logging in. Null (failure 18 at once) without a
    // server or faxes; the running session (failure 17) while it polls.
    static ZTSyncStatusSession *synchronizeFaxs(const FaxList &faxes, const std::shared_ptr<ZTDeviceModel> &device,
                                                SuccessBlock success, FailureBlock failure);

    // Replaces the export of a sent fax (tests; null restores it). By
    // default a sent fax is exported as the account's automatic export
    // settings say, in the background, when export of sent faxes is on.
    static void setSentFaxExporter(ExportBlock exporter);

    // An inbox fax is polled again only this many seconds after its last poll.
    static constexpr double kInboxPollInterval = 5;

    bool isSynchronizing() const { return m_isSynchronizing; }

protected:
    void loginDeviceSuccessWithStatus(int status) override;
    void socketDidDisconnectWithReason(int status) override;
    void deviceDidDisconnectWithReason(int status) override;

    void didReceiveItems(const QList<QByteArray> &items) override;
    void didFindNoItems() override;
    void didRefuse() override;

private:
    void startPoll(const FaxList &faxes, SuccessBlock success, FailureBlock failure);
    void synchronousStatus();
    void parseItemData(const QByteArray &item);
    void pollNextSingleFax();
    void faxItemNotFound(const FaxList &faxes);
    void exportFax(const std::shared_ptr<ZTFaxModel> &fax);
    void finishPoll(bool succeeded, int status = 0);

    bool m_isSynchronizing = false;
    bool m_isLoggedIn = false;
    // One by one after "FAX ITEM NOT FOUND": the faxes still to ask for, and
    // whether any was not found.
    std::optional<FaxList> m_singlePolls;
    bool m_anyNotFound = false;
};

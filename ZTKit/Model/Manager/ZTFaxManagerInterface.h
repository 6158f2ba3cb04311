#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class ZTFaxModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;
// The identity map of the session's faxes: one instance per stored row, by DBID.
using ZTFaxMap = QHash<qint64, ZTFaxModelPtr>;

// What the records ask of the session's fax manager. The fax manager
// implements it; ZTDAO holds the session's one (null while no session runs).
class ZTFaxManagerInterface
{
public:
    // Kinds of an inbox synchronisation.
    enum SynchronizeType : int {
        SynchronizeByUser = 0,
        SynchronizeAutomatically = 1,
        SynchronizeAfterAccountChange = 2,
    };

    virtual ~ZTFaxManagerInterface() = default;

    // Starts the manager's timer: synchronisation, downloads and sending.
    virtual void start() = 0;
    // Stops the timer and every running session; the manager is not used again.
    virtual void close() = 0;

    // Starts an inbox synchronisation of every server, one after the other.
    virtual void synchronize(int type) = 0;
    // Forgets a server's faxes: queued and running work, lists, rows and files.
    virtual void removeFaxsFormDatabaseWithDeviceID(const QString &deviceID) = 0;

    // The identity map. Every fax read from the table "Fax" is entered here
    // under its DBID (with no hold) and answered from here while it stays;
    // the manager drops entries whose hold count is below 1 when it reloads
    // its lists.
    virtual ZTFaxMap &faxMap() = 0;

    // An inbox synchronisation stored a new received fax; the manager counts
    // it among the faxes received since the inbox list was last reloaded.
    virtual void addNewInboxFax(const ZTFaxModelPtr &fax) {}
    // Queues the download of a received fax's file; false when it is not
    // queued (automatic export on, already here or downloading, too many failures).
    virtual bool downloadFileWithFax(const ZTFaxModelPtr &fax) { return false; }
    // A download the user asked for again: the failed attempts are forgiven
    // first; false when it is refused all the same.
    virtual bool redownloadFileWithFax(const ZTFaxModelPtr &fax) { return downloadFileWithFax(fax); }

    // Conveniences on faxMap(), the same for every manager.
    // The instance held for that row; null when none is held or for DBID 0.
    ZTFaxModelPtr faxWithDBID(qint64 DBID);
    // Enters a stored fax under its DBID unless one is held for that row
    // already; answers the instance the map holds afterwards (null for a fax
    // without a row).
    ZTFaxModelPtr insertFax(const ZTFaxModelPtr &fax);
    // A hold: one more user of the fax (a list, a queue, a session). Adds 1
    // to the fax's faxRetainCount and enters a stored fax into the map.
    void holdFax(const ZTFaxModelPtr &fax);
    // Gives a hold back (faxRetainCount - 1); the entry goes at the next clean-up.
    void releaseFax(const ZTFaxModelPtr &fax);

    // What the fax state changes need.
    // The loaded inbox list, in display order.
    virtual const QList<ZTFaxModelPtr> &inboxFaxList() const = 0;
    // Takes the fax out of the local send queue and stops its upload, if any.
    virtual void cancelSendingFax(const ZTFaxModelPtr &fax) = 0;
    // Queues an outbox fax for upload; false when it was not queued.
    virtual bool addSendFaxTask(const ZTFaxModelPtr &fax) = 0;
};

using ZTFaxManagerInterfacePtr = std::shared_ptr<ZTFaxManagerInterface>;

#pragma once

#include <QString>
#include <functional>
#include <memory>

class ZTFaxModel;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;

// The changes of a fax's state: read and unread, the server's status and
// remarks, favourites, retrying and pausing a send, deleting on the server,
// the local recycle bin and restoring from it. Local changes are saved column
// by column in "Fax"; what the server must know goes through the fax command
// sessions; every visible change is announced so the lists move or redraw
// the fax. Main thread only.
//
// Completions get (success, failure text or null). Those handed to a server
// session hold the fax weakly and run only when the fax still exists when the
// server answers.
class ZTFaxStateChanges
{
public:
    using Completion = std::function<void(bool success, const QString &message)>;

    // Every unread inbox row of the account becomes read (in the table; in
    // memory also faxes of the inbox list without status); the servers'
    // unread counts drop to 0. The servers are not told.
    static void markAllAsRead();

    // An inbox fax whose read state differs is changed and saved, then the
    // server is told; in every other case the completion gets (true, null) at once.
    static void modifyReadStatus(const ZTFaxModelPtr &fax, bool read, Completion completion);
    // Tells the server the status of an inbox fax (13 and 15 add the account
    // and "replied" or "printed" to the remarks). Does nothing, and calls no
    // completion, for any other fax.
    static void modifyStatus(const ZTFaxModelPtr &fax, qint32 status, Completion completion);
    // Tells the server new remarks; an unread inbox fax becomes read with them.
    static void modifyRemarks(const ZTFaxModelPtr &fax, const QString &remarks, Completion completion);
    // Sends the status (an outbox fax keeps its own) and remarks; both are
    // taken and saved once the server agrees.
    static void modifyStatus(const ZTFaxModelPtr &fax, qint32 status, const QString &remarks, Completion completion);
    static void replyed(const ZTFaxModelPtr &fax);
    static void printed(const ZTFaxModelPtr &fax);

    // Favourites (locally only); a fax made a favourite is read.
    static void modifyFavoriteStatus(const ZTFaxModelPtr &fax, bool isFavorite);
    static void modifyFavoriteStatus(const ZTFaxModelPtr &fax, bool isFavorite, const QString &group);

    // Asks the server to send a stopped or failed outbox fax again, or
    // uploads it again when the server never accepted it.
    static void retrySend(const ZTFaxModelPtr &fax, Completion completion);
    // Status 3, timed now, saved, moved in the outbox lists and queued again;
    // answers whether the fax manager queued it.
    static bool retryUpload(const ZTFaxModelPtr &fax);
    // Stops an outbox fax (status 7), on its server when it has a task there.
    static void pauseSend(const ZTFaxModelPtr &fax, Completion completion);

    // A received fax is deleted on its server first and then goes to the
    // recycle bin; a fax in the recycle bin is removed for good; others go to
    // the recycle bin. A fax being sent is refused with the text of status 18.
    static void deleteFromDevice(const ZTFaxModelPtr &fax, Completion completion);
    // True at once for a fax without a row; otherwise removes the row for
    // good or moves it to the recycle bin.
    static bool deleteWithPermanently(const ZTFaxModelPtr &fax, bool permanently);
    // Deletes a fax of a server's history for good; no row is touched.
    static void deleteFromHistory(const ZTFaxModelPtr &fax, Completion completion);

    // Into the recycle bin (no longer a favourite, its group kept). False
    // when the row cannot be written (nothing is changed then) and for an
    // outbox fax still being sent or uploaded, which stays where it is.
    static bool markAsDeleted(const ZTFaxModelPtr &fax);
    // Out of the recycle bin into its inbox or outbox (not the favourites).
    static bool restore(const ZTFaxModelPtr &fax);

    // Whether the fax is an outbox fax still on its way (uploading or sending).
    static bool isBeingSent(const ZTFaxModel &fax);
};

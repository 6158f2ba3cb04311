/*
 * The constructor installs handlers for five fax commands on the server. Each handler finds the
 * task by TASKID in the outbox, then changes that fax record or the public lists that tests read
 * back. The handlers capture this object and the outbox by reference, so both must outlive the
 * server's use of them. Pause, retry, modify and distribute go through the live lookup, so
 * recycled tasks are refused. Delete looks the task up directly, so a recycled task can still be
 * removed.
 */
#include "support/FaxServer/ZTFaxTestFaxCommands.h"

#include "support/FaxServer/ZTFaxTestOutbox.h"
#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"

namespace {

QString value(const ZTFaxTestServerRequest &request, const QString &tag)
{
    // Values are unescaped, so the stored texts are what the client meant to send.
    return ZTFaxTestServerAdmin::unescape(request.value(tag));
}

quint32 taskID(const ZTFaxTestServerRequest &request)
{
    // A missing or non-numeric TASKID reads as 0.
    return request.value(QStringLiteral("TASKID")).toUInt();
}

// The fax status a read-state text names; 0 for "nc" and unknown texts.
quint32 statusFromText(const QString &text)
{
    // The lookup is case-sensitive. Absent keys such as "nc" give 0, which MODIFY_FAX takes to
    // mean the status is left as it is.
    static const QHash<QString, quint32> statuses = {
        {QStringLiteral("unread"), 11},  {QStringLiteral("read"), 12},     {QStringLiteral("replyed"), 13},
        {QStringLiteral("forwarded"), 14}, {QStringLiteral("printed"), 15},
    };
    return statuses.value(text);
}

const QString kOK = QStringLiteral("<FEEDBACK>OK</FEEDBACK>");
const QString kRefused = QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>No such task</ERROR>");

} // namespace

ZTFaxTestFaxCommands::ZTFaxTestFaxCommands(ZTFaxTestServer &server, ZTFaxTestOutbox &outbox)
{
    using Connection = ZTFaxTestServerConnection;
    using Request = ZTFaxTestServerRequest;

    // A task the client may still act on: known and not in the recycle bin.
    const auto live = [this, &outbox](const Request &r) -> ZTFaxTestOutbox::Fax * {
        // A recycled task is answered exactly like an unknown one.
        ZTFaxTestOutbox::Fax *fax = outbox.find(taskID(r));
        return fax && !recycled.contains(fax->taskID) ? fax : nullptr;
    };

    server.setHandler(QStringLiteral("SEND_FAX_PAUSE"), [live](Connection &c, const Request &r) {
        ZTFaxTestOutbox::Fax *fax = live(r);
        if (!fax)
            return c.reply(kRefused);
        fax->status = 7;
        c.reply(QStringLiteral("<FEEDBACK>PAUSE_OK</FEEDBACK>"));
    });
    server.setHandler(QStringLiteral("SEND_FAX_RETRY"), [live](Connection &c, const Request &r) {
        ZTFaxTestOutbox::Fax *fax = live(r);
        // A live task is still refused when RETRY_CNT is missing or empty.
        if (!fax || r.value(QStringLiteral("RETRY_CNT")).isEmpty())
            return c.reply(kRefused);
        fax->status = 5;
        // A retry puts a fax back in the queue, including one a delete had taken out.
        fax->inQueue = true;
        c.reply(QStringLiteral("<FEEDBACK>RETRY_OK</FEEDBACK>"));
    });
    server.setHandler(QStringLiteral("DELETE_FAX"), [this, &outbox](Connection &c, const Request &r) {
        const quint32 id = taskID(r);
        ZTFaxTestOutbox::Fax *fax = outbox.find(id);
        if (!fax)
            return c.reply(QStringLiteral("<FEEDBACK>NOT FOUND</FEEDBACK>"));
        // The delete is acknowledged with a bare OK and no DELETE or REMOVE tags, and neither the
        // outbox nor the recycle bin changes.
        if (undeletable.contains(id))
            return c.reply(kOK);
        // Only the exact text "true" removes the fax for good; any other value moves it to the
        // recycle bin.
        const bool remove = r.value(QStringLiteral("REMOVE")) == QLatin1String("true");
        if (remove) {
            outbox.remove(id);
            recycled.removeAll(id);
        } else if (!recycled.contains(id)) {
            fax->inQueue = false;
            recycled << id;
        }
        c.reply(kOK + QStringLiteral("<DELETE>true</DELETE><REMOVE>%1</REMOVE>")
                          .arg(remove ? QStringLiteral("true") : QStringLiteral("false")));
    });
    server.setHandler(QStringLiteral("MODIFY_FAX"), [this, live](Connection &c, const Request &r) {
        ZTFaxTestOutbox::Fax *fax = live(r);
        if (!fax)
            return c.reply(kRefused);
        const QString text = value(r, QStringLiteral("STATUS"));
        // The text is kept even when it names no status: "read" sets status 12, while "nc" is
        // recorded and leaves the status unchanged.
        statusTexts.insert(fax->taskID, text);
        if (const quint32 status = statusFromText(text))
            fax->status = status;
        fax->remarks = value(r, QStringLiteral("REMARK"));
        c.reply(kOK);
    });
    server.setHandler(QStringLiteral("DISTRIBUTE_FAX"), [this, live](Connection &c, const Request &r) {
        ZTFaxTestOutbox::Fax *fax = live(r);
        if (!fax)
            return c.reply(kRefused);
        // The list is split on commas, so an empty RECV_LIST is stored as one empty entry.
        receivers.insert(fax->taskID, value(r, QStringLiteral("RECV_LIST")).split(QLatin1Char(',')));
        c.reply(kOK);
    });
}

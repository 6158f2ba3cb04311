#include "support/FaxServer/ZTFaxTestFaxCommands.h"

#include "support/FaxServer/ZTFaxTestServer.h"
#include "support/FaxServer/ZTFaxTestServerAdmin.h"

namespace {

QString value(const ZTFaxTestServerRequest &request, const QString &tag)
{
    return ZTFaxTestServerAdmin::unescape(request.value(tag));
}

qint64 taskID(const ZTFaxTestServerRequest &request)
{
    return request.value(QStringLiteral("TASKID")).toLongLong();
}

const QString kOK = QStringLiteral("<FEEDBACK>OK</FEEDBACK>");
const QString kRefused = QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>No such task</ERROR>");

} // namespace

ZTFaxTestFaxCommands::ZTFaxTestFaxCommands(ZTFaxTestServer &server)
{
    using Connection = ZTFaxTestServerConnection;
    using Request = ZTFaxTestServerRequest;

    server.setHandler(QStringLiteral("SEND_FAX_PAUSE"), [this](Connection &c, const Request &r) {
        const auto task = tasks.find(taskID(r));
        if (task == tasks.end() || task->deleted)
            return c.reply(kRefused);
        task->state = Task::Paused;
        c.reply(QStringLiteral("<FEEDBACK>PAUSE_OK</FEEDBACK>"));
    });
    server.setHandler(QStringLiteral("SEND_FAX_RETRY"), [this](Connection &c, const Request &r) {
        const auto task = tasks.find(taskID(r));
        if (task == tasks.end() || task->deleted || r.value(QStringLiteral("RETRY_CNT")).isEmpty())
            return c.reply(kRefused);
        task->state = Task::Retrying;
        c.reply(QStringLiteral("<FEEDBACK>RETRY_OK</FEEDBACK>"));
    });
    server.setHandler(QStringLiteral("DELETE_FAX"), [this](Connection &c, const Request &r) {
        const qint64 id = taskID(r);
        const auto task = tasks.find(id);
        if (task == tasks.end())
            return c.reply(QStringLiteral("<FEEDBACK>NOT FOUND</FEEDBACK>"));
        if (undeletable.contains(id))
            return c.reply(kOK);
        const bool remove = r.value(QStringLiteral("REMOVE")) == QLatin1String("true");
        if (remove)
            tasks.erase(task);
        else
            task->deleted = true;
        c.reply(kOK + QStringLiteral("<DELETE>true</DELETE><REMOVE>%1</REMOVE>")
                          .arg(remove ? QStringLiteral("true") : QStringLiteral("false")));
    });
    server.setHandler(QStringLiteral("MODIFY_FAX"), [this](Connection &c, const Request &r) {
        const auto task = tasks.find(taskID(r));
        if (task == tasks.end())
            return c.reply(kRefused);
        task->status = value(r, QStringLiteral("STATUS"));
        task->remark = value(r, QStringLiteral("REMARK"));
        c.reply(kOK);
    });
    server.setHandler(QStringLiteral("DISTRIBUTE_FAX"), [this](Connection &c, const Request &r) {
        const auto task = tasks.find(taskID(r));
        if (task == tasks.end())
            return c.reply(kRefused);
        task->receivers = value(r, QStringLiteral("RECV_LIST")).split(QLatin1Char(','));
        c.reply(kOK);
    });
}

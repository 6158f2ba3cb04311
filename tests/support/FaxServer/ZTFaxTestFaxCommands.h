#pragma once

// ZTFaxTestFaxCommands: the fax commands of a ZTFaxTestServer (pause, retry,
// delete, modify, distribute), acting on the faxes of its ZTFaxTestOutbox.
//
//   ZTFaxTestOutbox outbox(server);
//   ZTFaxTestFaxCommands commands(server, outbox);   // installs the handlers
//   outbox.add({.taskID = 77, .status = 6});
//   ... outbox.find(77)->status == 7                 // paused by the client
//
// Pause gives status 7, retry status 5; a modify sets the remarks and, for a
// read-state text other than "nc", the status it names; a delete removes the
// fax for good or moves it to the server's recycle bin (out of the queue).
// An unknown task: pause and retry answer FEEDBACK "ERROR" with an ERROR
// text, delete "NOT FOUND", modify and distribute "ERROR". Values are kept
// unescaped ("&lt" / "&gt" read back as "<" / ">").

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ZTFaxTestOutbox;
class ZTFaxTestServer;

class ZTFaxTestFaxCommands
{
public:
    ZTFaxTestFaxCommands(ZTFaxTestServer &server, ZTFaxTestOutbox &outbox);

    // Tasks in the server's recycle bin (deleted, not removed).
    QList<quint32> recycled;
    // The last STATUS text and RECV_LIST users a task was given.
    QHash<quint32, QString> statusTexts;
    QHash<quint32, QStringList> receivers;
    // Tasks whose delete the server acknowledges without carrying it out.
    QList<quint32> undeletable;
};

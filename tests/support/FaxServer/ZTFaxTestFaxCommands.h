#pragma once

// ZTFaxTestFaxCommands: the fax commands of a ZTFaxTestServer (pause, retry,
// delete, modify, distribute), answered from server-side tasks the test can
// set up and inspect.
//
//   ZTFaxTestFaxCommands commands(server);      // installs the handlers
//   commands.tasks[77] = {};                    // a task waiting to be sent
//   ... commands.tasks[77].state == Task::Paused
//
// Values are kept unescaped ("&lt" / "&gt" read back as "<" / ">"). An
// unknown task: pause and retry answer FEEDBACK "ERROR" with an ERROR text,
// delete answers "NOT FOUND", modify and distribute "ERROR".

#include <QHash>
#include <QString>
#include <QStringList>

class ZTFaxTestServer;

class ZTFaxTestFaxCommands
{
public:
    struct Task
    {
        enum State { Waiting, Sending, Paused, Retrying };
        State state = Waiting;
        QString status;          // the last MODIFY_FAX STATUS
        QString remark;          // the last MODIFY_FAX REMARK
        QStringList receivers;   // the last DISTRIBUTE_FAX list
        bool deleted = false;    // in the server's recycle bin
    };

    explicit ZTFaxTestFaxCommands(ZTFaxTestServer &server);

    // Tasks by ID; one deleted for good leaves the map.
    QHash<qint64, Task> tasks;
    // Task IDs whose delete the server acknowledges without carrying it out.
    QList<qint64> undeletable;
};

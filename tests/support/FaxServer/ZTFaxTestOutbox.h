#pragma once

// ZTFaxTestOutbox: the faxes a ZTFaxTestServer holds (its send queue and its
// fax history), with task IDs and statuses a test can move, and the uploads
// it has accepted. Installs the handlers of SENDFAX and GET_SEND_FAX_STATUS
// (a task list "12,15,20", "all in queue" and "query history").
//
//   ZTFaxTestServer server;
//   ZTFaxTestOutbox outbox(server);
//   outbox.add(ZTFaxTestOutbox::sentFax(12, "5550100"));
//   outbox.setStatus(12, 2);                        // the server finished it
//   outbox.uploads().first().file                   // what a client uploaded
//
// Items are written by the outbox's own encoder (not the client's), so a test
// checks the client's reader against an independent writer. Item bytes follow
// a status reply one block per "R" continuation, `itemBlockSizes` first and
// then `itemBlockSize` bytes each; a new GET_SEND_FAX_STATUS instead of a
// continuation drops the items left. A task list that names an unknown task, a
// queue without faxes and a history window without faxes are answered with
// ERROR "FAX ITEM NOT FOUND", as the server does.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class ZTFaxTestServer;
class ZTFaxTestServerConnection;
struct ZTFaxTestServerRequest;

class ZTFaxTestOutbox
{
public:
    struct Fax
    {
        quint32 taskID = 0;          // 0 in add(): the next free task ID
        quint32 status = 5;          // fax status 0..15 (5 waiting)
        bool inQueue = true;         // listed by "all in queue"
        bool received = false;       // history direction "recv" (else "send")
        QString user;                // the server user it belongs to ("" for public)
        QString phoneNumber;         // the number dialled (sent faxes)
        QString callerID;            // the sending station (received faxes)
        QString receiver;
        QString sender;
        QString remarks;
        QString issue;               // failure reason
        QString fileName;
        quint32 fileID = 0;
        quint32 priority = 2;
        quint32 quality = 1;
        quint32 totalPage = 1;
        quint32 sendedPage = 0;
        quint32 totalDial = 3;
        quint32 alreadyDial = 0;
        quint32 sendingPercentage = 0;
        qint32 sendingState = 0;
        quint32 sendingBaudrate = 0;
        quint32 spendTime = 0;
        quint32 taskGroup = 0;
        quint32 lineNumber = 1;
        bool isPublic = false;
        QDateTime dateTime;          // invalid: the time add() ran

        // The 1024-byte item of this fax as the server sends it.
        QByteArray itemData(quint32 serverID) const;
    };

    // One accepted (or refused) SENDFAX upload.
    struct Upload
    {
        qint64 fileLength = 0;       // FILELEN as announced
        qint64 headerSize = 0;       // HEADERSIZE
        int bufferSize = 0;          // BUFSIZE
        QByteArray item;             // the first HEADERSIZE bytes
        QByteArray file;             // the rest
        QList<int> chunkSizes;       // the raw chunks as the client sent them
        quint32 taskID = 0;          // 0 when refused
        bool complete = false;       // every announced byte arrived
    };

    // One "query history" window as the client asked for it.
    struct HistoryQuery
    {
        QString user;
        QString begin;               // QY_DTBGN as sent
        QString end;                 // QY_DTEND as sent
        QString type;                // QY_TYPE as sent
    };

    explicit ZTFaxTestOutbox(ZTFaxTestServer &server);

    // A sent fax waiting in the queue (task ID 0: assigned by add()).
    static Fax sentFax(quint32 taskID = 0, const QString &phoneNumber = QStringLiteral("5550100"),
                       const QDateTime &dateTime = {});

    // Adds a fax and returns its task ID.
    quint32 add(Fax fax);
    // Adds one copy of the fax per time, each with the next task ID.
    void addMany(const Fax &fax, const QList<QDateTime> &times);
    Fax *find(quint32 taskID);
    bool setStatus(quint32 taskID, quint32 status);
    bool setRemarks(quint32 taskID, const QString &remarks);
    bool remove(quint32 taskID);
    QList<Fax> &faxes() { return m_faxes; }

    // Uploads and queries as they arrived.
    QList<Upload> uploads() const { return m_uploads; }
    QStringList polledTaskLists() const { return m_polledTaskLists; }
    QList<HistoryQuery> historyQueries() const { return m_historyQueries; }

    // Upload behaviour.
    void setNextTaskID(quint32 taskID) { m_nextTaskID = taskID; }
    // Every upload is answered with FEEDBACK "FAIL" and this ERROR (null: accepted).
    void refuseUploads(const QString &error) { m_uploadRefusal = error; }
    // Continuations "R" without the zero unit.
    void setShortContinuation(bool shortForm) { m_shortContinuation = shortForm; }
    // The next upload's connection is closed after this many chunks (once).
    void dropUploadAfterChunks(int chunks) { m_dropAfterChunks = chunks; }

    // Status replies: sizes of the first item blocks, then itemBlockSize each.
    QList<int> itemBlockSizes;
    int itemBlockSize = 1200;

    // Server-side GMT wall-clock text of a history window ("yyyy-M-d HH:mm:ss").
    static QDateTime parseWindowTime(const QString &text);

private:
    void answerStatus(ZTFaxTestServerConnection &connection, const ZTFaxTestServerRequest &request);
    void sendItems(ZTFaxTestServerConnection &connection, const QByteArray &items);
    void receiveUpload(ZTFaxTestServerConnection &connection, qsizetype uploadIndex);
    QByteArray continuation() const;
    quint32 serverID() const;

    ZTFaxTestServer &m_server;
    QList<Fax> m_faxes;
    QList<Upload> m_uploads;
    QStringList m_polledTaskLists;
    QList<HistoryQuery> m_historyQueries;
    quint32 m_nextTaskID = 1;
    QString m_uploadRefusal;
    bool m_shortContinuation = false;
    int m_dropAfterChunks = -1;
};

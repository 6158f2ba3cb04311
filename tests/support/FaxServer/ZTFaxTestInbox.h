#pragma once

// ZTFaxTestInbox: the received faxes of a ZTFaxTestServer. Answers
// GET_NEW_FAX (the first fax whose task is above TASK, COUNT the number of
// such faxes; COUNT 0 when none is left) and GET_SEND_FAX_STATUS of a
// received fax (AMOUNT 1, then its 1024-byte item on the "R" continuation),
// and keeps every fax's TIFF in a ZTFaxTestFileStore under the path the
// client asks DOWN_FILE for ("$STG_DIR$FAXFILES\00\01\A2\B3.tif").
//
//   ZTFaxTestFileStore files(server);
//   ZTFaxTestInbox inbox(server, files);
//   inbox.addFax(ZTFaxTestInbox::fax(7, 0x0001A2B3, tiffBytes));
//
// The item is written here byte by byte (not with the client's codec), so
// tests check the client's reading of it.

#include <QByteArray>
#include <QList>
#include <QString>

class ZTFaxTestServer;
class ZTFaxTestFileStore;

class ZTFaxTestInbox
{
public:
    struct Fax
    {
        quint32 taskID = 0;
        quint32 fileID = 0;
        // The tags of the GET_NEW_FAX reply; a null text leaves the tag out.
        QString serverID;  // SVRID; null: the server's own ID
        QString fileText;  // FILE; null: "%08X" of fileID
        QString callerID = QStringLiteral("0123456");
        QString sender = QStringLiteral("Acme Ltd");
        QString receiver = QStringLiteral("Front Desk");
        QString line = QStringLiteral("1");
        QString time = QStringLiteral("2024-03-05 08:09:10");
        QString remark;
        QString statusID = QStringLiteral("11");
        // What the item adds.
        quint32 itemStatus = 11;
        quint32 totalPage = 1;
        quint32 taskGroup = 0;
        quint32 spendTime = 42;
        quint32 lineNumber = 1;
        QString itemRemarks;
        QByteArray tiff;
    };

    ZTFaxTestInbox(ZTFaxTestServer &server, ZTFaxTestFileStore &files);

    static Fax fax(quint32 taskID, quint32 fileID, const QByteArray &tiff);
    // A small G3 fax TIFF of that many pages (each a little different).
    static QByteArray sampleTIFF(int pages = 1);
    // "$STG_DIR$FAXFILES\" + the eight hex digits in pairs + ".tif".
    static QString serverPath(quint32 fileID);
    // The 1024-byte item of the fax on a server with that ID.
    static QByteArray itemData(const Fax &fax, quint32 serverID);

    // Stores the fax and its file (when it has one).
    void addFax(const Fax &fax);
    QList<Fax> faxes() const { return m_faxes; }
    // GET_SEND_FAX_STATUS answers with this AMOUNT (default 1).
    void setItemAmount(int amount) { m_itemAmount = amount; }
    // The item goes out in parts of this size, one per "R" (default whole).
    void setItemPartSize(int size) { m_itemPartSize = size; }
    // Task IDs of the GET_NEW_FAX requests, in order.
    QList<qint64> requestedTasks() const { return m_requestedTasks; }

private:
    ZTFaxTestServer &m_server;
    ZTFaxTestFileStore &m_files;
    QList<Fax> m_faxes;
    QList<qsizetype> m_byTask; // indices into m_faxes, by task
    int m_itemAmount = 1;
    int m_itemPartSize = 1024;
    QList<qint64> m_requestedTasks;
};

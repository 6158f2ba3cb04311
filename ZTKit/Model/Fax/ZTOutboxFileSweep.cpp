#include "Model/Fax/ZTOutboxFileSweep.h"

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Database/ZTSQLiteResultSet.h"
#include "Database/ZTStoreBirth.h"
#include "Expand/File/ZTFileHelper.h"
#include "Expand/Log/ZTLogHelper.h"
#include "Foundation/ZTMainQueue.h"
#include "Foundation/ZTOperationQueue.h"
#include "Model/Fax/ZTFaxFiles.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QFileInfo>

namespace {

// A file written before this store was made may be named by a store set
// aside (or by one that comes back); none of this store's sends made it.
bool predatesTheStore(const QString &fileID, qint64 born)
{
    const QString base = ZTFileHelper::outboxFaxFilePathWithFileID(fileID);
    for (const QString &path : {ZTFaxFiles::safeFaxFilePath(base), ZTFaxFiles::thumbnailsFilePath(base)}) {
        if (QFileInfo::exists(path) && ZTStoreBirth::predates(path, born))
            return true;
    }
    return false;
}

} // namespace

void ZTOutboxFileSweep::sweep(std::function<void(int removed)> done)
{
    ZTOperationQueue::executeBlock([done = std::move(done)]() mutable {
        const QStringList listed = ZTFaxFiles::outboxFileIDsInFolder();
        ZTMainQueue::async([listed, done = std::move(done)] {
            const QStringList orphans = listed.isEmpty() ? QStringList() : fileIDsWithoutRow(listed);
            const int removed = orphans.isEmpty() ? 0 : ZTFaxFiles::removeUnclaimedOutboxFiles(orphans);
            if (removed > 0)
                ZTLog(QStringLiteral("Removed the files of %1 outbox faxes that no row names").arg(removed));
            if (done)
                done(removed);
        });
    });
}

QStringList ZTOutboxFileSweep::fileIDsWithoutRow(const QStringList &listed)
{
    ZTDAO &dao = ZTDAO::DAO();
    if (dao.status() != ZTDAO::StatusReady || !dao.tableAlreadyExisted(QStringLiteral("Fax")))
        return {};
    // Every account's rows, in one pass: the folder is theirs as well.
    auto rows = dao.database().executeQuery(QStringLiteral("SELECT DISTINCT fileID FROM Fax WHERE type = ?;"),
                                            {qint64(ZTFaxModel::TypeOutbox)});
    if (!rows)
        return {};
    // Compared as a row removing its files compares them, ignoring case.
    QSet<QString> named;
    while (rows->next())
        named.insert(rows->stringForColumn(QStringLiteral("fileID")).toLower());
    if (rows->hadError()) {
        ZTLogWithInfo(QStringLiteral("The outbox rows could not be read: %1").arg(dao.database().lastErrorMessage()),
                      ZT_LOG_POSITION);
        return {};
    }
    const std::optional<qint64> born = ZTStoreBirth::read(dao);
    if (!born)
        return {};
    QStringList orphans;
    for (const QString &fileID : listed) {
        if (!named.contains(fileID.toLower()) && !predatesTheStore(fileID, *born))
            orphans.append(fileID);
    }
    return orphans;
}

#pragma once

// An address book as a start finds it on disk: a database file in a
// temporary folder with one local account and `count` contacts of two
// numbers each (a fax number and an "Office" one), written once per process
// and count with bound inserts in one transaction. `ZTBenchOpenedStore` opens
// that file as a program start does (tables set up, account list loaded), so
// the address book is read from disk, not from what the writer left in memory.

#include "Database/ZTDAO.h"
#include "Database/ZTSQLiteDatabase.h"
#include "Model/User/ZTUserModel.h"
#include "Service/User/ZTSessionManagerFactory.h"
#include "Service/User/ZTUserSession.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTFakeSessionManagers.h"
#include "support/ZTTestWait.h"

#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>

struct ZTBenchAddressBookFile
{
    QString path;  // the database file
    QString error; // null when written
};

inline QString ZTBenchContactFirstName(int i)
{
    // Names spread over every letter, as a real address book's are.
    return QString(QChar(u'A' + i % 26)) + QStringLiteral("name %1").arg(i);
}

inline QString ZTBenchWriteAddressBook(const QString &path, int count)
{
    ZTDAO dao(path, ZTTestDAO::programTables(), ZTTestDAO::programLoaders());
    ZTDAO::useInstance(&dao);
    const auto done = qScopeGuard([] { ZTDAO::useInstance(nullptr); });
    dao.initialization();
    if (!ZTWaitUntil([&] { return dao.status() == ZTDAO::StatusReady; }, 60000))
        return QStringLiteral("the database did not open");
    auto user = ZTUserModel::newUser();
    user->setName(QStringLiteral("owner"));
    user->setDisplayPassword(QStringLiteral("Road-2026"));
    if (!user->localReigster())
        return QStringLiteral("the account was not stored");
    ZTSQLiteDatabase &database = dao.database();
    if (!database.beginTransaction())
        return QStringLiteral("no transaction");
    const QString contactSQL = QStringLiteral(
        "INSERT INTO Contacts (UID, type, profilePicID, lastName, firstName, companyName, displayName, remarks, "
        "isStarred) VALUES (?, 0, 0, '', ?, ?, ?, '', 0);");
    const QString phoneSQL =
        QStringLiteral("INSERT INTO Phone (UID, contactsID, number, isCustomTag, tagName) VALUES (?, ?, ?, ?, ?);");
    for (int i = 0; i < count; ++i) {
        const QString name = ZTBenchContactFirstName(i);
        const QString company = QStringLiteral("Company %1").arg(i / 10);
        // The display name as a saved contact stores it.
        const QString display = QStringLiteral("%1 (%2)").arg(company, name);
        if (!database.executeUpdate(contactSQL, {user->DBID(), name, company, display})) {
            database.rollback();
            return QStringLiteral("the contacts were not stored");
        }
        const qint64 contactID = database.lastInsertRowId();
        const QString fax = QStringLiteral("0755%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString office = QStringLiteral("0756%1").arg(i, 6, 10, QLatin1Char('0'));
        if (!database.executeUpdate(phoneSQL, {user->DBID(), contactID, fax, 0, QString(QLatin1String(""))}) ||
            !database.executeUpdate(phoneSQL, {user->DBID(), contactID, office, 1, QStringLiteral("Office")})) {
            database.rollback();
            return QStringLiteral("the numbers were not stored");
        }
    }
    if (!database.commit())
        return QStringLiteral("the contacts were not stored");
    dao.close();
    return QString();
}

// The file of `count` contacts, written at the first call for that count.
inline const ZTBenchAddressBookFile &ZTBenchAddressBook(int count)
{
    static QTemporaryDir folder;
    static QMap<int, ZTBenchAddressBookFile> files;
    auto found = files.find(count);
    if (found == files.end()) {
        ZTBenchAddressBookFile file;
        file.path = folder.filePath(QStringLiteral("Zantro-%1.db").arg(count));
        file.error = folder.isValid() ? ZTBenchWriteAddressBook(file.path, count)
                                      : QStringLiteral("no temporary folder");
        found = files.insert(count, file);
    }
    return *found;
}

// The file opened as a start opens it, answered by ZTDAO::DAO() while it
// lives. A session started on it runs with in-memory stand-ins for its
// managers (no server is reached); whatever session is running ends with it.
class ZTBenchOpenedStore
{
public:
    explicit ZTBenchOpenedStore(const QString &path)
        : m_dao(path, ZTTestDAO::programTables(), ZTTestDAO::programLoaders())
    {
        ZTSessionManagerFactory::setMaker([](const ZTUserModelPtr &) {
            return ZTSessionManagers{std::make_shared<ZTFakeFaxManager>(), std::make_shared<ZTFakeDeviceManager>()};
        });
        ZTDAO::useInstance(&m_dao);
        m_dao.initialization();
        m_ready = ZTWaitUntil([this] { return m_dao.status() == ZTDAO::StatusReady; }, 60000);
    }
    ~ZTBenchOpenedStore()
    {
        if (const ZTUserModelPtr user = m_dao.user())
            ZTUserSession::end(user);
        m_dao.close();
        ZTDAO::useInstance(nullptr);
        ZTSessionManagerFactory::setMaker({});
    }
    ZTBenchOpenedStore(const ZTBenchOpenedStore &) = delete;
    ZTBenchOpenedStore &operator=(const ZTBenchOpenedStore &) = delete;

    bool isReady() const { return m_ready; }
    // The stored account, as the account list of the start holds it.
    ZTUserModelPtr account() const { return m_dao.userList().value(0); }

private:
    ZTDAO m_dao;
    bool m_ready = false;
};

#pragma once

#include "Database/ZTDBColumn.h"
#include "Database/ZTDBCondition.h"
#include "Database/ZTDBQueryBuilder.h"
#include "Database/ZTSQLiteDatabase.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// What the DAO holds for the running session belongs to the layers above;
// it is only named here.
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;
class ZTFaxManagerInterface;
using ZTFaxManagerInterfacePtr = std::shared_ptr<ZTFaxManagerInterface>;
class ZTDeviceManagerInterface;
using ZTDeviceManagerInterfacePtr = std::shared_ptr<ZTDeviceManagerInterface>;
class ZTContactsModel;
using ZTContactsModelPtr = std::shared_ptr<ZTContactsModel>;
class ZTContactsPhoneModel;
using ZTContactsPhoneModelPtr = std::shared_ptr<ZTContactsPhoneModel>;

// Posted (no object) on the main thread whenever `status` changes.
inline const QString kZTDAOStatusDidChangeNotification = QStringLiteral("kZTDAOStatusDidChangeNotification");

// The one object through which the program reaches its SQLite database
// "Zantro.db", and the SQL primitives the records build on.
//
// Start-up (`initialization`): opens the database on the calling thread and
// announces status 1; runs every registered table set-up, in order, on a
// worker of the global thread pool; then, back on the main thread, runs the
// registered loaders and announces status 4. The connection is handed over
// explicitly: the worker owns it between status 1 and the return to the main
// thread, and the main thread owns it from then on. Until status 4 every
// primitive called on the main thread fails (nothing may use the database
// before it is ready).
//
// Primitives answer false / null / 0 / empty when their statement fails or is
// refused; nothing is thrown. Table and column names must be plain identifiers
// from the program's code. Values always travel bound. An empty condition list
// means no WHERE part (the whole table); an update or delete whose conditions
// miss a value is refused rather than widened.
class ZTDAO : public QObject
{
    Q_OBJECT

public:
    enum Status : quint64 {
        StatusNone = 0,
        StatusOpened = 1, // database open, tables being set up
        StatusReady = 4,  // tables set up and loaders run
    };

    // Creates or migrates one table. Runs on the set-up worker; use only the
    // DAO it is given.
    using TableSetUp = std::function<bool(ZTDAO &dao)>;
    // Loads start-up state on the main thread before status 4.
    using StartUpLoader = std::function<void(ZTDAO &dao)>;
    struct TableSetUpEntry
    {
        QString tableName;
        TableSetUp setUp;
    };

    // The program's instance on the data folder's "Zantro.db", created and
    // started on first use. `singleton()` is the same.
    static ZTDAO &DAO();
    static ZTDAO &singleton();
    // Makes DAO() answer `dao` instead of the program's instance (tests and
    // tools on a database of their own); null goes back to the program's.
    // The caller keeps `dao` alive while it is in use.
    static void useInstance(ZTDAO *dao);

    // Registration for the program's instance; call before its first use.
    // The seven tables "User", "Fax", "Device", "DeviceManager", "Contacts",
    // "Phone", "Classified" are set up in that order, whatever the order of
    // registration; any other table follows in registration order. A second
    // registration of a table replaces the first.
    static void registerTableSetUp(const QString &tableName, TableSetUp setUp);
    static void registerStartUpLoader(StartUpLoader loader);

    // An instance on its own file (tests, tools); the set-ups are ordered as
    // above. Nothing happens before `initialization()`.
    explicit ZTDAO(const QString &databasePath, QList<TableSetUpEntry> tableSetUps = {},
                   QList<StartUpLoader> loaders = {}, QObject *parent = nullptr);
    ~ZTDAO() override;

    void initialization();
    // Sets the status and description and posts the notification on the main
    // thread (queued there when called from another thread).
    void updateStatus(quint64 status, const QString &description);
    quint64 status() const { return m_status; }
    // Why the database could not be opened; null when all went well.
    QString statusDescription() const { return m_statusDescription; }
    // SQLite's own word for why the last start-up could not open the database
    // (a damaged or foreign file, one that cannot be written); null when it
    // opened. The start-up still reaches status 4 then, with nothing loaded.
    QString openError() const { return m_openError; }
    // What kind of failure that was: only a damaged store may be set aside; a
    // read-only, locked or unopenable one is intact and must be mended instead.
    ZTSQLiteDatabase::OpenFailure openFailure() const { return m_openFailureKind; }
    // Keeps a damaged database aside, in a new folder beside it
    // ("<file>.damaged-<date and time>") with its journals and the folders
    // only its rows name (accounts, outbox and inbox files, the older fax
    // layout), then runs the start-up again on a fresh file. All or nothing:
    // on failure everything is put back, `error` says why, and the start-up
    // runs again as before. A store that is not damaged (read-only, locked,
    // unopenable) is refused and left as it is. Answers the folder kept aside.
    QString setDamagedStoreAside(QString *error = nullptr);
    // Closes the connection when the program ends, so the write-ahead log is
    // folded back into the file; every later statement fails.
    void close();
    // Removes the data folder with everything in it, creates it anew and runs
    // the start-up again. The logged-in account is logged out first (through
    // the session end the user session installs), so nothing of its session
    // (managers, server sessions) keeps running over the removed database.
    void cleanUpData();
    // How a logged-in account's session ends; installed by the user session
    // when it starts one (this layer cannot reach it directly).
    using SessionEnd = std::function<void(const ZTUserModelPtr &user)>;
    static void setSessionEnd(SessionEnd end);

    // The running session, main thread only. `user` is the logged-in account
    // (null while nobody is logged in) and `userID` its row ID, 0 without one:
    // the records' "UID" comes from it. `userList` every stored account, most
    // recently used first, one object per row; the managers are the session's.
    // `setUser` is a template only so that this layer need not include the
    // account record: `User` is ZTUserModel.
    ZTUserModelPtr user() const { return m_user; }
    qint64 userID() const { return m_userID; }
    template <class User>
    void setUser(const std::shared_ptr<User> &user)
    {
        m_user = user;
        m_userID = user ? user->DBID() : 0;
    }
    void setUser(std::nullptr_t)
    {
        m_user = nullptr;
        m_userID = 0;
    }
    QList<ZTUserModelPtr> &userList() { return m_userList; }
    const QList<ZTUserModelPtr> &userList() const { return m_userList; }
    void setUserList(const QList<ZTUserModelPtr> &users) { m_userList = users; }
    ZTFaxManagerInterfacePtr faxManager() const { return m_faxManager; }
    void setFaxManager(const ZTFaxManagerInterfacePtr &manager) { m_faxManager = manager; }
    ZTDeviceManagerInterfacePtr deviceManager() const { return m_deviceManager; }
    void setDeviceManager(const ZTDeviceManagerInterfacePtr &manager) { m_deviceManager = manager; }

    // The logged-in account's address book (filled by
    // ZTContactsModel::getFromTheDatabase and kept in step by its
    // operations): every contact in load order, contacts by DBID and every
    // number by DBID.
    QList<ZTContactsModelPtr> &contactsList() { return m_contactsList; }
    QMap<qint64, ZTContactsModelPtr> &contactsMap() { return m_contactsMap; }
    // Handing out the numbers for change counts as a change of them (see
    // `phoneRevision`); readers take the const one.
    QMap<qint64, ZTContactsPhoneModelPtr> &phoneMap()
    {
        notePhonesChanged();
        return m_phoneMap;
    }
    const QMap<qint64, ZTContactsPhoneModelPtr> &phoneMap() const { return m_phoneMap; }
    // Moves whenever the loaded numbers may have changed: `phoneMap` handed
    // out for change, a number's text set, a DAO made, ended or put in use.
    // What is built from the numbers (the lookup by ending) is rebuilt when
    // it moved, so no change path can leave it stale. Any thread.
    static quint64 phoneRevision();
    static void notePhonesChanged();

    ZTSQLiteDatabase &database() { return *m_database; }
    QString databasePath() const { return m_database->databasePath(); }

    bool createTable(const QString &table, const ZTDBColumnList &columns);
    bool tableAlreadyExisted(const QString &table);
    // Renames the table `oldName` to `newName`.
    bool table(const QString &oldName, const QString &newName);
    // Copies the named columns of every row of `fromTable` into `toTable`.
    bool importColumns(const QStringList &columns, const QString &fromTable, const QString &toTable);
    bool dropTable(const QString &table);
    // The columns as SQLite describes them (no default values); empty on failure.
    ZTDBColumnList columnsFromTable(const QString &table);
    std::optional<qint64> lastInsertRowID();
    bool existsAtTable(const QString &table, const ZTDBConditionList &conditions);

    // Null on failure; the caller reads the rows and closes the set.
    std::unique_ptr<ZTSQLiteResultSet> selectColumns(const QStringList &columns, const QString &table,
                                                     const ZTDBConditionList &conditions,
                                                     const QStringList &orderByColumns, bool isDesc, bool pageQuery,
                                                     qint64 pageIndex, qint64 limitCount);
    std::unique_ptr<ZTSQLiteResultSet> selectColumns(const QStringList &columns, const QString &table,
                                                     const ZTDBConditionList &conditions,
                                                     const QStringList &orderByColumns, bool isDesc,
                                                     qint64 limitMaxCount);
    std::unique_ptr<ZTSQLiteResultSet> selectColumns(const QStringList &columns, const QString &table,
                                                     const ZTDBConditionList &conditions);
    std::unique_ptr<ZTSQLiteResultSet> selectAllFromTable(const QString &table, const ZTDBConditionList &conditions);
    // `function` is a ZTDBQueryBuilder::Function code.
    std::unique_ptr<ZTSQLiteResultSet> selectColumn(const QString &column, quint64 function, const QString &table,
                                                    const ZTDBConditionList &conditions);
    quint64 countWithTable(const QString &table, const ZTDBConditionList &conditions);

    bool insertValuesMap(const QVariantMap &values, const QString &table, QString *error = nullptr);
    bool updateValuesMap(const QVariantMap &values, const QString &table, const ZTDBConditionList &conditions);
    bool updateValuesMap(const QVariantMap &values, const QString &table, const QVariantMap &conditionMap);
    bool deleteFromTable(const QString &table, const ZTDBConditionList &conditions);

private:
    // Ends the session, forgets the loaded records and closes the file, before
    // the store is replaced.
    void closeForReplacement();
    static QList<TableSetUpEntry> &registeredTableSetUps();
    static QList<StartUpLoader> &registeredLoaders();
    static SessionEnd &sessionEnd();
    // Logs the account out, then closes and drops whatever session holders remain.
    void endSession();
    static QList<TableSetUpEntry> ordered(QList<TableSetUpEntry> setUps);

    void runTableSetUps(quint64 generation, bool opened);
    void finishStartUp(quint64 generation);
    void waitForSetUp();

    std::unique_ptr<ZTSQLiteDatabase> m_database;
    const QList<TableSetUpEntry> m_tableSetUps;
    const QList<StartUpLoader> m_loaders;

    quint64 m_status = StatusNone;
    QString m_statusDescription;
    QString m_openFailure;
    QString m_openError;
    ZTSQLiteDatabase::OpenFailure m_openFailureKind = ZTSQLiteDatabase::OpenFailure::None;
    quint64 m_generation = 0;
    QFuture<void> m_setUp;

    ZTUserModelPtr m_user;
    qint64 m_userID = 0;
    QList<ZTUserModelPtr> m_userList;
    ZTFaxManagerInterfacePtr m_faxManager;
    ZTDeviceManagerInterfacePtr m_deviceManager;
    QList<ZTContactsModelPtr> m_contactsList;
    QMap<qint64, ZTContactsModelPtr> m_contactsMap;
    QMap<qint64, ZTContactsPhoneModelPtr> m_phoneMap;
};

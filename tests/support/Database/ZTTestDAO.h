#pragma once

#include "Database/ZTDAO.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A ZTDAO on a fresh database file of its own, started and answered by
// ZTDAO::DAO() while it lives, so records under test never share rows with
// another test. `restart` opens the same file again, as a second program
// start does (with the same or other table set-ups).
class ZTTestDAO
{
public:
    explicit ZTTestDAO(QList<ZTDAO::TableSetUpEntry> setUps = {}, QList<ZTDAO::StartUpLoader> loaders = {});
    ~ZTTestDAO();
    ZTTestDAO(const ZTTestDAO &) = delete;
    ZTTestDAO &operator=(const ZTTestDAO &) = delete;

    // Whether the last start reached status 4 in time.
    bool isReady() const { return m_ready; }
    ZTDAO &dao() { return *m_dao; }
    QString databasePath() const { return m_databasePath; }

    bool restart(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders = {});

    // Every table the program sets up, in its order, and its start-up loader
    // of the account list: a database as the program has it.
    static QList<ZTDAO::TableSetUpEntry> programTables();
    static QList<ZTDAO::StartUpLoader> programLoaders();

private:
    bool start(QList<ZTDAO::TableSetUpEntry> setUps, QList<ZTDAO::StartUpLoader> loaders);

    QTemporaryDir m_folder;
    QString m_databasePath;
    std::unique_ptr<ZTDAO> m_dao;
    bool m_ready = false;
};

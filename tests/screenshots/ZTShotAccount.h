#pragma once

// A database of the tour's own with a logged-in account, both as long as
// `owner` lives: a picture's screen keeps what it shows until it goes.

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"

#include <QObject>

inline ZTLoggedInAccount *shotAccount(QObject *owner, const QList<ZTDAO::TableSetUpEntry> &tables,
                                      ZTLoggedInAccount::Managers managers)
{
    auto *db = new ZTTestDAO(tables);
    auto *account = new ZTLoggedInAccount(*db, 7, managers);
    QObject::connect(owner, &QObject::destroyed, [db, account] {
        delete account;
        delete db;
    });
    return account;
}

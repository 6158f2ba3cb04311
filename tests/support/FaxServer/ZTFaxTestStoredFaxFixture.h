/*
 * Extends the active-device fixture so fax tests start with a Fax table, a user whose DBID is
 * kUserID set on the DAO, and helpers that insert inbox or outbox rows tagged with the fixture's
 * device and read a row back by DBID. ZTFaxNotificationRecorder observes the named notifications
 * for as long as it lives and appends each posting as text, so a test can compare what was posted
 * with a string list.
 */
#pragma once

// The active-device fixture with a "Fax" table, a logged-in account, stored
// faxes of the fixture's server and a recorder of the fax notifications.

#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/User/ZTUserModel.h"
#include "support/FaxServer/ZTFaxTestActiveDeviceFixture.h"

#include <QStringList>

// Records the given notifications as "name" (no object) or "name DBID".
class ZTFaxNotificationRecorder
{
public:
    explicit ZTFaxNotificationRecorder(const QStringList &names)
    {
        for (const QString &name : names) {
            ZTObject::observeNotification(this, name, [this](const ZTNotification &notice) {
                const ZTFaxModelPtr fax = notice.object.value<ZTFaxModelPtr>();
                // When the notice's object holds a fax, its DBID follows the name, so a fax with
                // DBID 12 is recorded as "name 12"; with no object, or a null pointer, only the
                // name is kept.
                posted << (fax ? QStringLiteral("%1 %2").arg(notice.name).arg(fax->DBID()) : notice.name);
            });
        }
    }
    // Cancels every observation made with this recorder as observer, so no handler that captured
    // this can run once it is gone.
    ~ZTFaxNotificationRecorder() { ZTObject::cancelObserveNotifications(this); }

    QStringList posted;
};

class ZTFaxTestStoredFaxFixture : public ZTFaxTestActiveDeviceFixture
{
protected:
    static constexpr qint64 kUserID = 7;

    QList<ZTDAO::TableSetUpEntry> tableSetUps() const override
    {
        // Only the Fax table is prepared for these tests.
        return {{QStringLiteral("Fax"), &ZTFaxModel::initTable}};
    }

    void SetUp() override
    {
        ZTFaxTestActiveDeviceFixture::SetUp();
        // The base SetUp runs first; the user is then set on the DAO with only its DBID filled in.
        auto user = std::make_shared<ZTUserModel>();
        user->setDBID(kUserID);
        dao().setUser(user);
    }

    ZTFaxModelPtr storedInbox(qint64 taskID, qint32 status = ZTFaxModel::StatusUnread)
    {
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setTaskID(taskID);
        fax->setDeviceHexID(deviceID());
        fax->setStatus(status);
        fax->setCallerID(QStringLiteral("0123"));
        // EXPECT rather than ASSERT: a failed insert marks the test failed but the fax is still
        // returned.
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    ZTFaxModelPtr storedOutbox(qint64 taskID, qint32 status)
    {
        ZTFaxModelPtr fax = ZTFaxModel::outboxFaxWithFaxNumber(QStringLiteral("5551234"), QStringLiteral("Bob"), nullptr);
        fax->setTaskID(taskID);
        fax->setDeviceHexID(deviceID());
        fax->setStatus(status);
        // A fixed dateTime of 100 gives tests a known value to compare with the dateTime column
        // that storedRow reads.
        fax->setDateTime(100);
        EXPECT_TRUE(fax->insert());
        return fax;
    }

    // The stored values of a fax's row, as text; empty when there is no row.
    QVariantMap storedRow(qint64 DBID)
    {
        ZTDBConditionList where;
        ZTArray::addCondition(where, QStringLiteral("DBID"), ZTDBCondition::MatchingEqual, DBID);
        auto rows = dao().selectAllFromTable(QStringLiteral("Fax"), where);
        QVariantMap row;
        // Only the first matching row is read; a NULL column maps to an invalid QVariant, so NULL
        // and empty text stay apart.
        if (rows && rows->next()) {
            for (const QString &column : {"status", "remarks", "isFavorite", "favoriteGroup", "favoriteTime",
                                          "isDeleted", "deleteTime", "dateTime"})
                row.insert(column, rows->columnIsNull(column) ? QVariant() : QVariant(rows->stringForColumn(column)));
        }
        return row;
    }
};

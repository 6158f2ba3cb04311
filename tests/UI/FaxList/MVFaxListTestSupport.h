/*
 * Shared support for the fax-list UI tests. MVFaxTestList is a concrete list of one fixed type
 * over MVFaxListBaseViewController; it shows inbox cells and counts its scroll callbacks.
 * MVFaxTestListOwner records each delegate callback it receives in arrival order. MVFaxListFixture
 * builds on the inbox fixture: it registers the fixture's device as selected with the device
 * manager and points the DAO at the fixture's own manager. It also stores server faxes and builds
 * shown lists. Lists from makeList belong to the fixture and are deleted in TearDown before the
 * manager is closed and the DAO is given back the base fixture's `faxes`.
 */
#pragma once

// The fax lists against the real fax manager: the inbox fixture's test fax
// server and database, the real ZTFaxManager as the session's (not started:
// no timer, no downloads unless a test starts it), and small concrete lists
// of one type each over the list base.

#include "FaxList/MVFaxFooterView.h"
#include "FaxList/MVFaxInboxCell.h"
#include "FaxList/MVFaxListBaseViewController.h"
#include "FaxList/MVFaxListNotifications.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTFaxManager.h"
#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Table/KKPrivateSimpleTableView.h"
#include "Table/KKSimpleTableView.h"

#include <QLabel>
#include <QMenu>

#include "support/FaxServer/ZTFaxTestInboxFixture.h"

#include <QCoreApplication>
#include <QTest>

// A list of one type whose rows are inbox cells, watching its table.
class MVFaxTestList : public MVFaxListBaseViewController
{
public:
    // The type is fixed at construction and reported back through faxListType.
    explicit MVFaxTestList(quint64 type) : m_type(type) {}
    quint64 faxListType() const override { return m_type; }

    // Gets an inbox cell from the table through the class that tableViewDidLoad registers, then
    // fills it with the row's fax and makes this list its delegate. A null cell is returned
    // unchanged.
    QWidget *cellForRow(int row) override
    {
        auto *cell = MVTableViewCell::cellWithTableView<MVFaxInboxCell>(tableView());
        if (cell) {
            cell->setFax(faxAtRow(row));
            cell->setDelegate(this, this);
        }
        return cell;
    }
    // Counts the call, then forwards it, so the base class still reacts to reaching the top.
    void scrollViewDidScrollToTop(KKRowListView *view) override
    {
        ++tops;
        MVFaxListBaseViewController::scrollViewDidScrollToTop(view);
    }
    void scrollViewDidScrollToBottom(KKRowListView *view) override
    {
        ++bottoms;
        MVFaxListBaseViewController::scrollViewDidScrollToBottom(view);
    }
    // Only counted; the base class never sees this call from the test list.
    void scrollViewMaybeEndScroll(KKRowListView *) override { ++scrollEnds; }

    // Counters for the tests to read; they start at zero and only ever increase.
    int tops = 0;
    int bottoms = 0;
    int scrollEnds = 0;

protected:
    // The cell class is registered under its identifier here so that cellForRow can get cells of
    // it.
    void tableViewDidLoad() override { tableView()->registerClass<MVFaxInboxCell>(MVTableViewCell::identifierOf<MVFaxInboxCell>()); }
    // The base callbacks go first; the scroll callbacks are then attached to the inner view of the
    // table, which is where the counted overrides are fired from.
    void initCallbacks() override
    {
        MVFaxListBaseViewController::initCallbacks();
        initCallbacksWithScrollView(tableView()->tableView());
    }

private:
    quint64 m_type;
};

// What the page that holds a list hears.
class MVFaxTestListOwner : public QObject, public MVFaxListBaseViewControllerDelegate
{
public:
    // Each callback appends a short tag; select and deselect also append their fax, so `faxes`
    // only lines up with those two tags.
    void faxListBaseViewControllerShowMultipleSelectingToolbar(MVFaxListBaseViewController *) override
    {
        events << QStringLiteral("show");
    }
    void faxListBaseViewControllerHideMultipleSelectingToolbar(MVFaxListBaseViewController *) override
    {
        events << QStringLiteral("hide");
    }
    void faxListBaseViewControllerDidSelectFax(MVFaxListBaseViewController *, const ZTFaxModelPtr &fax) override
    {
        events << QStringLiteral("select");
        faxes << fax;
    }
    void faxListBaseViewControllerDidDeselectFax(MVFaxListBaseViewController *, const ZTFaxModelPtr &fax) override
    {
        events << QStringLiteral("deselect");
        faxes << fax;
    }
    QStringList events;
    QList<ZTFaxModelPtr> faxes;
};

class MVFaxListFixture : public ZTFaxTestInboxFixture
{
protected:
    // Makes the fixture's device selected, named and known to the device manager both in its list
    // and in its map by hex ID. Each is added only if missing, so there are no duplicates. Finally
    // the DAO is handed this fixture's manager.
    void SetUp() override
    {
        ZTFaxTestInboxFixture::SetUp();
        devices->selectedAll = true;
        device->setIsSelected(true);
        device->setName(QStringLiteral("Front desk"));
        if (!devices->list.contains(device))
            devices->list << device;
        if (!devices->devices.contains(device->hexID()))
            devices->devices.insert(device->hexID(), device);
        db.dao().setFaxManager(manager);
    }
    // The lists are deleted while the manager still exists; only after that is the manager closed
    // and the DAO given back the base fixture's manager.
    void TearDown() override
    {
        qDeleteAll(m_lists);
        m_lists.clear();
        manager->close();
        db.dao().setFaxManager(faxes);
        ZTFaxTestInboxFixture::TearDown();
    }

    // A received fax of the test server, stored; newer faxes have larger times.
    ZTFaxModelPtr storeFax(qint64 taskID, qint32 status = ZTFaxModel::StatusRead,
                           quint64 fileStatus = ZTFaxModel::FileStatusNone)
    {
        // An inbox fax for the test server. Its file ID is 0x1A000 plus taskID as eight upper-case
        // hex digits, so taskID 5 gives "0001A005". The caller ID pads to four digits, giving "+1
        // 555 0005".
        ZTFaxModelPtr fax = ZTFaxModel::inboxFax();
        fax->setTaskID(taskID);
        fax->setDeviceHexID(serverID());
        fax->setFileID(QStringLiteral("%1").arg(0x0001A000 + taskID, 8, 16, QLatin1Char('0')).toUpper());
        fax->setSender(QStringLiteral("Sender %1").arg(taskID));
        fax->setCallerID(QStringLiteral("+1 555 %1").arg(taskID, 4, 10, QLatin1Char('0')));
        fax->setStatus(status);
        // One minute per task ID past a fixed base, so a larger taskID is always a newer fax.
        fax->setDateTime(1765500000 + quint64(taskID) * 60);
        EXPECT_TRUE(fax->insert());
        fax->setFileStatus(fileStatus);
        return fax;
    }
    // Task IDs 1..count in one transaction; a failed begin or commit stops the test helper early
    // through ASSERT.
    void storeFaxes(int count)
    {
        ASSERT_TRUE(db.dao().database().beginTransaction());
        for (int i = 1; i <= count; ++i)
            storeFax(i);
        ASSERT_TRUE(db.dao().database().commit());
    }

    // A shown list of that type and height; its first page is in.
    MVFaxTestList *makeList(quint64 type, int height = 600)
    {
        auto *list = new MVFaxTestList(type);
        // The lambda reads `clock` on each call, so a test that changes `clock` later moves every
        // list's time with it.
        list->setClock([this] { return clock; });
        list->resize(900, height);
        list->build();
        list->show();
        // Built, shown and given one event pass, so the first page has loaded by the time the list
        // is returned.
        QCoreApplication::processEvents();
        m_lists << list;
        return list;
    }
    static int rows(MVFaxTestList *list) { return list->tableView()->numberOfRows(); }
    // Twenty event passes, for work that posts further work before it settles.
    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    // A fresh manager for each test; nothing starts it here.
    std::shared_ptr<ZTFaxManager> manager = std::make_shared<ZTFaxManager>();
    double clock = 1000.0;

private:
    QList<MVFaxTestList *> m_lists;
};

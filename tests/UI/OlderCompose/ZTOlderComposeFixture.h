/*
 * Supplies a base fixture for the older compose window's tests. Each test gets its own database
 * holding the user, fax and device tables, plus a logged-in account built on that database. SetUp
 * opens a shown send window and keeps its send view controller. TearDown answers every pending
 * alert, closes the window and restores the device hooks. Helpers add blank pages, replace the
 * recipient rows, fetch recipient cells and add selected devices. A small recorder collects, in
 * order, the names of three notifications the compose screen posts.
 */
#pragma once

// The older compose window on a database of its own with the session's
// in-memory managers and a logged-in account.
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTButton.h"
#include "Compose/Older/ZTRecipientCell.h"
#include "Compose/Older/ZTSendFaxViewCtrl.h"
#include "Compose/Older/ZTSendFaxWinCtrl.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Device/ZTDeviceRecordLinks.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "Model/User/ZTUserModel.h"

#include "support/Database/ZTTestDAO.h"
#include "support/Service/ZTLoggedInAccount.h"
#include "support/ZTTestWait.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// The tables created in each test's database, each paired with its model's table setup function.
inline const QList<ZTDAO::TableSetUpEntry> kZTOlderComposeTables{
    {QStringLiteral("User"), &ZTUserModel::initTable},
    {QStringLiteral("Fax"), &ZTFaxModel::initTable},
    {QStringLiteral("Device"), &ZTDeviceModel::initTable}};

// A press and release inside the button, as the user clicks it.
inline void ZTClickButton(ZTButton *button)
{
    // Shown first, so that the press and release land on a visible widget at its centre.
    button->show();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Notifications the compose screen posts, in order.
class ZTComposeNotifications
{
public:
    ZTComposeNotifications()
    {
        // Each of the three names is observed against m_context, and the handler appends the name
        // to posted in arrival order.
        for (const QString &name : {QStringLiteral("kZTOutboxFaxInsertNotificaion"),
                                    QStringLiteral("kZTDisplayOutboxNotification"),
                                    QStringLiteral("kZTShowAddDeviceWindowNotification")})
            ZTObject::observeNotification(&m_context, name, [this](const ZTNotification &n) { posted << n.name; });
    }
    QStringList posted;

private:
    QObject m_context;
};

class ZTOlderComposeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isReady());
        // Creates the user's directories before the window is built.
        account.user->initUserDirectorys();
        // The servers are never asked for their information here.
        ZTDeviceRecordLinks::shared().updateDeviceInformation = {};
        window = KKMake<ZTSendFaxWinCtrl>();
        window->show();
        vc = window->sendFaxVC();
        ASSERT_TRUE(vc);
    }
    void TearDown() override
    {
        // The automatic answer is cleared first so that the loop below sees the alerts still open.
        // Each one is then answered with false until answerTop reports that nothing was left.
        ZTAlertCenter::shared().setAutomaticAnswer(std::nullopt);
        while (ZTAlertCenter::shared().answerTop(false)) {
        }
        // The window is held by a QPointer, so a window already destroyed during the test reads as
        // null here and is skipped.
        if (window)
            window->closeController();
        // A zero wait lets queued events and deferred deletions from the close run before the
        // hooks are restored.
        QTest::qWait(0);
        ZTDeviceRecordLinks::shared() = ZTDeviceRecordLinks::defaults();
    }

    static ZTFaxPagePtr blankPage()
    {
        ZTFaxPagePtr page = ZTFaxPage::create();
        page->syncThreadBinary();
        return page;
    }
    void addPages(int count)
    {
        QList<ZTFaxPagePtr> pages;
        for (int i = 0; i < count; ++i)
            pages << blankPage();
        // Inserting at the current page count appends after the existing pages.
        vc->insertFaxPages(pages, vc->faxPages().size());
    }
    // Rows with these numbers (an empty text: an empty row).
    void setRows(const QStringList &numbers)
    {
        // The controller's own list is edited in place. reloadRecipients then makes the table show
        // the new rows. For example, {"111", ""} gives a row named "Name 111" and a row with
        // neither number nor name.
        QList<ZTRecipientModelPtr> &rows = vc->recipientList();
        rows.clear();
        for (const QString &number : numbers) {
            auto row = std::make_shared<ZTRecipientModel>();
            row->setFax(number);
            row->setName(number.isEmpty() ? QString() : QStringLiteral("Name ") + number);
            rows << row;
        }
        vc->reloadRecipients();
    }
    ZTRecipientCell *cellAt(int row) const
    {
        // Returns null when the row's cell is not a recipient cell.
        return dynamic_cast<ZTRecipientCell *>(vc->tableView()->cellForRowAtIndexPath(KKIndexPathForRow(row, 0)));
    }
    ZTDeviceModelPtr addDevice(const QString &id, const QString &user)
    {
        ZTDeviceModelPtr device = account.devices->addSelectedDevice(id);
        device->setName(id);
        device->setUserName(user);
        return device;
    }

    // Declared before the account, which is built from it, because members are constructed in
    // declaration order.
    ZTTestDAO db{kZTOlderComposeTables};
    ZTLoggedInAccount account{db};
    QPointer<ZTSendFaxWinCtrl> window;
    ZTSendFaxViewCtrl *vc = nullptr;
};

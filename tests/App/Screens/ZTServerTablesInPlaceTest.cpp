// The server's fax tables (send queue, fax history) inside both windows at
// their default size: every column a user reads shows its title and its
// texts whole, the identifiers show only where the others leave room or when
// chosen from the header's menu, and what does not fit scrolls sideways.
#include "Base/Table/ZTElidingHeaderView.h"
#include "Device/MVDeviceManageCellModel.h"
#include "Device/MVDeviceRootViewController.h"
#include "Device/Older/ZTDeviceViewController.h"
#include "Device/ZTDeviceFaxHistoryVC.h"
#include "Device/ZTDeviceFaxTableModel.h"
#include "Device/ZTDeviceSendQueueVC.h"
#include "Home/MVHomeRootViewController.h"
#include "Home/MVHomeWindowController.h"
#include "Kernel/ZTKernelViewController.h"
#include "Kernel/ZTKernelWinCtrl.h"
#include "Navigation/KKNavigationController.h"
#include "ZTScreensFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using Tag = MVDeviceManageCellModel::Tag;

// Fills the loopback server's outbox with four faxes. Its helpers open the send queue or fax
// history page in either window, wait for the table's rows, and list what a user could not read.
class ZTServerTablesInPlaceTest : public ZTScreensFixture
{
protected:
    void SetUp() override
    {
        ZTScreensFixture::SetUp();
        // Fax times are offsets from this UTC moment, so they do not depend on the machine's time
        // zone.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Receivers and remarks differ in length, and two faxes are marked in the queue while two
        // are not.
        const struct
        {
            const char *number;
            const char *receiver;
            const char *remarks;
            bool queued;
        } faxes[] = {
            {"+1 555 0142", "Northwind Traders", "Quote 2026-118", true},
            {"+44 20 7946 0958", "Fabrikam Ltd", "Signed contract", true},
            {"+1 555 0163", "Litware Inc.", "Invoice 4471", false},
            {"+1 555 0199", "Proseware", "Delivery note", false},
        };
        // Each fax is four times older than the one before: 3, 12, 48 and 192 minutes ago.
        qint64 minutes = 3;
        for (const auto &f : faxes) {
            ZTFaxTestOutbox::Fax fax = ZTFaxTestOutbox::sentFax(0, QString::fromUtf8(f.number), now.addSecs(-60 * minutes));
            minutes *= 4;
            fax.receiver = QString::fromUtf8(f.receiver);
            fax.sender = QStringLiteral("Reception");
            fax.remarks = QString::fromUtf8(f.remarks);
            fax.inQueue = f.queued;
            fax.status = f.queued ? 5 : 2;
            fax.alreadyDial = 1;
            fax.spendTime = 42;
            fax.fileID = 0x2A17;
            // outbox is the fixture's, so the loopback server returns these faxes when a page
            // asks.
            outbox.add(fax);
        }
    }

    // The page of the tag in the home window at its default size.
    ZTDeviceBaseViewController *homePage(QPointer<MVHomeWindowController> &window, unsigned tag)
    {
        window = KKMake<MVHomeWindowController>();
        window->showWindow();
        // Judged at the home window's default size, 900x590.
        window->resize(900, 590);
        settle();
        MVHomeRootViewController *root = window->rootViewController();
        root->showPageWithType(MVHomeRootViewController::DevicePage);
        auto *devices = qobject_cast<MVDeviceRootViewController *>(root->page(MVHomeRootViewController::DevicePage));
        // A device page of another class gives null, and the caller's ASSERT reports it with the
        // tag.
        if (!devices)
            return nullptr;
        devices->selectDevice(device);
        ZTWaitUntil([devices] { return !devices->navController()->isAnimationPlaying(); }, 2000);
        // The right-hand page is returned as soon as it is shown; filledTable does the waiting.
        devices->showRightViewControllerWithTag(tag);
        return devices->rightViewController();
    }

    // The page of the tag in the older main window at its default size.
    ZTDeviceBaseViewController *kernelPage(QPointer<ZTKernelWinCtrl> &window, unsigned tag)
    {
        window = KKMake<ZTKernelWinCtrl>();
        window->showWindow();
        // Judged at the older window's default size, 1010x640.
        window->resize(1010, 640);
        settle();
        ZTKernelViewController *root = window->kernelViewController();
        root->menuButtonClicked(root->menuButtons().at(ZTKernelViewController::DevicePage));
        auto *devices =
            qobject_cast<ZTDeviceViewController *>(root->contentViews().value(ZTKernelViewController::DevicePage));
        // With no device listed there is no row to open, so null comes back instead of failing
        // inside the helper.
        if (!devices || devices->deviceList().isEmpty())
            return nullptr;
        devices->openDeviceAtRow(0);
        if (!ZTWaitUntil([devices] { return devices->managerVC() != nullptr; }, 2000))
            return nullptr;
        devices->deviceManagerViewControllerSelectedCell(devices->managerVC(), tag);
        return devices->visiblePage();
    }

    // The table of a send queue or history page, with its rows read.
    static QTableView *filledTable(ZTDeviceBaseViewController *page)
    {
        // A null page, or one still fetching after five seconds, gives null.
        if (!page || !loaded(page))
            return nullptr;
        QTableView *table = nullptr;
        // Only the history page is asked to search; the queue page's rows are simply waited for.
        if (auto *queue = qobject_cast<ZTDeviceSendQueueVC *>(page))
            table = queue->tableView();
        if (auto *history = qobject_cast<ZTDeviceFaxHistoryVC *>(page)) {
            history->search();
            table = history->tableView();
        }
        // Waits for rows, then for any fetch the rows set off, then settles so the column widths
        // are final before measuring.
        if (!table || !ZTWaitUntil([table] { return table->model()->rowCount() > 0; }, 5000) || !loaded(page))
            return nullptr;
        settle();
        return table;
    }

    // What a user cannot read in the table: cut titles and cells of the
    // columns a user reads, identifiers that push them out of view.
    static QStringList unreadable(QTableView *table)
    {
        QStringList faults;
        auto *model = qobject_cast<ZTDeviceFaxTableModel *>(table->model());
        auto *header = qobject_cast<ZTElidingHeaderView *>(table->horizontalHeader());
        // Either cast failing yields one fault, since the checks below rely on the model's column
        // list and the header's displayed text.
        if (!model || !header)
            return {QStringLiteral("not a server fax table")};
        int total = 0;
        for (int column = 0; column < model->columnCount(); ++column) {
            const ZTDeviceFaxTableModel::Column &info = model->columns().at(column);
            // A hidden column is a fault only when a user reads it; technical columns may stay
            // hidden.
            if (header->isSectionHidden(column)) {
                if (!info.technical)
                    faults << info.identifier + QStringLiteral(" hidden");
                continue;
            }
            // total adds up every shown section, technical columns included, and is compared with
            // the viewport below.
            total += header->sectionSize(column);
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            // The eliding header shows something other than the title when it has shortened it, so
            // any difference means the title is cut.
            if (header->displayedText(column) != title)
                faults << info.identifier + QStringLiteral(" title reads \"%1\"").arg(header->displayedText(column));
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, column);
                // The option is built from the table and its font, so the delegate measures as it
                // draws. A cell wider than its section is cut.
                QStyleOptionViewItem option;
                option.initFrom(table);
                option.font = table->font();
                const int needed = table->itemDelegate()->sizeHint(option, index).width();
                if (needed > header->sectionSize(column))
                    faults << info.identifier + QStringLiteral(" cell \"%1\" cut: %2 wide for %3")
                                                    .arg(model->text(row, info.identifier))
                                                    .arg(header->sectionSize(column))
                                                    .arg(needed);
            }
        }
        // A technical column shown while the shown sections overflow the viewport is pushing
        // readable columns out of view. For example, sections totalling 980 in an 860-wide
        // viewport with an identifier shown.
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->columns().at(column).technical && !header->isSectionHidden(column)
                && total > table->viewport()->width())
                faults << model->columns().at(column).identifier + QStringLiteral(" shown without room");
        }
        return faults;
    }

    // Shows a hidden identifier from the header's menu: it reads whole too.
    static void chooseFromTheMenu(QTableView *table)
    {
        auto *model = qobject_cast<ZTDeviceFaxTableModel *>(table->model());
        ASSERT_TRUE(model);
        int chosen = -1;
        // The first hidden column is the one chosen; the loop ends once it is found.
        for (int column = 0; column < model->columnCount() && chosen < 0; ++column) {
            if (table->horizontalHeader()->isSectionHidden(column))
                chosen = column;
        }
        if (chosen < 0)
            return;   // every identifier found room
        // The menu is owned here and deleted when the helper returns.
        std::unique_ptr<QMenu> menu(ZTDeviceFaxTableModel::makeColumnMenu(table, nullptr));
        // There is one action per column, in column order, so the action at chosen toggles that
        // column.
        ASSERT_EQ(menu->actions().size(), model->columnCount());
        QAction *action = menu->actions().at(chosen);
        // A hidden column's action starts unchecked, and triggering it shows the column.
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        settle();
        EXPECT_FALSE(table->horizontalHeader()->isSectionHidden(chosen));
        EXPECT_GE(table->horizontalHeader()->sectionSize(chosen), ZTDeviceFaxTableModel::readableWidth(table, chosen));
        // Only cut titles and cells are checked now, because "shown without room" is expected once
        // the user has asked for the column.
        EXPECT_EQ(unreadable(table).filter(QStringLiteral("cut")), QStringList());
        EXPECT_EQ(unreadable(table).filter(QStringLiteral("title")), QStringList());
        // What no longer fits scrolls sideways.
        int total = 0;
        for (int column = 0; column < model->columnCount(); ++column)
            total += table->horizontalHeader()->isSectionHidden(column) ? 0 : table->horizontalHeader()->sectionSize(column);
        if (total > table->viewport()->width()) {
            // The scroll bar may appear after a delay, so it is waited for. Its maximum must cover
            // the overflow: 1100 wide in an 860 viewport needs at least 240.
            EXPECT_TRUE(ZTWaitUntil([table] { return table->horizontalScrollBar()->isVisibleTo(table); }, 2000))
                << total << " wide in " << table->viewport()->width();
            EXPECT_GE(table->horizontalScrollBar()->maximum(), total - table->viewport()->width());
        }
    }
};

} // namespace

TEST_F(ZTServerTablesInPlaceTest, TheHomeWindowsServerTablesReadWholeAtItsDefaultSize)
{
    // Each tag gets a fresh window, so the history is not judged with column choices left over
    // from the queue.
    for (const unsigned tag : {unsigned(Tag::SendQueue), unsigned(Tag::FaxHistory)}) {
        QPointer<MVHomeWindowController> window;
        QTableView *table = filledTable(homePage(window, tag));
        ASSERT_TRUE(table) << tag;
        EXPECT_EQ(unreadable(table), QStringList()) << tag;
        chooseFromTheMenu(table);
        // The window is deleted before the next tag's window is made, and QPointer keeps this from
        // touching a window that is already gone.
        delete window.data();
    }
}

TEST_F(ZTServerTablesInPlaceTest, TheOlderWindowsServerTablesReadWholeAtItsDefaultSize)
{
    // The same two pages in the older window, reached through its device list and manager page.
    for (const unsigned tag : {unsigned(Tag::SendQueue), unsigned(Tag::FaxHistory)}) {
        QPointer<ZTKernelWinCtrl> window;
        QTableView *table = filledTable(kernelPage(window, tag));
        ASSERT_TRUE(table) << tag;
        EXPECT_EQ(unreadable(table), QStringList()) << tag;
        chooseFromTheMenu(table);
        delete window.data();
    }
}

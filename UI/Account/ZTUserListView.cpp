/*
 * Shows the saved accounts as a drop-down panel. setUserList replaces the accounts and reloads the
 * one table, which is created lazily by tableView. The table's data source and delegate read the
 * list by row. Selecting a row hides the panel first and then posts the chosen account. The
 * panel's corners are rounded by clipping its mask on every resize.
 */
#include "Account/ZTUserListView.h"

#include "Account/MVUserListTableViewCell.h"
#include "Account/ZTUserListTableViewCell.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTColorFunctions.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/User/ZTUserModel.h"

#include <QPainterPath>
#include <QRegion>

namespace {

// Radius of the panel's clipped corners, in both directions.
constexpr double kUserListViewCornerRadius = 8;

} // namespace

ZTUserListView::ZTUserListView(QWidget *parent) : ZTView(parent)
{
    setObjectName(QStringLiteral("ZTUserListView"));
}

void ZTUserListView::initSubviews()
{
    ZTView::initSubviews();
    setResponseMode(ResponseSwallow);
    // Builds the table now, so that it exists before the first resize sizes it.
    tableView();
}

ZTTableView *ZTUserListView::tableView()
{
    // Only one table is made; later calls return the same one, so the data source and delegate are
    // set once.
    if (m_tableView)
        return m_tableView;
    m_tableView = KKMake<ZTTableView>(0, this);
    m_tableView->registerClass<ZTUserListTableViewCell>(ZTUserListTableViewCell::kIdentifier);
    ZTTableViewDataSource dataSource;
    dataSource.numberOfSectionsInTableView = [](ZTTableView *) { return 1; };
    dataSource.numberOfRowsInSection = [this](ZTTableView *, int) { return int(m_userList.size()); };
    dataSource.cellForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) -> QWidget * {
        auto *cell = qobject_cast<ZTUserListTableViewCell *>(
            table->dequeueReusableCellWithIdentifier(ZTUserListTableViewCell::kIdentifier));
        // QList::value returns a null pointer for a row outside the list, and setUser ignores a
        // null user.
        if (cell)
            cell->setUser(m_userList.value(path.row));
        return cell;
    };
    m_tableView->setDataSource(this, dataSource);
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        // The user is read before hiding, and the notification goes out after the panel is gone.
        const ZTUserModelPtr user = m_userList.value(path.row);
        hide();
        ZTObject::postNotificationName(kZTSelectedUserNotification, user ? QVariant::fromValue(user) : QVariant());
    };
    m_tableView->setDelegate(this, delegate);
    m_tableView->show();
    return m_tableView;
}

void ZTUserListView::setUserList(const QList<ZTUserModelPtr> &users)
{
    m_userList = users;
    tableView()->reloadData();
}

void ZTUserListView::setUpAppearanceLightMode()
{
    ZTView::setUpAppearanceLightMode();
    setBackgroundColor(ZTColorWithHex(0xF7F7F7));
}

void ZTUserListView::setUpAppearanceDarkMode()
{
    ZTView::setUpAppearanceDarkMode();
    setBackgroundColor(ZTColorWithHex(0x111111));
}

void ZTUserListView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    tableView()->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kUserListViewCornerRadius, kUserListViewCornerRadius);
    // The mask is rebuilt from the current size each time, so the corners follow every resize.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

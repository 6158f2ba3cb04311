#pragma once

#include "Base/MVBaseView.h"

#include <QList>
#include <memory>

class KKTableView;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The drop-down list of the accounts saved on this computer, under the login
// page's account field: one 50-high row per account, rounded corners. It only
// shows rows and announces what the user did: a click on a row hides the list
// and posts "ZTSelectedUserNotification" with the account (no row stays
// selected); a row's delete button posts "ZTDeleteUserNotification".
class MVUserListView : public MVBaseView
{
    Q_OBJECT
public:
    explicit MVUserListView(QWidget *parent = nullptr);

    static constexpr int kRowHeight = 50;
    // The list's height for a number of accounts: 50 a row plus 20 up to
    // three rows, 195 (scrolling) from four on.
    static int heightForCount(qsizetype count);

    QList<ZTUserModelPtr> userList() const { return m_userList; }
    // Keeps its own copy of the list (the accounts are shared) and reloads.
    void setUserList(const QList<ZTUserModelPtr> &users);
    KKTableView *tableView() const { return m_tableView; }

protected:
    void initSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<ZTUserModelPtr> m_userList;
    KKTableView *m_tableView = nullptr;
    QWidget *m_outline = nullptr;
};

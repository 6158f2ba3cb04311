#pragma once

#include "Base/ZTView.h"

#include <QList>
#include <memory>

class ZTTableView;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// The drop-down list of saved accounts under the older login window's
// account field: a rounded panel of 55-high rows. Choosing a row hides the
// list and posts "ZTSelectedUserNotification" with the account; the login
// screen sizes, shows and hides it.
class ZTUserListView : public ZTView
{
    Q_OBJECT
public:
    explicit ZTUserListView(QWidget *parent = nullptr);

    static constexpr int kRowHeight = 55;

    QList<ZTUserModelPtr> userList() const { return m_userList; }
    void setUserList(const QList<ZTUserModelPtr> &users);
    ZTTableView *tableView();

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<ZTUserModelPtr> m_userList;
    ZTTableView *m_tableView = nullptr;
};

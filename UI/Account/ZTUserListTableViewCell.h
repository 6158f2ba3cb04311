#pragma once

#include "Base/Cell/ZTTableViewCell.h"

#include <memory>

class QLabel;
class ZTButton;
class ZTProfilePicBtn;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

// One saved account in the older login window's drop-down list: picture or
// initials, the name, a cloud badge right after it for a cloud account, and
// a delete button in the accessory column, which posts
// "ZTDeleteUserNotification" with the account.
class ZTUserListTableViewCell : public ZTTableViewCell
{
    Q_OBJECT
public:
    explicit ZTUserListTableViewCell(QWidget *parent = nullptr);

    static inline const QString kIdentifier = QStringLiteral("ZTUserListTableViewCell");

    ZTUserModelPtr user() const { return m_user; }
    void setUser(const ZTUserModelPtr &user);
    void deleteButtonClicked();

    ZTProfilePicBtn *profilePicBtn() const { return m_profilePicBtn; }
    QLabel *cloudImageView() const { return m_cloudImageView; }
    ZTButton *deleteButton() const { return m_deleteButton; }

protected:
    void initSubviews() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    void layoutContentSubViewsFrame() override;

private:
    ZTUserModelPtr m_user;
    ZTProfilePicBtn *m_profilePicBtn = nullptr;
    QLabel *m_cloudImageView = nullptr;
    ZTButton *m_deleteButton = nullptr;
};

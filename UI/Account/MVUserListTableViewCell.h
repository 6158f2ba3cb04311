#pragma once

#include "SectionTable/KKTableViewCell.h"

#include <memory>

class QLabel;
class QToolButton;
class ZTProfilePicBtn;
class ZTUserModel;
using ZTUserModelPtr = std::shared_ptr<ZTUserModel>;

inline const QString kZTSelectedUserNotification = QStringLiteral("ZTSelectedUserNotification");
inline const QString kZTDeleteUserNotification = QStringLiteral("ZTDeleteUserNotification");

// One saved account in the login page's drop-down list (50 high): the
// account's picture or initials, its name (up to two lines, cut at the end),
// a cloud mark for a cloud account and a delete button, which announces the
// account with "ZTDeleteUserNotification" and leaves the choosing to the page.
class MVUserListTableViewCell : public KKTableViewCell
{
    Q_OBJECT
public:
    explicit MVUserListTableViewCell(QWidget *parent = nullptr);

    static inline const QString kIdentifier = QStringLiteral("MVUserListTableViewCell");

    ZTUserModelPtr user() const { return m_user; }
    void setUser(const ZTUserModelPtr &user);

    ZTProfilePicBtn *profilePhotoButton() const { return m_profilePhotoButton; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *cloudImageView() const { return m_cloudImageView; }
    QToolButton *deleteButton() const { return m_deleteButton; }

    // The name as the label shows it: at most two lines of `width`, the
    // second cut at the end when the name needs more.
    static QString twoLineText(const QString &text, const QFont &font, int width);

    void deleteButtonClick();

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRow();

    ZTUserModelPtr m_user;
    ZTProfilePicBtn *m_profilePhotoButton = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_cloudImageView = nullptr;
    QToolButton *m_deleteButton = nullptr;
};

#pragma once

#include "Device/ZTDeviceBaseViewController.h"
#include "Model/Setting/ZTDeviceUserModel.h"

#include <QColor>
#include <QPointer>
#include <QStringList>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class ZTAlertView;
class ZTDeviceBoxView;
class ZTSecureTextField;
class ZTTextField;

// The user accounts of a server: the list of names on the left, the user on
// show on the right (extension, permissions, forwarding received faxes by
// e-mail). Changes, deletions and new users go to the server at once. The
// built-in "admin" keeps its permissions and cannot be deleted.
class ZTDeviceUserVC : public ZTDeviceBaseViewController
{
    Q_OBJECT
public:
    explicit ZTDeviceUserVC(QWidget *parent = nullptr);

    // Eight U+2022 bullets: the server holds a password it never shows.
    static const QString &passwordMask();

    void setDevice(const ZTDeviceModelPtr &device) override;

    void loadUserList();
    void loadUserInfoWithName(const QString &name);
    void addUserButtonClicked();
    // Leaves add mode, or asks (naming the user) before deleting the shown user.
    void deleteUserButtonClicked();
    void deleteUser(const ZTDeviceUserModel &user);
    bool isWorking() const override { return !m_overlay.isNull() || ZTDeviceBaseViewController::isWorking(); }
    void applyButtonClicked();

    const QStringList &userNames() const { return m_userNames; }
    const ZTDeviceUserModel &user() const { return m_user; }
    bool isAddUser() const { return m_isAddUser; }
    // The row that shows the user on show, or -1.
    int highlightedRow() const;

    QListWidget *userListView() const { return m_userListView; }
    QLabel *listTitleLabel() const { return m_listTitleLabel; }
    QWidget *listFrame() const { return m_leftView; }
    // The ring round the names while they hold the keyboard.
    static QColor focusRingColor(bool light);
    ZTTextField *userNameField() const { return m_userNameField; }
    ZTSecureTextField *passwordField() const { return m_passwordField; }
    ZTTextField *extensionField() const { return m_extensionField; }
    ZTTextField *emailToField() const { return m_emailToField; }
    ZTTextField *smtpAddressField() const { return m_smtpAddressField; }
    ZTTextField *smtpUserField() const { return m_smtpUserField; }
    ZTSecureTextField *smtpPasswordField() const { return m_smtpPasswordField; }
    ZTTextField *emailFromField() const { return m_emailFromField; }
    // Administer, distribute, send, receive, remote access, fax to e-mail.
    QCheckBox *permissionCheck(ZTDeviceUserModel::Permission permission) const;
    QComboBox *emailOptionPopUp() const { return m_emailOptionPopUp; }
    QComboBox *smtpSettingPopUp() const { return m_smtpSettingPopUp; }
    QAbstractButton *addUserButton() const { return m_addUserButton; }
    QAbstractButton *deleteUserButton() const { return m_deleteUserButton; }
    QAbstractButton *applyButton() const { return m_applyButton; }

protected:
    void setUpUI() override;
    void setUpLocalizableStrings() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;
    QWidget *formView() const override { return m_form; }
    void resizeEvent(QResizeEvent *event) override;

private:
    static ZTDeviceUserModel adminPlaceholder();
    void setAddUser(bool on);
    void reloadContent();
    void reloadList();
    void giveListItsKeyboardBack();
    void enableControlsIfNeeded();
    void styleControls(bool light);
    QList<ZTTextField *> textFields() const;

    QStringList m_userNames;
    ZTDeviceUserModel m_user;
    bool m_isAddUser = false;
    bool m_light = true;
    // A user picked from the list by key: the list takes the keyboard back
    // once that user is shown.
    bool m_listKeepsKeyboard = false;

    // The list stands beside the form from this page width on.
    static constexpr int kSideBySideWidth = 640;
    static constexpr int kListWidth = 170;
    static constexpr int kStackedListHeight = 130;
    void arrangeColumns();
    QWidget *m_form = nullptr;
    QBoxLayout *m_formLayout = nullptr;
    QLabel *m_listTitleLabel = nullptr;
    QWidget *m_leftView = nullptr;
    QListWidget *m_userListView = nullptr;
    ZTDeviceBoxView *m_accountBox = nullptr;
    ZTDeviceBoxView *m_permissionsBox = nullptr;
    ZTDeviceBoxView *m_emailOptionsBox = nullptr;
    QList<std::pair<QLabel *, const char *>> m_titles;
    ZTTextField *m_userNameField = nullptr;
    ZTSecureTextField *m_passwordField = nullptr;
    ZTTextField *m_extensionField = nullptr;
    ZTTextField *m_emailToField = nullptr;
    ZTTextField *m_smtpAddressField = nullptr;
    ZTTextField *m_smtpUserField = nullptr;
    ZTSecureTextField *m_smtpPasswordField = nullptr;
    ZTTextField *m_emailFromField = nullptr;
    QList<std::pair<ZTDeviceUserModel::Permission, QCheckBox *>> m_permissionChecks;
    QComboBox *m_emailOptionPopUp = nullptr;
    QComboBox *m_smtpSettingPopUp = nullptr;
    QAbstractButton *m_addUserButton = nullptr;
    QAbstractButton *m_deleteUserButton = nullptr;
    QAbstractButton *m_applyButton = nullptr;
    QPointer<ZTAlertView> m_overlay;
};

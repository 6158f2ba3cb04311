/*
 * Manages the accounts on a server: a list of user names, and for the user on show, the account
 * fields, permission boxes and fax-to-e-mail options. setDevice calls loadUserList, which reads
 * the names and then loadUserInfoWithName; its reply fills m_user and redraws through
 * reloadContent and reloadList. applyButtonClicked copies the controls back into m_user and sends
 * it with addUser or updateUser, while deleting an account asks for confirmation first.
 * m_isAddUser switches the page into adding mode, where the list is disabled and Delete and Apply
 * become Cancel and OK. m_overlay marks a write in progress, and each write ends by emitting
 * workFinished.
 */
#include "Device/ZTDeviceUserVC.h"

#include "Base/Alert/ZTAlertView.h"
#include "Base/Alert/ZTAskAlert.h"
#include "Base/Button/MVThemeButton.h"
#include "Base/TextField/ZTSecureTextField.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/Button/ZTWrapCheckBox.h"
#include "Base/Scroll/ZTVerticalScrollArea.h"
#include "Base/ZTColorFunctions.h"
#include "Device/ZTDeviceBoxView.h"
#include "Device/ZTDeviceFormStyle.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Network/Admin/ZTDeviceUserSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// The height of each row in the names list, set by reloadList.
constexpr int kDeviceUserRowHeight = 35;
constexpr int kDeviceUserFieldHeight = 28;
// The built-in account: it is read when no user is on show, and deleteUserButtonClicked never
// deletes it.
const QString kAdmin = QStringLiteral("admin");

// The permissions the page switches, in the order of their boxes; receive
// is shown but never written.
constexpr ZTDeviceUserModel::Permission kWritablePermissions[] = {
    ZTDeviceUserModel::Administer, ZTDeviceUserModel::Distribute, ZTDeviceUserModel::SendFax,
    ZTDeviceUserModel::RemoteAccess, ZTDeviceUserModel::ForwardToEmail,
};

// Turns a key into a form label: the key's translation with a colon appended.
QString localTitle(const char *key)
{
    return ZTLocalizedString(QString::fromLatin1(key)) + QLatin1Char(':');
}

// The names list: a key that moves to another name (arrows, Home, End, a
// typed letter) picks that user, as a click does.
class ZTDeviceUserListView : public QListWidget
{
public:
    using QListWidget::QListWidget;
    std::function<void(int row)> picked;

protected:
    // The row is compared before and after the key press, so a key that leaves the row unchanged,
    // or moves to no row, loads nothing.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && currentRow() >= 0 && picked)
            picked(currentRow());
    }
};

} // namespace

// Before any read, the page shows an admin placeholder, so the controls start filled.
ZTDeviceUserVC::ZTDeviceUserVC(QWidget *parent)
    : ZTDeviceBaseViewController(parent)
    , m_user(adminPlaceholder())
{
}

const QString &ZTDeviceUserVC::passwordMask()
{
    // Eight U+2022 bullets. applyButtonClicked treats a password field that still holds exactly
    // this string as an unchanged password.
    static const QString mask(8, QChar(0x2022));
    return mask;
}

// The placeholder grants send and receive; reloadContent shows ReceiveFax checked in any case.
ZTDeviceUserModel ZTDeviceUserVC::adminPlaceholder()
{
    ZTDeviceUserModel user = ZTDeviceUserModel::userWithName(kAdmin);
    user.setPermissionGranted(ZTDeviceUserModel::SendFax, true);
    user.setPermissionGranted(ZTDeviceUserModel::ReceiveFax, true);
    return user;
}

void ZTDeviceUserVC::setUpUI()
{
    QWidget *content = ZTVerticalScrollArea::fillPage(this)->content();
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(content);
    contentLayout->addWidget(m_form);
    // The names beside the account on a wide page, above it on a narrow one.
    m_formLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_form);
    // The margins of the other server pages.
    m_formLayout->setContentsMargins(20, 20, 20, 20);
    m_formLayout->setSpacing(14);

    // The names under their heading, with Add user under them.
    auto *leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(10);
    m_listTitleLabel = new QLabel(m_form);
    QFont heading = m_listTitleLabel->font();
    heading.setPointSizeF(13);
    heading.setBold(true);
    m_listTitleLabel->setFont(heading);
    // As high as the boxes' titles, so the heads line up side by side.
    m_listTitleLabel->setMinimumHeight(ZTDeviceBoxView::kTitleHeight);
    m_listTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    leftColumn->addWidget(m_listTitleLabel);
    leftColumn->setSpacing(0);
    m_leftView = new QWidget(m_form);
    m_leftView->setAutoFillBackground(true);
    auto *leftLayout = new QVBoxLayout(m_leftView);
    leftLayout->setContentsMargins(1, 0, 1, 0);
    auto *list = new ZTDeviceUserListView(m_leftView);
    m_userListView = list;
    m_userListView->setFrameShape(QFrame::NoFrame);
    // The row of the user on show is painted by hand (reloadList); the
    // current row only follows it, so the keyboard starts from that user.
    m_userListView->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the names; a click leaves the keyboard where it was.
    m_userListView->setFocusPolicy(Qt::TabFocus);
    m_userListView->setUniformItemSizes(true);
    m_userListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftLayout->addWidget(m_userListView);
    // Clicks are ignored in adding mode, so a half-typed new account is not replaced by a stored
    // one.
    connect(m_userListView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QString name = item ? item->text() : QString();
        if (!m_isAddUser && !name.isEmpty())
            loadUserInfoWithName(name);
    });
    list->picked = [this](int row) {
        const QString name = m_userNames.value(row);
        if (m_isAddUser || name.isEmpty())
            return;
        // The wait takes the keyboard; the list gets it back with the user.
        m_listKeepsKeyboard = true;
        loadUserInfoWithName(name);
    };
    leftColumn->addWidget(m_leftView, 1);
    leftColumn->addSpacing(10);
    auto *add = new QPushButton(m_form);
    connect(add, &QAbstractButton::clicked, this, [this] { addUserButtonClicked(); });
    m_addUserButton = add;
    leftColumn->addWidget(add, 0, Qt::AlignLeft);
    m_formLayout->addLayout(leftColumn);

    // The account, its permissions and its e-mail forwarding.
    auto *rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(10);
    // Records each title label with its key, so setUpLocalizableStrings and styleControls can
    // reach it later. Gives the field its fixed height and minimum width, adds the row, and
    // returns the same field for the caller to store.
    auto field = [&](QWidget *parent, QFormLayout *form, const char *key, ZTTextField *f) {
        auto *title = new QLabel(parent);
        m_titles.append({title, key});
        f->setFixedHeight(kDeviceUserFieldHeight);
        f->setMinimumWidth(180);
        form->addRow(title, f);
        return f;
    };
    m_accountBox = KKMake<ZTDeviceBoxView>(m_form);
    QWidget *accountContent = m_accountBox->contentView();
    QFormLayout *accountForm = ZTDeviceFormStyle::makeFormLayout(accountContent, 12, 10);
    m_userNameField = field(accountContent, accountForm, "text_user_name", KKMake<ZTTextField>(accountContent));
    // The cast holds because the helper returns the ZTSecureTextField it was given.
    m_passwordField = static_cast<ZTSecureTextField *>(
        field(accountContent, accountForm, "hint_password", KKMake<ZTSecureTextField>(accountContent)));
    m_extensionField = field(accountContent, accountForm, "text_ext_no", KKMake<ZTTextField>(accountContent));
    rightColumn->addWidget(m_accountBox);

    m_permissionsBox = KKMake<ZTDeviceBoxView>(m_form);
    auto *permissionGrid = new QGridLayout(m_permissionsBox->contentView());
    permissionGrid->setContentsMargins(m_permissionsBox->contentView()->contentsMargins());
    permissionGrid->setHorizontalSpacing(20);
    permissionGrid->setVerticalSpacing(8);
    int index = 0;
    // One box per entry of kPermissions, stacked in a single column; ReceiveFax gets a box too,
    // but kWritablePermissions leaves it out, so it is never read back.
    for (ZTDeviceUserModel::Permission permission : ZTDeviceUserModel::kPermissions) {
        auto *check = new ZTWrapCheckBox(m_permissionsBox->contentView());
        m_permissionChecks.append({permission, check});
        // One a line: the long-text languages' titles need the whole width.
        permissionGrid->addWidget(check, index, 0);
        ++index;
    }
    rightColumn->addWidget(m_permissionsBox);

    m_emailOptionsBox = KKMake<ZTDeviceBoxView>(m_form);
    QWidget *emailContent = m_emailOptionsBox->contentView();
    QFormLayout *emailForm = ZTDeviceFormStyle::makeFormLayout(emailContent, 12, 10);
    auto popUp = [&](const char *key) {
        auto *title = new QLabel(emailContent);
        m_titles.append({title, key});
        auto *p = new QComboBox(emailContent);
        p->setMinimumWidth(160);
        p->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        emailForm->addRow(title, p);
        return p;
    };
    m_emailOptionPopUp = popUp("text_forward_to_email");
    // Three empty items whose texts come from faxToEmailOptionList in setUpLocalizableStrings; an
    // item's index is the option value stored on the user.
    m_emailOptionPopUp->addItems({QString(), QString(), QString()});
    m_emailToField = field(emailContent, emailForm, "text_email_to_receive", KKMake<ZTTextField>(emailContent));
    m_smtpSettingPopUp = popUp("text_smtp_setting");
    m_smtpSettingPopUp->addItems({QString(), QString()});
    m_smtpAddressField = field(emailContent, emailForm, "text_smtp_server", KKMake<ZTTextField>(emailContent));
    m_smtpUserField = field(emailContent, emailForm, "text_smtp_account", KKMake<ZTTextField>(emailContent));
    m_smtpPasswordField = static_cast<ZTSecureTextField *>(
        field(emailContent, emailForm, "text_smtp_password", KKMake<ZTSecureTextField>(emailContent)));
    m_emailFromField = field(emailContent, emailForm, "text_email_for_sending", KKMake<ZTTextField>(emailContent));
    // activated fires only on a user's choice, not on setCurrentIndex in reloadContent. The model
    // is updated at once, so enableControlsIfNeeded reads the new option.
    connect(m_emailOptionPopUp, &QComboBox::activated, this, [this](int position) {
        m_user.setFax2emailOpt(position);
        enableControlsIfNeeded();
    });
    connect(m_smtpSettingPopUp, &QComboBox::activated, this, [this](int position) {
        m_user.setSMTPSettingOpt(position);
        enableControlsIfNeeded();
    });
    rightColumn->addWidget(m_emailOptionsBox);
    rightColumn->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *remove = new QPushButton(m_form);
    connect(remove, &QAbstractButton::clicked, this, [this] { deleteUserButtonClicked(); });
    m_deleteUserButton = remove;
    auto *apply = new MVThemeButton(m_form);
    apply->setPadding(QMarginsF(16, 4, 16, 4));
    apply->setFixedHeight(30);
    apply->setMinimumWidth(100);
    connect(apply, &QAbstractButton::clicked, this, [this] { applyButtonClicked(); });
    m_applyButton = apply;
    remove->setFixedHeight(30);
    remove->setMinimumWidth(100);
    buttons->addWidget(remove);
    buttons->addWidget(apply);
    rightColumn->addLayout(buttons);
    m_formLayout->addLayout(rightColumn, 1);
    // Sets the first arrangement for the page's current width; resizeEvent repeats it whenever the
    // size changes.
    arrangeColumns();

    // Name, password, extension: Tab moves through the account fields in the order they are shown.
    setTabOrder(m_userNameField->textField(), m_passwordField->textField());
    setTabOrder(m_passwordField->textField(), m_extensionField->textField());

    ZTDeviceBaseViewController::setUpUI();
    // Fills the controls from the placeholder before any reply arrives.
    reloadContent();
}

QList<ZTTextField *> ZTDeviceUserVC::textFields() const
{
    return {m_userNameField, m_passwordField, m_extensionField, m_emailToField,
            m_smtpAddressField, m_smtpUserField, m_smtpPasswordField, m_emailFromField};
}

// A linear search over the boxes; it returns null for a permission that has no box.
QCheckBox *ZTDeviceUserVC::permissionCheck(ZTDeviceUserModel::Permission permission) const
{
    for (const auto &[bit, check] : m_permissionChecks) {
        if (bit == permission)
            return check;
    }
    return nullptr;
}

void ZTDeviceUserVC::resizeEvent(QResizeEvent *event)
{
    ZTDeviceBaseViewController::resizeEvent(event);
    arrangeColumns();
}

void ZTDeviceUserVC::arrangeColumns()
{
    const bool sideBySide = width() >= kSideBySideWidth;
    const QBoxLayout::Direction direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Nothing is changed when both the direction and the list's minimum width already match. That
    // width shows which sizes were last applied: kListWidth side by side, 0 when stacked.
    if (m_formLayout->direction() == direction && m_leftView->minimumWidth() == (sideBySide ? kListWidth : 0))
        return;
    m_formLayout->setDirection(direction);
    if (sideBySide) {
        // Side by side, the list has a fixed width and free height; stacked, it takes the full
        // width at a fixed height.
        m_leftView->setFixedWidth(kListWidth);
        m_leftView->setMinimumHeight(0);
        m_leftView->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_leftView->setMinimumWidth(0);
        m_leftView->setMaximumWidth(QWIDGETSIZE_MAX);
        m_leftView->setFixedHeight(kStackedListHeight);
    }
}

void ZTDeviceUserVC::setUpLocalizableStrings()
{
    ZTDeviceBaseViewController::setUpLocalizableStrings();
    m_accountBox->setTitle(ZTLocalizedString(QStringLiteral("text_user_Accounts")));
    m_permissionsBox->setTitle(ZTLocalizedString(QStringLiteral("text_user_permissions")));
    m_emailOptionsBox->setTitle(ZTLocalizedString(QStringLiteral("text_fax_2_email_opt")));
    for (const auto &[label, key] : std::as_const(m_titles))
        label->setText(localTitle(key));
    for (const auto &[bit, check] : std::as_const(m_permissionChecks))
        check->setText(ZTLocalizedString(ZTDeviceUserModel::permissionTitleKey(bit)));
    // value(i) gives an empty string for any item beyond the end of the option list.
    const QStringList forwarding = ZTDeviceUserModel::faxToEmailOptionList();
    for (int i = 0; i < m_emailOptionPopUp->count(); ++i)
        m_emailOptionPopUp->setItemText(i, forwarding.value(i));
    const QStringList smtp = ZTDeviceUserModel::SMTPSettingOptionList();
    for (int i = 0; i < m_smtpSettingPopUp->count(); ++i)
        m_smtpSettingPopUp->setItemText(i, smtp.value(i));
    m_userListView->setAccessibleName(ZTLocalizedString(QStringLiteral("text_user_list")));
    m_listTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_user_list")));
    m_addUserButton->setText(ZTLocalizedString(QStringLiteral("action_add_user")));
    // In adding mode Delete reads Cancel and Apply reads OK; setAddUser calls this method so the
    // titles follow the mode.
    m_deleteUserButton->setText(
        ZTLocalizedString(m_isAddUser ? QStringLiteral("action_cancel") : QStringLiteral("action_delete_user")));
    m_applyButton->setText(ZTLocalizedString(m_isAddUser ? QStringLiteral("action_ok") : QStringLiteral("action_apply")));
}

void ZTDeviceUserVC::setUpAppearanceLightMode()
{
    ZTDeviceBaseViewController::setUpAppearanceLightMode();
    styleControls(true);
}

void ZTDeviceUserVC::setUpAppearanceDarkMode()
{
    ZTDeviceBaseViewController::setUpAppearanceDarkMode();
    styleControls(false);
}

void ZTDeviceUserVC::styleControls(bool light)
{
    // Kept for reloadList, which colours the plain rows to match the appearance.
    m_light = light;
    for (ZTTextField *field : textFields())
        ZTDeviceFormStyle::styleTextField(field, light);
    for (const auto &[label, key] : std::as_const(m_titles))
        ZTDeviceFormStyle::styleLabel(label, light);
    QPalette left = m_leftView->palette();
    const QColor listBackground = light ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x20, 0x20, 0x20);
    left.setColor(QPalette::Window, light ? QColor(0xE0, 0xE0, 0xE0) : QColor(0x33, 0x33, 0x33));
    left.setColor(QPalette::Base, listBackground);
    m_leftView->setPalette(left);
    m_userListView->setPalette(left);
    // The keyboard's place shows as a ring round the names (3:1 on the list
    // and on its frame); the transparent border keeps the rows still.
    m_userListView->setStyleSheet(QStringLiteral("QListWidget { background: %1; border-radius: 5px;"
                                                 " border: 2px solid transparent; }"
                                                 "QListWidget:focus { border-color: %2; }")
                                      .arg(listBackground.name(), focusRingColor(light).name()));
    QPalette heading = m_listTitleLabel->palette();
    heading.setColor(QPalette::WindowText, light ? QColor(0x33, 0x33, 0x33) : QColor(0xEE, 0xEE, 0xEE));
    m_listTitleLabel->setPalette(heading);
    // The rows are rebuilt so their hand-set colours follow the new appearance.
    reloadList();
}

QColor ZTDeviceUserVC::focusRingColor(bool light)
{
    return ZTColorWithHex(light ? ZTColor::kOlderTint : ZTColor::kOlderTintDark);
}

void ZTDeviceUserVC::setAddUser(bool on)
{
    m_isAddUser = on;
    m_addUserButton->setVisible(!on);
    m_leftView->setEnabled(!on);
    // A disabled list still sees the mouse; this flag keeps clicks from reaching it while adding.
    m_userListView->setAttribute(Qt::WA_TransparentForMouseEvents, on);
    setUpLocalizableStrings();
}

void ZTDeviceUserVC::setDevice(const ZTDeviceModelPtr &device)
{
    ZTDeviceBaseViewController::setDevice(device);
    if (m_overlay)
        m_overlay->dismiss();
    m_overlay = nullptr;
    // A pending request to give the list back its keyboard belonged to the previous server's read.
    m_listKeepsKeyboard = false;
    // A new hand-over shows the server's users, not a half-typed new one.
    if (m_isAddUser)
        setAddUser(false);
    loadUserList();
}

void ZTDeviceUserVC::loadUserList()
{
    if (!device() || !checkPermission())
        return;
    startWait();
    // Each reply acts only after alive() returns true, so a stale reply leaves the page untouched.
    auto alive = replyGuard();
    QPointer<ZTDeviceUserVC> self(this);
    ZTDeviceUserSession::getUserNamesFromDevice(
        device(),
        [self, alive](const QStringList &names) {
            if (!alive())
                return;
            self->stopWait();
            self->m_userNames = names;
            self->reloadList();
            // After the names arrive, the user on show is read again, or admin when no name is on
            // show yet; a fresh page therefore reads "admin".
            self->loadUserInfoWithName(self->m_user.name().isEmpty() ? kAdmin : self->m_user.name());
        },
        readFailure([this] { loadUserList(); }));
}

void ZTDeviceUserVC::loadUserInfoWithName(const QString &name)
{
    if (!device())
        return;
    startWait();
    auto alive = replyGuard();
    QPointer<ZTDeviceUserVC> self(this);
    ZTDeviceUserSession::getUserInfoWithName(
        name, device(),
        [self, alive](const std::optional<ZTDeviceUserModel> &user) {
            if (!alive())
                return;
            self->stopWait();
            // A name the server no longer knows leaves the user on show.
            if (user)
                self->m_user = *user;
            self->reloadContent();
            self->reloadList();
            self->giveListItsKeyboardBack();
        },
        // Cancel: the list's current row goes back to the user still on show.
        readFailure([this, name] { loadUserInfoWithName(name); }, [this] { reloadList(); }));
}

int ZTDeviceUserVC::highlightedRow() const
{
    // Returns -1 in adding mode and for a name that is not in the list; then no row is painted and
    // setCurrentRow(-1) clears the current row.
    return m_isAddUser ? -1 : int(m_userNames.indexOf(m_user.name()));
}

void ZTDeviceUserVC::reloadList()
{
    // Every call rebuilds all the items. With NoSelection, the highlighted row's colours are set
    // here by hand.
    m_userListView->clear();
    const int highlighted = highlightedRow();
    const QColor accent = palette().color(QPalette::Highlight);
    for (int row = 0; row < m_userNames.size(); ++row) {
        auto *item = new QListWidgetItem(m_userNames.at(row), m_userListView);
        item->setSizeHint(QSize(0, kDeviceUserRowHeight));
        if (row == highlighted) {
            item->setBackground(accent);
            item->setForeground(Qt::white);
        } else {
            item->setForeground(m_light ? QColor(Qt::black) : QColor(Qt::white));
        }
    }
    // The current row follows the user on show, so the arrow keys start from that user. This does
    // not fire picked, which only keyPressEvent calls.
    m_userListView->setCurrentRow(highlighted);
}

void ZTDeviceUserVC::giveListItsKeyboardBack()
{
    // std::exchange reads the request and clears it in one step, so each keyboard pick hands the
    // focus back at most once.
    if (!std::exchange(m_listKeepsKeyboard, false))
        return;
    // Only when nothing took the keyboard meanwhile (an alert, a click elsewhere).
    if (m_userListView->isVisible() && m_userListView->isEnabled() && !window()->focusWidget())
        m_userListView->setFocus(Qt::OtherFocusReason);
}

void ZTDeviceUserVC::reloadContent()
{
    m_userNameField->setText(m_user.name());
    m_extensionField->setText(m_user.extensionNumber());
    m_emailToField->setText(m_user.emailTo());
    m_smtpAddressField->setText(m_user.SMTPAddress());
    m_smtpUserField->setText(m_user.SMTPUser());
    m_emailFromField->setText(m_user.emailFrom());
    for (const auto &[bit, check] : std::as_const(m_permissionChecks))
        check->setChecked(bit == ZTDeviceUserModel::ReceiveFax || m_user.hasPermission(bit));
    m_emailOptionPopUp->setCurrentIndex(int(m_user.fax2emailOpt()));
    m_smtpSettingPopUp->setCurrentIndex(int(m_user.SMTPSettingOpt()));
    // A name can be typed only for a new account; an existing account's name is fixed.
    m_userNameField->setEnabled(m_isAddUser);
    for (const auto &[bit, check] : std::as_const(m_permissionChecks)) {
        // ReceiveFax is never editable, and ForwardToEmail's box is left as it is; the other boxes
        // are locked while the admin account is on show.
        if (bit == ZTDeviceUserModel::ReceiveFax)
            check->setEnabled(false);
        else if (bit != ZTDeviceUserModel::ForwardToEmail)
            check->setEnabled(!m_user.isAdmin());
    }
    if (m_isAddUser) {
        m_passwordField->setText(m_user.password());
        m_smtpPasswordField->setText(m_user.SMTPPassword());
    } else {
        // Outside adding mode the fields show the mask; applyButtonClicked reads the mask as "keep
        // the server's password".
        m_passwordField->setText(passwordMask());
        m_smtpPasswordField->setText(passwordMask());
    }
    enableControlsIfNeeded();
}

void ZTDeviceUserVC::enableControlsIfNeeded()
{
    // Forwarding enables the SMTP choice and the destination field; a private SMTP setting enables
    // the four server fields.
    const bool forwarding = m_user.faxToEmailEnabled();
    m_smtpSettingPopUp->setEnabled(forwarding);
    m_emailToField->setEnabled(forwarding);
    const bool privateSMTP = m_user.isCanChangeSMTPSettings();
    for (ZTTextField *field : {m_smtpAddressField, m_smtpUserField, static_cast<ZTTextField *>(m_smtpPasswordField),
                               m_emailFromField})
        field->setEnabled(privateSMTP);
    // Delete is disabled on the admin account, but enabled in adding mode, where it acts as
    // Cancel.
    m_deleteUserButton->setEnabled(m_isAddUser || m_user.name() != kAdmin);
}

void ZTDeviceUserVC::addUserButtonClicked()
{
    setAddUser(true);
    // Starts from a blank model with only SendFax granted. In adding mode highlightedRow is -1, so
    // no row is highlighted.
    m_user = ZTDeviceUserModel();
    m_user.setPermissionGranted(ZTDeviceUserModel::SendFax, true);
    reloadContent();
    reloadList();
    m_userNameField->textField()->setFocus();
}

void ZTDeviceUserVC::deleteUserButtonClicked()
{
    if (!device())
        return;
    if (m_isAddUser) {
        // Cancel in adding mode: go back to the admin placeholder and read admin from the server
        // again.
        setAddUser(false);
        m_user = adminPlaceholder();
        loadUserInfoWithName(kAdmin);
        return;
    }
    // The built-in account stays, whatever asks.
    if (m_user.isAdmin() || !checkPermission() || m_overlay)
        return;
    // An account deleted on the server does not come back: the user says yes first.
    const ZTDeviceUserModel user = m_user;
    QPointer<ZTDeviceUserVC> self(this);
    ZTAskAlert::presentSheet(window(), {}, ZTLocalizedString(QStringLiteral("ask_delete_server_user")).arg(user.name()),
                             {}, QStringLiteral("action_delete_user"), true, true, [self, user](bool yes) {
                                 if (yes && self)
                                     self->deleteUser(user);
                             });
}

void ZTDeviceUserVC::deleteUser(const ZTDeviceUserModel &user)
{
    // The guards run again on every call, including a retry from the error alert.
    if (!device() || user.isAdmin() || !checkPermission() || m_overlay)
        return;
    m_overlay = ZTAlertView::animateAtView(this);
    auto alive = replyGuard();
    QPointer<ZTDeviceUserVC> self(this);
    ZTDeviceUserSession::deleteUser(
        user, device(),
        [self, alive] {
            if (!alive())
                return;
            // After a deletion the page falls back to admin; loadUserList then reads admin, since
            // that is the name now on show.
            self->m_user = adminPlaceholder();
            if (self->m_overlay)
                self->m_overlay->stopAnimationWithTitle(QString(), true);
            self->m_overlay = nullptr;
            self->loadUserList();
            emit self->workFinished();
        },
        [self, alive, user](int, const QString &message) {
            if (!alive())
                return;
            if (self->m_overlay)
                self->m_overlay->dismiss();
            self->m_overlay = nullptr;
            self->showError(self->outcomeText(QStringLiteral("tips_server_users_not_changed"), message), [self, user] {
                if (self)
                    self->deleteUser(user);
            });
            emit self->workFinished();
        });
}

void ZTDeviceUserVC::applyButtonClicked()
{
    if (!device() || !checkPermission())
        return;
    // Clearing the focus ends editing in every field before their texts are read.
    for (ZTTextField *field : textFields())
        field->textField()->clearFocus();
    const QString name = m_userNameField->text();
    if (name.isEmpty()) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_user_name_cannot_be_empty"));
        return;
    }
    // The extension must be exactly as long as the server's own extension number. For example,
    // with "1234" on the server, a three-digit entry is refused and the alert names 4.
    const qsizetype required = device()->userExtensionNumber().size();
    if (m_extensionField->text().size() != required) {
        QPointer<ZTDeviceUserVC> self(this);
        ZTAskAlert::presentToWindowWithTitle(
            window(), ZTLocalizedString(QStringLiteral("tips_ext_no_error")).arg(required), [self](bool) {
                if (self)
                    self->m_extensionField->textField()->setFocus();
            });
        return;
    }
    const QString password = m_passwordField->text();
    // A new account without a password would let anyone log in with its name.
    if (m_isAddUser && (password.isEmpty() || password == passwordMask())) {
        ZTAskAlert::presentToWindow(window(), QStringLiteral("tips_password_cannot_be_empty"));
        return;
    }
    m_user.setName(name);
    m_user.setExtensionNumber(m_extensionField->text());
    // Only the writable permissions are read back; ReceiveFax keeps whatever the model already
    // held.
    for (ZTDeviceUserModel::Permission bit : kWritablePermissions)
        m_user.setPermissionGranted(bit, permissionCheck(bit)->isChecked());
    // The mask stands for the server's own password: nothing to change.
    m_user.setPassword(password == passwordMask() ? QString() : password);
    const QString smtpPassword = m_smtpPasswordField->text();
    m_user.setSMTPPassword(smtpPassword == passwordMask() ? QString() : smtpPassword);
    // std::max turns -1, meaning no current item, into option 0.
    m_user.setFax2emailOpt(std::max(0, m_emailOptionPopUp->currentIndex()));
    m_user.setSMTPSettingOpt(std::max(0, m_smtpSettingPopUp->currentIndex()));
    m_user.setEmailTo(m_emailToField->text());
    m_user.setSMTPAddress(m_smtpAddressField->text());
    m_user.setSMTPUser(m_smtpUserField->text());
    m_user.setEmailFrom(m_emailFromField->text());

    // Any earlier overlay is dismissed before the new one is shown.
    if (m_overlay)
        m_overlay->dismiss();
    m_overlay = ZTAlertView::animateAtView(this);
    auto alive = replyGuard();
    QPointer<ZTDeviceUserVC> self(this);
    // The mode is captured now, so the reply acts on the mode at send time even if the page leaves
    // adding mode before it arrives.
    const bool adding = m_isAddUser;
    auto success = [self, alive, adding] {
        if (!alive())
            return;
        if (self->m_overlay)
            self->m_overlay->stopAnimationWithTitle(QString(), true);
        self->m_overlay = nullptr;
        // The typed passwords have done their work; the page keeps none.
        self->m_user.setPassword(QString());
        self->m_user.setSMTPPassword(QString());
        // A new account reloads the list, which then reads the new name because m_user holds it;
        // an update only redraws the controls, which show the masks again.
        if (adding) {
            self->setAddUser(false);
            self->loadUserList();
        } else {
            self->reloadContent();
        }
        emit self->workFinished();
    };
    auto failure = [self, alive](int, const QString &message) {
        if (!alive())
            return;
        if (self->m_overlay)
            self->m_overlay->dismiss();
        self->m_overlay = nullptr;
        // Retry runs the whole apply again, reading the controls afresh.
        self->showError(self->outcomeText(QStringLiteral("tips_server_users_not_changed"), message), [self] {
            if (self)
                self->applyButtonClicked();
        });
        emit self->workFinished();
    };
    if (adding)
        ZTDeviceUserSession::addUser(m_user, device(), success, failure);
    else
        ZTDeviceUserSession::updateUser(m_user, device(), success, failure);
}

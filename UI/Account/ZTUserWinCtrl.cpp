/*
 * A profile window showing the signed-in user's picture, name, masked e-mail address and masked
 * phone number. For a local account it also has an upgrade button. initSubviews builds the widgets
 * and reads the user once into tool tips. initConstraints lays out the rows and elides each text
 * to its width. didBuild picks the window height by whether the upgrade button is showing. Picture
 * choosing is handed to a ZTUserPicture bound to this window.
 */
#include "Account/ZTUserWinCtrl.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTButton.h"
#include "Base/ZTPlainToolTip.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr int kUserWinCtrlPictureSide = 80;
constexpr int kUserWinCtrlIconSide = 16;
constexpr int kRowHeight = 22;

// Each row icon is scaled into a 16 by 16 square with its aspect kept, and the label is fixed at
// that size.
QLabel *userWinCtrlRowIcon(const QString &name, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(QPixmap::fromImage(ZTImage::imageNamed(name).image().scaled(
        kUserWinCtrlIconSide, kUserWinCtrlIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    icon->setFixedSize(kUserWinCtrlIconSide, kUserWinCtrlIconSide);
    return icon;
}

QLabel *rowLabel(QWidget *parent, int pixelSize, bool bold)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // Plain text, so a name is never rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ZTUserWinCtrl::ZTUserWinCtrl()
{
    setObjectName(QStringLiteral("ZTUserWinCtrl"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

ZTUserWinCtrl::~ZTUserWinCtrl() = default;

void ZTUserWinCtrl::initSubviews()
{
    ZTWindowController::initSubviews();
    view()->setAutoFillBackground(true);
    m_picButton = new ZTProfilePicBtn(view());
    m_picButton->setObjectName(QStringLiteral("picButton"));
    m_picButton->setAllowsEdit(true);
    m_picButton->setCursor(Qt::PointingHandCursor);
    connect(m_picButton, &QAbstractButton::clicked, this, &ZTUserWinCtrl::picButtonClicked);
    // This window is the chooser's window, so the chooser and the picture loading end with it.
    m_picture = std::make_unique<ZTUserPicture>(this, m_picButton);

    m_nicknameIcon = userWinCtrlRowIcon(QStringLiteral("login_account"), view());
    m_nicknameLabel = rowLabel(view(), 16, true);
    m_emailIcon = userWinCtrlRowIcon(QStringLiteral("EmailRose"), view());
    m_emailLabel = rowLabel(view(), 13, false);
    m_phoneIcon = userWinCtrlRowIcon(QStringLiteral("PhoneRose"), view());
    m_phoneLabel = rowLabel(view(), 13, false);

    m_upgradeButton = new ZTButton(view());
    m_upgradeButton->setObjectName(QStringLiteral("upgradeButton"));
    m_upgradeButton->setUpThemeStyle();
    m_upgradeButton->addTarget(this, [this](ZTButton *) { upgradeButtonClick(); });

    // The values, read once from the signed-in user.
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // With no signed-in user, the texts stay empty. Nothing hides the upgrade button, so didBuild
    // sizes the window for it.
    if (!user)
        return;
    ZTUserPicture::show(m_picButton, *user);
    // The whole texts stay in the tool tips (and, as written, in the
    // accessible descriptions); the labels show them cut to fit.
    ZTPlainToolTip::set(m_nicknameLabel, user->name());
    ZTPlainToolTip::set(m_emailLabel, user->getSecureEmailText());
    ZTPlainToolTip::set(m_phoneLabel, user->getSecurePhoneNumberText());
    // A row without a text shows no lone icon either.
    m_emailIcon->setVisible(!m_emailLabel->toolTip().isEmpty());
    m_phoneIcon->setVisible(!m_phoneLabel->toolTip().isEmpty());
    // Cloud accounts need no upgrade, so the button is hidden and the window is built shorter.
    m_upgradeButton->setVisible(user->type() != ZTUserModel::TypeCloud);
}

void ZTUserWinCtrl::initConstraints()
{
    ZTWindowController::initConstraints();
    const int w = view()->width();
    m_picButton->setGeometry(20, 20, kUserWinCtrlPictureSide, kUserWinCtrlPictureSide);
    // At width 320, the icons sit at x 120 and the texts at 142, and each text is 320 - 142 - 16 =
    // 162 wide.
    const int x = 20 + kUserWinCtrlPictureSide + 20;
    const int textX = x + kUserWinCtrlIconSide + 6;
    const int textWidth = qMax(0, w - textX - 16);
    // The three 22-high rows with their 4-pixel gaps are centred beside the 80-high picture. They
    // start at 20 + (80 - 66 - 8) / 2 = 23, then 49 and 75.
    int y = 20 + (kUserWinCtrlPictureSide - 3 * kRowHeight - 8) / 2;
    const QList<QPair<QLabel *, QLabel *>> rows{{m_nicknameIcon, m_nicknameLabel},
                                                {m_emailIcon, m_emailLabel},
                                                {m_phoneIcon, m_phoneLabel}};
    for (const auto &[icon, label] : rows) {
        icon->move(x, y + (kRowHeight - kUserWinCtrlIconSide) / 2);
        label->setGeometry(textX, y, textWidth, kRowHeight);
        // The elided text is rebuilt from the full text on every layout, so widening the window
        // shows more of it again.
        label->setText(label->fontMetrics().elidedText(label->accessibleDescription(), Qt::ElideRight, textWidth));
        y += kRowHeight + 4;
    }
    const int buttonWidth = m_upgradeButton->sizeHint().width() + 20;
    // The button is 30 high and sits 20 above the bottom of the taller window, from 120 to 150.
    m_upgradeButton->setGeometry((w - buttonWidth) / 2, kHeightWithUpgrade - 20 - 30, buttonWidth, 30);
}

void ZTUserWinCtrl::resizeEvent(QResizeEvent *event)
{
    ZTWindowController::resizeEvent(event);
    initConstraints();
}

void ZTUserWinCtrl::updateLocalizableStrings()
{
    ZTWindowController::updateLocalizableStrings();
    setWindowTitle(ZTLocalizedString(QStringLiteral("text_user_profile")));
    m_upgradeButton->setTitle(ZTLocalizedString(QStringLiteral("text_upgrade_to_cloud_account")));
    // The new button title changes its width, so the layout is redone.
    initConstraints();
}

void ZTUserWinCtrl::updateAppearance()
{
    ZTWindowController::updateAppearance();
    QPalette palette = view()->palette();
    // The window background follows the application palette in both appearances.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    view()->setPalette(palette);
}

void ZTUserWinCtrl::didBuild()
{
    ZTWindowController::didBuild();
    // isVisibleTo checks against the view before the window is shown, so a button hidden in
    // initSubviews gives the shorter height.
    setWindowContentSize(QSize(kWidth, m_upgradeButton->isVisibleTo(view()) ? kHeightWithUpgrade : kHeight), true,
                         true, true);
}

void ZTUserWinCtrl::picButtonClicked()
{
    m_picture->choose();
}

void ZTUserWinCtrl::pictureTakerDidEnd(bool ok, const QString &path)
{
    m_picture->chooserDidEnd(ok, path);
}

void ZTUserWinCtrl::upgradeButtonClick()
{
    // The window only asks for the upgrade; whoever observes the notification performs it.
    ZTObject::postNotificationName(kZTUpgradeToCloudAccountNotification);
}

/*
 * Builds the logged-in user's profile window inside the window controller's view. initSubviews
 * creates a container holding the picture button, the bold name, the e-mail and phone rows with
 * icons, and the upgrade button, and fills them once from the DAO's user. initConstraints stacks
 * these from the top and pins the upgrade button to the bottom. Choosing a picture is handed to a
 * ZTUserPicture object that also holds the file chooser. The upgrade button hides the window,
 * posts the upgrade notification and closes the window.
 */
#include "Account/MVUserInfoWindowController.h"

#include "Base/Button/MVConfirmButton.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTPlainToolTip.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace {

// Pixel sizes: the picture's top margin and side, the width shared by the name, separator, rows
// and button, and the side of each row icon.
constexpr int kPictureTop = 45;
constexpr int kPictureSide = 100;
constexpr int kTextWidth = 230;
constexpr int kIconSide = 16;

// Makes a centred 14-pixel label for a contact row. Plain text format shows the user's data
// literally, never as rich text.
QLabel *rowLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *rowIcon(const QString &name, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    // The image is scaled to fit 16 by 16 with its aspect ratio kept. The label is fixed to that
    // size, so layoutRow can rely on icon->width().
    icon->setPixmap(QPixmap::fromImage(ZTImage::imageNamed(name).image().scaled(
        kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    icon->setFixedSize(kIconSide, kIconSide);
    return icon;
}

QString elided(const QLabel *label, const QString &text)
{
    // Cuts the text with a trailing ellipsis so it fits kTextWidth in the label's own font. The
    // bold 22-pixel name is therefore cut sooner than the 14-pixel rows.
    return label->fontMetrics().elidedText(text, Qt::ElideRight, kTextWidth);
}

} // namespace

MVUserInfoWindowController::MVUserInfoWindowController()
{
    setObjectName(QStringLiteral("MVUserInfoWindowController"));
    // Only the title and close-button hints are set, alongside CustomizeWindowHint, so the window
    // has no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

MVUserInfoWindowController::~MVUserInfoWindowController() = default;

void MVUserInfoWindowController::initSubviews()
{
    ZTWindowController::initSubviews();
    m_containerView = new QWidget(view());
    m_containerView->setAutoFillBackground(true);

    m_profilePhotoButton = new ZTProfilePicBtn(m_containerView);
    m_profilePhotoButton->setAllowsEdit(true);
    m_profilePhotoButton->setCursor(Qt::PointingHandCursor);
    connect(m_profilePhotoButton, &QAbstractButton::clicked, this,
            &MVUserInfoWindowController::profilePhotoButtonClick);
    // ZTUserPicture gets this window and the button. The click and chooser-end handlers below
    // forward to it, and pictureTaker() exposes its chooser.
    m_picture = std::make_unique<ZTUserPicture>(this, m_profilePhotoButton);

    m_nameLabel = new QLabel(m_containerView);
    QFont font = m_nameLabel->font();
    font.setPixelSize(22);
    font.setBold(true);
    m_nameLabel->setFont(font);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignCenter);

    m_separatorView = new QWidget(m_containerView);
    m_separatorView->setAutoFillBackground(true);
    // The separator is never shown, but initConstraints still places it because the contact row is
    // positioned from its bottom.
    m_separatorView->hide();

    m_emailImageView = rowIcon(QStringLiteral("user_email"), m_containerView);
    m_emailLabel = rowLabel(m_containerView);
    m_phoneImageView = rowIcon(QStringLiteral("user_phone"), m_containerView);
    m_phoneLabel = rowLabel(m_containerView);

    m_upgradeButton = new MVConfirmButton(m_containerView);
    m_upgradeButton->setObjectName(QStringLiteral("upgradeButton"));
    QFont small = m_upgradeButton->font();
    small.setPixelSize(11);
    m_upgradeButton->setFont(small);
    connect(m_upgradeButton, &QAbstractButton::clicked, this, &MVUserInfoWindowController::upgradeButtonClick);

    // The contents, read once from the logged-in user.
    const ZTUserModelPtr user = ZTDAO::DAO().user();
    // Without a logged-in user the labels stay empty, and the rows and upgrade button keep the
    // visibility they were created with.
    if (!user)
        return;
    m_nameLabel->setText(elided(m_nameLabel, user->name()));
    // The tooltip carries the full name, since the label may show it cut.
    ZTPlainToolTip::set(m_nameLabel, user->name());
    const QString email = user->getSecureEmailText();
    const QString phone = user->getSecurePhoneNumberText();
    m_emailLabel->setText(elided(m_emailLabel, email));
    m_phoneLabel->setText(elided(m_phoneLabel, phone));
    // Both rows share one place: the e-mail address when there is one, else the phone number.
    const bool showsEmail = !email.isEmpty();
    // With both texts set only the e-mail row shows. With neither, both rows are hidden.
    const bool showsPhone = !showsEmail && !phone.isEmpty();
    m_emailLabel->setVisible(showsEmail);
    m_emailImageView->setVisible(showsEmail);
    m_phoneLabel->setVisible(showsPhone);
    m_phoneImageView->setVisible(showsPhone);
    ZTUserPicture::show(m_profilePhotoButton, *user);
    // Only an account that is not a cloud account gets the upgrade button.
    m_upgradeButton->setVisible(user->type() != ZTUserModel::TypeCloud);
}

void MVUserInfoWindowController::initConstraints()
{
    ZTWindowController::initConstraints();
    m_containerView->setGeometry(view()->rect());
    const int w = m_containerView->width();
    m_profilePhotoButton->setGeometry((w - kPictureSide) / 2, kPictureTop, kPictureSide, kPictureSide);
    // Example: nameY is 45 + 100 + 25 = 170; with a 30-high name, the separator lands at 170 + 30
    // + 15 = 215.
    const int nameHeight = m_nameLabel->sizeHint().height();
    const int nameY = kPictureTop + kPictureSide + 25;
    m_nameLabel->setGeometry((w - kTextWidth) / 2, nameY, kTextWidth, nameHeight);
    const int separatorY = nameY + nameHeight + 15;
    m_separatorView->setGeometry((w - kTextWidth) / 2, separatorY, kTextWidth, 1);
    // Both rows get the same place; initSubviews leaves at most one of them visible.
    layoutRow(m_emailImageView, m_emailLabel);
    layoutRow(m_phoneImageView, m_phoneLabel);
    // The 36-high button ends 25 above the container's bottom; in a 320-high container it spans
    // 259 to 295.
    m_upgradeButton->setGeometry((w - kTextWidth) / 2, m_containerView->height() - 25 - 36, kTextWidth, 36);
}

void MVUserInfoWindowController::layoutRow(QLabel *icon, QLabel *label)
{
    // The label's centre stands 5 right of the window's centre, its icon 5 left of it.
    const int w = m_containerView->width();
    // geometry().bottom() is the separator's last pixel row, so adding 1 gives its end, and the
    // row starts 15 below that.
    const int y = m_separatorView->geometry().bottom() + 1 + 15;
    const int labelWidth = qMin(label->sizeHint().width(), kTextWidth);
    const int labelHeight = label->sizeHint().height();
    // Example: a 300-wide container and a 120-wide label give centreX 155 and label x 95, so the
    // 16-wide icon goes at 95 - 5 - 16 = 74.
    const int centreX = w / 2 + 5;
    label->setGeometry(centreX - labelWidth / 2, y, labelWidth, labelHeight);
    icon->move(label->x() - 5 - icon->width(), y + (labelHeight - icon->height()) / 2);
}

void MVUserInfoWindowController::resizeEvent(QResizeEvent *event)
{
    ZTWindowController::resizeEvent(event);
    initConstraints();
}

void MVUserInfoWindowController::updateLocalizableStrings()
{
    ZTWindowController::updateLocalizableStrings();
    setWindowTitle(ZTLocalizedString(QStringLiteral("text_user_profile")));
    m_upgradeButton->setText(ZTLocalizedString(QStringLiteral("text_upgrade_to_cloud_account")));
}

void MVUserInfoWindowController::updateAppearance()
{
    ZTWindowController::updateAppearance();
    QPalette palette = m_containerView->palette();
    // The container takes the application palette's Window colour and the separator its Mid
    // colour. Both are re-read whenever the appearance changes.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    m_containerView->setPalette(palette);
    QPalette separator = m_separatorView->palette();
    separator.setColor(QPalette::Window, QApplication::palette().color(QPalette::Mid));
    m_separatorView->setPalette(separator);
}

void MVUserInfoWindowController::didBuild()
{
    ZTWindowController::didBuild();
    // Sets the window's content to kWidth by kHeight once everything is built.
    setWindowContentSize(QSize(kWidth, kHeight), true, true, true);
}

void MVUserInfoWindowController::mousePressEvent(QMouseEvent *event)
{
    // A click on the window's background clears focus only when the focused widget belongs to this
    // window.
    if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
    ZTWindowController::mousePressEvent(event);
}

// --- The picture

void MVUserInfoWindowController::profilePhotoButtonClick()
{
    m_picture->choose();
}

void MVUserInfoWindowController::pictureTakerDidEnd(bool ok, const QString &path)
{
    m_picture->chooserDidEnd(ok, path);
}

// --- Upgrade

void MVUserInfoWindowController::upgradeButtonClick()
{
    // Hides the window, posts the upgrade notification without a payload, then closes this
    // controller; the upgrade itself is left to whoever observes the notification.
    hidden();
    ZTObject::postNotificationName(kMVUserInfoWindowControllerUpgradeAccountNotification);
    closeController();
}

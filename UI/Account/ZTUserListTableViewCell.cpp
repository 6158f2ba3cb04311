/*
 * Shows one saved account as a list row: the picture or initials, the name, and a cloud badge for
 * cloud accounts. It also has a delete button in the accessory column. setUser fills the row and
 * lays it out; the layout elides the name so the badge still fits right after it. The delete
 * button posts the row's user through the notification centre. The row does not remove itself.
 */
#include "Account/ZTUserListTableViewCell.h"

#include "Account/MVUserListTableViewCell.h"
#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTLabel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"

#include <QLabel>

namespace {

// Used both to scale the badge image and to reserve its width beside the name.
constexpr int kBadgeSide = 20;

} // namespace

ZTUserListTableViewCell::ZTUserListTableViewCell(QWidget *parent) : ZTTableViewCell(parent)
{
    setObjectName(QStringLiteral("ZTUserListTableViewCell"));
}

void ZTUserListTableViewCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    // Matches the identifier the list view registers and dequeues with.
    setIdentifier(kIdentifier);
    m_deleteButton = new ZTButton;
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setImage(QIcon(QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("base_delete")).image())),
                             ZTButtonStateNormal);
    m_deleteButton->setToolTip(ZTLocalizedString(QStringLiteral("action_delete")));
    m_deleteButton->addTarget(this, [this](ZTButton *) { deleteButtonClicked(); });
    setAccessoryView(m_deleteButton);

    m_profilePicBtn = new ZTProfilePicBtn(contentView());
    // Clicks pass through the picture to the cell, so pressing it selects the row like the rest of
    // the cell.
    m_profilePicBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cloudImageView = new QLabel(contentView());
    m_cloudImageView->setPixmap(QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("login_cloud"))
                                                       .image()
                                                       .scaled(kBadgeSide, kBadgeSide, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation)));
    m_cloudImageView->setAlignment(Qt::AlignCenter);
    // setUser shows the badge only for cloud accounts.
    m_cloudImageView->hide();
    textLabel();
}

void ZTUserListTableViewCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    setBackgroundColor(Qt::white);
    textLabel()->setTextColor(Qt::black);
}

void ZTUserListTableViewCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    setBackgroundColor(ZTColorWithHex(0x505253));
    textLabel()->setTextColor(Qt::white);
}

void ZTUserListTableViewCell::setUser(const ZTUserModelPtr &user)
{
    m_user = user;
    // A null user keeps whatever the cell showed before.
    if (!user)
        return;
    if (user->hasCustomProfilePhoto() && !user->profilePhoto().isNull()) {
        m_profilePicBtn->setImage(QPixmap::fromImage(user->profilePhoto().image()));
    } else {
        // Makes the initials picture so that PPText and PPBGColor below have values.
        user->createProfilePhoto();
        m_profilePicBtn->setTitle(user->PPText(), user->PPBGColor());
    }
    textLabel()->setText(user->name());
    m_cloudImageView->setVisible(user->type() == ZTUserModel::TypeCloud);
    // The name's length changes the label width and the badge position, so the row is laid out
    // again.
    layoutCell();
}

void ZTUserListTableViewCell::layoutContentSubViewsFrame()
{
    // The base lays out while the cell is still being built.
    if (!m_profilePicBtn || !m_cloudImageView)
        return;
    QWidget *content = contentView();
    const int h = content->height();
    const int w = content->width();
    const int side = int(0.8 * h);
    m_profilePicBtn->setGeometry(int(0.1 * h), int(0.1 * h), side, side);
    ZTLabel *label = textLabel();
    const QSize fitted = label->sizeHint();
    // With a 55-high content view, the picture side is int(44.0) = 44 at int(5.5) = 5. Its right
    // edge is at 48, so the text starts at 48 + 1 + 10 = 59.
    const int x = m_profilePicBtn->geometry().right() + 1 + 10;
    const bool cloud = m_user && m_user->type() == ZTUserModel::TypeCloud;
    // For a cloud account, room for the badge is kept. At width 300 the label gets at most 300 -
    // 59 - 20 = 221, and never less than zero.
    const int labelWidth = qMax(0, qMin(fitted.width(), w - x - (cloud ? kBadgeSide : 0)));
    label->setGeometry(x, (h - fitted.height()) / 2, labelWidth, fitted.height());
    if (m_user)
        label->setText(label->fontMetrics().elidedText(m_user->name(), Qt::ElideRight, labelWidth));
    m_cloudImageView->setGeometry(label->geometry().right() + 1, (h - kBadgeSide) / 2, kBadgeSide, kBadgeSide);
}

void ZTUserListTableViewCell::deleteButtonClicked()
{
    setUpAppearance();
    // Without a user, the notification carries an empty QVariant.
    ZTObject::postNotificationName(kZTDeleteUserNotification, m_user ? QVariant::fromValue(m_user) : QVariant());
}

/*
 * Shows one row of the saved-account list and lays it out by hand. setUser stores the account and
 * fills the picture or initials, the name on up to two lines, and the cloud mark. It then calls
 * layoutRow, which resizeEvent also calls and which places the parts left to right from fixed
 * pixel constants. twoLineText shapes the name. The delete button posts the stored account for the
 * list's owner to act on.
 */
#include "Account/MVUserListTableViewCell.h"

#include "Base/Button/ZTProfilePicBtn.h"
#include "Base/ZTPlainToolTip.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/User/ZTUserModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QToolButton>

namespace {

// Pixel sizes: the picture sits 15 from the left and is 34 square; the name follows 10 later and
// is at most 100 wide; the cloud mark is 5 after the name and 18 square; the delete button stands
// 20 from the right edge.
constexpr int kPictureLeft = 15;
constexpr int kUserListTableViewCellPictureSide = 34;
constexpr int kNameGap = 10;
constexpr int kNameWidth = 100;
constexpr int kCloudGap = 5;
constexpr int kCloudSide = 18;
constexpr int kDeleteRight = 20;

} // namespace

MVUserListTableViewCell::MVUserListTableViewCell(QWidget *parent) : KKTableViewCell(0, kIdentifier, parent) {}

void MVUserListTableViewCell::initSubviews()
{
    KKTableViewCell::initSubviews();
    m_profilePhotoButton = new ZTProfilePicBtn(this);
    // The picture and name let clicks pass through to the cell, so a click anywhere chooses the
    // row.
    m_profilePhotoButton->setAttribute(Qt::WA_TransparentForMouseEvents); // a click chooses the row

    m_nameLabel = new QLabel(this);
    QFont font = m_nameLabel->font();
    font.setPixelSize(12);
    m_nameLabel->setFont(font);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_cloudImageView = new QLabel(this);
    m_cloudImageView->setPixmap(QPixmap::fromImage(
        ZTImage::imageNamed(QStringLiteral("login_cloud"))
            .image()
            .scaled(kCloudSide, kCloudSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Hidden until setUser sees a cloud account.
    m_cloudImageView->hide();

    m_deleteButton = new QToolButton(this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setAutoRaise(true);
    m_deleteButton->setIcon(QIcon(QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("base_delete")).image())));
    m_deleteButton->setIconSize(QSize(16, 16));
    m_deleteButton->setFixedSize(22, 22);
    m_deleteButton->setCursor(Qt::PointingHandCursor);
    m_deleteButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(m_deleteButton, &QToolButton::clicked, this, &MVUserListTableViewCell::deleteButtonClick);
}

void MVUserListTableViewCell::updateLocalizableStrings()
{
    KKTableViewCell::updateLocalizableStrings();
    m_deleteButton->setToolTip(ZTLocalizedString(QStringLiteral("action_delete")));
    m_cloudImageView->setToolTip(ZTLocalizedString(QStringLiteral("msg_cloud_account")));
}

void MVUserListTableViewCell::updateAppearance()
{
    KKTableViewCell::updateAppearance();
    QPalette palette = m_nameLabel->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    m_nameLabel->setPalette(palette);
}

QString MVUserListTableViewCell::twoLineText(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    // A name that fits on one line is returned unchanged.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QTextLayout layout(text, font);
    QTextOption option;
    // Wraps at word boundaries, but breaks inside a word when one is wider than the line, so the
    // first line never exceeds `width`.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    layout.endLayout();
    // textLength is the number of characters on the first line, and the rest starts there.
    // Example: for "aaa bbb ccc" where only "aaa bbb " fits, the first line is "aaa bbb" and "ccc"
    // is cut with an ellipsis only if it too is wider than `width`.
    const int cut = first.textLength();
    const QString firstLine = text.left(cut).trimmed();
    const QString rest = text.mid(cut).trimmed();
    // The rest is empty only when nothing but spaces follows the cut; the name then shows on one
    // line.
    if (rest.isEmpty())
        return firstLine;
    return firstLine + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
}

void MVUserListTableViewCell::setUser(const ZTUserModelPtr &user)
{
    m_user = user;
    // A null user is stored, but the cell keeps showing whatever it showed before.
    if (!user)
        return;
    // The stored photo is used only when it is marked custom and is not null. Otherwise
    // createProfilePhoto runs, the image is cleared, and the button shows PPText() over
    // PPBGColor().
    if (user->hasCustomProfilePhoto() && !user->profilePhoto().isNull()) {
        m_profilePhotoButton->setImage(QPixmap::fromImage(user->profilePhoto().image()));
    } else {
        user->createProfilePhoto();
        m_profilePhotoButton->setImage(QPixmap());
        m_profilePhotoButton->setTitle(user->PPText(), user->PPBGColor());
    }
    m_nameLabel->setText(twoLineText(user->name(), m_nameLabel->font(), kNameWidth));
    ZTPlainToolTip::set(m_nameLabel, user->name());
    m_cloudImageView->setVisible(user->type() == ZTUserModel::TypeCloud);
    layoutRow();
}

void MVUserListTableViewCell::deleteButtonClick()
{
    // Posts the stored shared pointer itself; removing the account is left to observers.
    if (m_user)
        ZTObject::postNotificationName(kZTDeleteUserNotification, QVariant::fromValue(m_user));
}

void MVUserListTableViewCell::resizeEvent(QResizeEvent *event)
{
    KKTableViewCell::resizeEvent(event);
    layoutRow();
}

void MVUserListTableViewCell::layoutRow()
{
    const int h = height();
    m_profilePhotoButton->setGeometry(kPictureLeft, (h - kUserListTableViewCellPictureSide) / 2,
                                      kUserListTableViewCellPictureSide, kUserListTableViewCellPictureSide);
    // adjustSize makes the label's height follow the new text, one or two lines, before sizeHint
    // is read below.
    m_nameLabel->adjustSize();
    const int nameX = kPictureLeft + kUserListTableViewCellPictureSide + kNameGap;
    const int nameWidth = qMin(m_nameLabel->sizeHint().width(), kNameWidth);
    // Example: in a 50-high row, a 30-high two-line name gets y = (50 - 30) / 2 = 10.
    m_nameLabel->setGeometry(nameX, (h - m_nameLabel->sizeHint().height()) / 2, nameWidth,
                             m_nameLabel->sizeHint().height());
    // The cloud mark follows the name's real width, at x = 59 + nameWidth + 5, so it sits right
    // after short names.
    m_cloudImageView->setGeometry(nameX + nameWidth + kCloudGap, (h - kCloudSide) / 2, kCloudSide, kCloudSide);
    // Example: in a 260-wide row, the 22-wide delete button goes at x = 260 - 20 - 22 = 218.
    m_deleteButton->move(width() - kDeleteRight - m_deleteButton->width(), (h - m_deleteButton->height()) / 2);
}

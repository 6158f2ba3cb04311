/*
 * Draws one server row from ZTDeviceRowContent and lays its parts out by hand. setDevice fills the
 * texts and status badge, then layoutParts places the picture, name, ID and IP badges, account
 * line and reason. Layout runs again on every resize, so the reason is recut to the current width.
 * Row height depends only on the connection: 90 when connected, 105 otherwise, which leaves room
 * for the reason line. The context menu is built on each right-click, deletes itself on close, and
 * its one action hands deletion to ZTDeviceRowContent.
 */
#include "Device/MVDeviceListCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"
#include "Device/ZTDeviceRowContent.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>

namespace {

QPixmap iconPixmap(const QString &name, QSize size)
{
    // Loads an SVG from the Qt resources and renders it at the given size.
    return QIcon(QStringLiteral(":/images/%1.svg").arg(name)).pixmap(size);
}

QFont fontOfSize(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

void setOpacityText(QLabel *label, double alpha, bool light)
{
    QPalette palette = label->palette();
    // Dark text on the light appearance, light text otherwise, with the given alpha.
    QColor text = light ? QColor(0x22, 0x22, 0x22) : QColor(0xEE, 0xEE, 0xEE);
    text.setAlphaF(alpha);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

} // namespace

MVDeviceListCell::MVDeviceListCell(QWidget *parent)
    : KKSimpleTableViewCell(parent)
{
}

int MVDeviceListCell::heightForDevice(const ZTDeviceModelPtr &device)
{
    // A null device gets the disconnected height.
    return device && device->isConnected() ? kConnectedHeight : kDisconnectedHeight;
}

QLabel *MVDeviceListCell::badge(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontOfSize(10));
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(0, 1, 0, 1);
    label->setStyleSheet(QStringLiteral("QLabel { color: #2C6ECB; border: 1px solid #2C6ECB; border-radius: 3px;"
                                        " padding: 0px 3px; }"));
    return label;
}

void MVDeviceListCell::initSubviews()
{
    m_deviceImageView = new QLabel(this);
    m_deviceImageView->setFixedSize(50, 50);
    m_statusImageView = new QLabel(this);
    m_statusImageView->setFixedSize(16, 16);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setFont(fontOfSize(13));
    m_IDTitleLabel = badge(QStringLiteral("ID"), this);
    m_IDLabel = new QLabel(this);
    m_IDLabel->setFont(fontOfSize(13));
    m_IPTitleLabel = badge(QStringLiteral("IP"), this);
    m_IPLabel = new QLabel(this);
    m_IPLabel->setFont(fontOfSize(13));
    m_userIconView = new QLabel(this);
    m_userIconView->setPixmap(iconPixmap(QStringLiteral("device_user_icon"), QSize(14, 14)));
    m_userIconView->setFixedSize(14, 14);
    m_userLabel = new QLabel(this);
    m_userLabel->setFont(fontOfSize(13));
    m_errorLabel = new QLabel(this);
    m_errorLabel->setFont(fontOfSize(13));
    QPalette errorPalette = m_errorLabel->palette();
    errorPalette.setColor(QPalette::WindowText, ZTColor::hexColor(0xFB403E));
    m_errorLabel->setPalette(errorPalette);
    m_goForwardImageView = new QLabel(this);
    m_goForwardImageView->setPixmap(iconPixmap(QStringLiteral("base_arrow_right"), QSize(8, 12)));
    m_goForwardImageView->setFixedSize(8, 12);
    // Names, IDs, addresses and reasons are shown as they stand, never read as rich text.
    for (QLabel *label : {m_nameLabel, m_IDLabel, m_IPLabel, m_userLabel, m_errorLabel})
        label->setTextFormat(Qt::PlainText);
}

void MVDeviceListCell::updateAppearance()
{
    const bool light = KKIsLightAppearance();
    // The round picture is rebuilt on each appearance change, because its backing colour depends
    // on the appearance.
    m_deviceImageView->setPixmap(ZTDeviceRowContent::roundPicture(iconPixmap(QStringLiteral("device_icon"), QSize(50, 50)),
                                                                  50, 1.0, ZTColor::hexColorWithLight(0xE0E0E0, 0x1D1D1D)));
    setOpacityText(m_nameLabel, 1.0, light);
    // Secondary lines use 0.8 alpha against the name's full opacity.
    for (QLabel *label : {m_IDLabel, m_IPLabel, m_userLabel})
        setOpacityText(label, 0.8, light);
}

void MVDeviceListCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    const ZTDeviceRowContent content = ZTDeviceRowContent::ofDevice(device);
    content.showIn(m_nameLabel, m_IDLabel, m_IPLabel, m_userLabel, m_errorLabel);
    // The label shows the reason cut to its width (in layoutParts).
    m_errorText = content.reason;
    // A null device counts as status 0 and gets the warning badge.
    m_statusImage = statusImageName(device ? device->status() : 0);
    m_statusImageView->setPixmap(iconPixmap(m_statusImage, QSize(16, 16)));
    layoutParts();
}

QString MVDeviceListCell::userText(const ZTDeviceModel &device)
{
    return ZTDeviceRowContent::userText(device);
}

QString MVDeviceListCell::statusImageName(quint64 status)
{
    // Only statuses 3 and 2 get login badges; every other value, including 0, gets the warning.
    if (status == 3)
        return QStringLiteral("fax_remote_login");
    if (status == 2)
        return QStringLiteral("fax_local_login");
    return QStringLiteral("base_warning_fill");
}

void MVDeviceListCell::resizeEvent(QResizeEvent *event)
{
    KKSimpleTableViewCell::resizeEvent(event);
    layoutParts();
}

void MVDeviceListCell::layoutParts()
{
    // 10 margin, then the 50-pixel picture, then a 10 gap gives 70.
    const int left = 10 + 50 + 10;
    const int arrowRight = width() - 10;
    // Leaves room for the 8-pixel arrow and a 10 gap. At width 400, arrowRight is 390, textRight
    // is 372, and the name gets 302.
    const int textRight = arrowRight - 8 - 10;
    m_deviceImageView->move(10, 10);
    // Puts the 16-pixel badge in the picture's bottom-right corner, at (44, 44).
    m_statusImageView->move(10 + 50 - 16, 10 + 50 - 16);
    const int nameHeight = m_nameLabel->sizeHint().height();
    m_nameLabel->setGeometry(left, 10, std::max(0, textRight - left), nameHeight);

    const QSize idBadge = m_IDTitleLabel->sizeHint();
    const int badgeTop = 10 + nameHeight + 10;
    m_IDTitleLabel->setGeometry(left, badgeTop, idBadge.width(), idBadge.height());
    // The ID, IP badge and IP text are centred vertically on the ID badge.
    const int badgeCentre = badgeTop + idBadge.height() / 2;
    const QSize idSize = m_IDLabel->sizeHint();
    int x = left + idBadge.width() + 6;
    m_IDLabel->setGeometry(x, badgeCentre - idSize.height() / 2, idSize.width(), idSize.height());
    x += idSize.width() + 10;
    const QSize ipBadge = m_IPTitleLabel->sizeHint();
    m_IPTitleLabel->setGeometry(x, badgeCentre - ipBadge.height() / 2, ipBadge.width(), ipBadge.height());
    x += ipBadge.width() + 6;
    const QSize ipSize = m_IPLabel->sizeHint();
    // The IP width is capped at its hint, at 100, and at the space left, and is never negative.
    // With x 250 and textRight 300, a 120 hint becomes 50.
    const int ipWidth = std::max(0, std::min({ipSize.width(), 100, textRight - x}));
    m_IPLabel->setGeometry(x, badgeCentre - ipSize.height() / 2, ipWidth, ipSize.height());

    const int userTop = badgeTop + idBadge.height() + 10;
    m_userIconView->move(left, userTop);
    const QSize userSize = m_userLabel->sizeHint();
    m_userLabel->setGeometry(left + 14 + 5, userTop + 7 - userSize.height() / 2,
                             std::max(0, textRight - left - 19), userSize.height());
    const int errorWidth = std::max(0, textRight - left);
    // The text is elided again from the full reason on every layout, so widening the row brings
    // back text cut earlier.
    m_errorLabel->setText(m_errorLabel->fontMetrics().elidedText(m_errorText, Qt::ElideRight, errorWidth));
    m_errorLabel->setGeometry(left, userTop + 14 + 10 - 3, errorWidth, m_errorLabel->fontMetrics().height() + 2);
    // The arrow is centred vertically, so it moves when the row height changes.
    m_goForwardImageView->move(arrowRight - 8, (height() - 12) / 2);
}

QMenu *MVDeviceListCell::makeMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(ZTLocalizedString(QStringLiteral("action_delete")), this, [this] { askDelete(); });
    return menu;
}

void MVDeviceListCell::askDelete()
{
    ZTDeviceRowContent::askDelete(m_device);
}

void MVDeviceListCell::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup does not block, and the menu deletes itself once closed.
    menu->popup(event->globalPos());
}

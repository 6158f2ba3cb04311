/*
 * Shows one server as a row of the older device list. initSubviews builds the picture, badge,
 * labels and a one-item context menu inside the content view. reloadData fills the labels through
 * ZTDeviceRowContent and picks the badge from the status. layoutContentSubViewsFrame places them
 * with the frames layoutFrames computes, matched by index. The cell reloads itself on update or
 * status notices whose object is its own device, and recolours itself on light or dark mode.
 */
#include "Device/Older/ZTDeviceCell.h"

#include "Base/Cell/ZTTVContentView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Device/ZTDeviceRowContent.h"
#include "Device/Older/ZTOlderDeviceImages.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"

#include <QAction>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// Only the pixel size is set; every other attribute stays at the QFont default.
QFont deviceCellFontOfSize(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// A small outlined tag ("ID", "IP").
QLabel *captionLabel(const QString &text, QWidget *parent)
{
    // The label is parented to the given widget, which owns it; the blue outline comes from the
    // style sheet.
    auto *label = new QLabel(text, parent);
    label->setFont(deviceCellFontOfSize(11));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: #2C6ECB; border: 1px solid #2C6ECB; border-radius: 3px; }"));
    return label;
}

} // namespace

ZTDeviceCell::ZTDeviceCell(QWidget *parent)
    : ZTTableViewCell(parent)
{
    setObjectName(QStringLiteral("ZTDeviceCell"));
}

// For width 400: picture (5,10,50,50), left 65, name (65,10,335,20), ID caption (65,35,20,16), ID
// (90,35,75,16), IP caption (170,35,20,16), IP (195,35,205,16), account icon (65,56,20,20),
// account (90,56,310,16), error (65,77,335,16). Widths that run to the right edge are clamped at 0
// when `width` is too small.
QList<QRect> ZTDeviceCell::layoutFrames(int width)
{
    // Each item follows the one before it: 10 after the picture, 5 after the
    // previous item on the same line or the line above.
    const QRect picture(5, 10, 50, 50);
    // QRect::right() and bottom() are the last pixel, hence the +1. The badge takes the picture's
    // bottom-right 20x20 corner, here (35,40).
    const QRect badge(picture.right() + 1 - 20, picture.bottom() + 1 - 20, 20, 20);
    const int left = picture.right() + 1 + 10;
    const QRect name(left, 10, std::max(0, width - left), 20);
    const QRect idCaption(left, name.bottom() + 1 + 5, 20, 16);
    const QRect id(idCaption.right() + 1 + 5, idCaption.y(), 75, 16);
    const QRect ipCaption(id.right() + 1 + 5, idCaption.y(), 20, 16);
    const int ipLeft = ipCaption.right() + 1 + 5;
    const QRect ip(ipLeft, idCaption.y(), std::max(0, width - ipLeft), 16);
    const QRect userIcon(left, idCaption.bottom() + 1 + 5, 20, 20);
    const int userLeft = userIcon.right() + 1 + 5;
    const QRect user(userLeft, userIcon.y(), std::max(0, width - userLeft), 16);
    const QRect error(left, userIcon.bottom() + 1 + 1, std::max(0, width - left), 16);
    return {picture, badge, name, idCaption, id, ipCaption, ip, userIcon, user, error};
}

// Status 3 and 2 each get their own badge; every other value, including the 0 used when there is
// no device, gets the offline badge.
QString ZTDeviceCell::statusImageName(quint64 status)
{
    if (status == 3)
        return QStringLiteral("fax_remote_login");
    if (status == 2)
        return QStringLiteral("fax_local_login");
    return QStringLiteral("device_offline_badge");
}

void ZTDeviceCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    setIdentifier(kIdentifier);
    // The default subviews are removed so that only the parts made below fill the content view.
    removeDefaultSubviews();
    setAccessoryType(1);
    QWidget *content = contentView();

    m_deviceImageView = new ZTImageView(content);
    m_statusImageView = new ZTImageView(content);
    m_nameLabel = new ZTLabel(content);
    m_nameLabel->setFont(deviceCellFontOfSize(14));
    m_IDTitleLabel = captionLabel(QStringLiteral("ID"), content);
    m_IDLabel = new ZTLabel(content);
    m_IDLabel->setFont(deviceCellFontOfSize(13));
    m_IPTitleLabel = captionLabel(QStringLiteral("IP"), content);
    m_IPLabel = new ZTLabel(content);
    m_IPLabel->setFont(deviceCellFontOfSize(13));
    m_userImageView = new ZTImageView(content);
    m_userLabel = new ZTLabel(content);
    m_userLabel->setFont(deviceCellFontOfSize(13));
    m_errorLabel = new ZTLabel(content);
    m_errorLabel->setFont(deviceCellFontOfSize(13));
    m_errorLabel->setTextColor(ZTDeviceColorWithHex(0xFB403E));
    // Server names and accounts are shown as typed, never read as rich text.
    for (ZTLabel *label : {m_nameLabel, m_IDLabel, m_IPLabel, m_userLabel, m_errorLabel})
        label->setTextFormat(Qt::PlainText);

    // The menu belongs to the cell. The action starts with an empty text, which
    // setUpLocalizableStrings fills in.
    m_menu = new QMenu(this);
    m_deleteItem = m_menu->addAction(QString(), this, [this] { askDelete(); });
    setIsAutoAppearanceMode(true);
}

void ZTDeviceCell::initCallbacks()
{
    ZTTableViewCell::initCallbacks();
    // Notices are matched by model pointer, so only this cell's own device triggers a reload, and
    // a cell with no device ignores them all.
    for (const QString &name : {kZTDeviceUpdatedNotification, kZTDeviceStatusChangedNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &note) {
            if (m_device && note.object.value<ZTDeviceModelPtr>() == m_device)
                reloadData();
        });
}

// Every member is null-checked because this can run before initSubviews has built the labels or
// the action.
void ZTDeviceCell::setUpLocalizableStrings()
{
    // The account's role is a text of the current language.
    if (m_userLabel)
        m_userLabel->setText(m_device ? ZTDeviceRowContent::userText(*m_device) : QString());
    if (m_deleteItem)
        m_deleteItem->setText(ZTLocalizedString(QStringLiteral("action_delete")));
}

void ZTDeviceCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    applyColours(false);
}

void ZTDeviceCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    applyColours(true);
}

void ZTDeviceCell::applyColours(bool dark)
{
    // Before initSubviews there is nothing to colour.
    if (!m_nameLabel)
        return;
    setBackgroundColor(dark ? ZTDeviceColorWithHex(0x222222) : QColor(Qt::white));
    setSeparatorColor(dark ? ZTColorWithHex(0x353535) : ZTColorWithHex(0xECEDF0));
    m_nameLabel->setTextColor(dark ? QColor(Qt::white) : ZTColorWithHex(0x333333));
    for (ZTLabel *label : {m_IDLabel, m_IPLabel, m_userLabel})
        label->setTextColor(dark ? QColor(0xBB, 0xBB, 0xBB) : ZTColorWithHex(0x666666));
    // The picture is rebuilt on each mode change because its ring colour depends on the mode.
    m_deviceImageView->setImage(ZTDeviceRowContent::roundPicture(ZTOlderDeviceImages::pixmap(QStringLiteral("device_icon"), 50),
                                                                 50, 2.0,
                                                                 dark ? ZTColorWithHex(0x353535) : ZTColorWithHex(0xECEDF0)));
    m_userImageView->setImage(ZTOlderDeviceImages::tinted(QStringLiteral("device_user_icon"), ZTColorWithHex(ZTColor::kOlderTint), 20));
}

void ZTDeviceCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    reloadData();
}

void ZTDeviceCell::reloadData()
{
    ZTDeviceRowContent::ofDevice(m_device).showIn(m_nameLabel, m_IDLabel, m_IPLabel, m_userLabel, m_errorLabel);
    // The badge name is kept in m_statusImage so statusImage() can report what is shown.
    m_statusImage = statusImageName(m_device ? m_device->status() : 0);
    m_statusImageView->setImage(ZTOlderDeviceImages::pixmap(m_statusImage, 20));
}

void ZTDeviceCell::layoutContentSubViewsFrame()
{
    if (!m_nameLabel)
        return;
    // The frames and the views share one order, so index i pairs each view with its frame.
    const QList<QRect> frames = layoutFrames(contentView()->width());
    const QList<QWidget *> views{m_deviceImageView, m_statusImageView, m_nameLabel, m_IDTitleLabel, m_IDLabel,
                                 m_IPTitleLabel,    m_IPLabel,         m_userImageView, m_userLabel, m_errorLabel};
    for (int i = 0; i < views.size(); ++i)
        views.at(i)->setGeometry(frames.at(i));
    // The badge overlaps the picture's corner; raising it keeps it drawn on top.
    m_statusImageView->raise();
}

void ZTDeviceCell::askDelete()
{
    ZTDeviceRowContent::askDelete(m_device);
}

void ZTDeviceCell::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu opens only when the cell holds a device. The event is accepted either way, so the
    // parent never receives it.
    if (m_device)
        m_menu->popup(event->globalPos());
    event->accept();
}

/*
 * Builds one row of the server drop-down and keeps it current. setDevice fills the status icon or
 * spinner, the name and the unread badge. Notifications about this row's server refresh only the
 * parts they concern, and every change ends in layoutViews, which places the views and writes the
 * final, elided name. A row with no server stands for all servers.
 */
#include "FaxList/MVFaxDeviceToggleCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/MVBadgeLabel.h"
#include "Base/MVImageView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/MVFaxDeviceToggleContol.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Model/Fax/ZTFaxNotifications.h"

#include <QLabel>

MVFaxDeviceToggleCell::MVFaxDeviceToggleCell(QWidget *parent) : MVTableViewCell(parent) {}

void MVFaxDeviceToggleCell::initSubviews()
{
    // Children are created here rather than in the constructor, so each method below guards
    // against being called before they exist.
    MVTableViewCell::initSubviews();
    m_statusImageView = new MVImageView(this);
    m_progressIndicator = MVProgressIndicator::defaultProgressIndicator(this);
    m_progressIndicator->hide();
    m_nameLabel = new QLabel(this);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setForegroundRole(QPalette::WindowText);
    QFont font = m_nameLabel->font();
    font.setPixelSize(13);
    m_nameLabel->setFont(font);
    m_badgeLabel = new MVBadgeLabel(this);
    m_badgeLabel->setBadgeColors(ZTColorWithHex(0xFB403E), Qt::white);
    m_badgeLabel->hide();
}

void MVFaxDeviceToggleCell::initCallbacks()
{
    MVTableViewCell::initCallbacks();
    // Server notifications are filtered by identity, so only the row showing that server updates.
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, [this](const ZTNotification &n) {
        if (m_device && n.object.value<ZTDeviceModelPtr>() == m_device)
            updateNameLabel();
    });
    ZTObject::observeNotification(this, kZTDeviceStatusChangedNotification, [this](const ZTNotification &n) {
        if (m_device && n.object.value<ZTDeviceModelPtr>() == m_device)
            updateStatusViews();
    });
    // The unread-count notification carries no filter, so every row re-reads its own count.
    ZTObject::observeNotification(this, kZTInboxFaxUnreadCountUpdatedNotification,
                                  [this](const ZTNotification &) { updateBadgeLabel(); });
}

void MVFaxDeviceToggleCell::updateAppearance()
{
    MVTableViewCell::updateAppearance();
    if (!m_nameLabel)
        return;
    QPalette palette = m_nameLabel->palette();
    // Near-black or near-white at alpha 220, following the current light or dark look.
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0, 0, 0, 220) : QColor(255, 255, 255, 220));
    m_nameLabel->setPalette(palette);
    m_badgeLabel->setBadgeColors(ZTColorWithHex(0xFB403E), Qt::white);
}

void MVFaxDeviceToggleCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    updateStatusViews();
    updateNameLabel();
    updateBadgeLabel();
    // This runs last so that a row with no server gets its "all devices" text after the other
    // updates.
    updateLocalizableStrings();
}

void MVFaxDeviceToggleCell::updateLocalizableStrings()
{
    MVTableViewCell::updateLocalizableStrings();
    if (m_nameLabel && !m_device)
        m_nameLabel->setText(ZTLocalizedString("text_all_devices"));
    layoutViews();
}

void MVFaxDeviceToggleCell::updateStatusViews()
{
    if (!m_statusImageView)
        return;
    // A server whose status maps to no image name shows the spinner in place of an icon. The
    // all-servers row always shows its fixed icon.
    m_statusImageName = m_device ? MVFaxDeviceToggleContol::statusImageNameForDevice(m_device->status())
                                 : QStringLiteral("fax_device_all");
    m_statusImageView->setImage(m_statusImageName.isEmpty() ? QPixmap() : MVImageView::imageNamed(m_statusImageName));
    m_statusImageView->setVisible(!m_statusImageName.isEmpty());
    m_progressIndicator->setVisible(m_statusImageName.isEmpty());
}

void MVFaxDeviceToggleCell::updateNameLabel()
{
    if (m_nameLabel && m_device)
        m_nameLabel->setText(m_device->getDeviceName());
    layoutViews();
}

void MVFaxDeviceToggleCell::updateBadgeLabel()
{
    if (!m_badgeLabel)
        return;
    // The all-servers row counts as 0, so its badge stays hidden.
    const qint64 count = m_device ? qint64(m_device->unreadInboxFaxCount()) : 0;
    m_badgeLabel->setNumber(count);
    m_badgeLabel->setVisible(count > 0);
    layoutViews();
}

void MVFaxDeviceToggleCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    layoutViews();
}

void MVFaxDeviceToggleCell::layoutViews()
{
    if (!m_nameLabel)
        return;
    const int h = height();
    // The checkmark takes the row's first 26 points.
    const int left = 26 + 10;
    m_statusImageView->setGeometry(left, (h - 16) / 2, 16, 16);
    const QSize spinner = m_progressIndicator->sizeHint();
    m_progressIndicator->setGeometry(left + (16 - spinner.width()) / 2, (h - spinner.height()) / 2, spinner.width(),
                                     spinner.height());
    // A hidden badge takes no size, so the name can extend to the right margin.
    const QSize badge = m_badgeLabel->isVisible() ? m_badgeLabel->sizeHint() : QSize();
    m_badgeLabel->setGeometry(width() - 20 - badge.width(), (h - badge.height()) / 2, badge.width(), badge.height());
    // For example, in a 300-wide row with a 24-wide badge, the badge sits at 300−20−24=256, the
    // name runs from 62 to 248, and its width is 186.
    const int nameLeft = left + 16 + 10;
    const int nameRight = (m_badgeLabel->isVisible() ? m_badgeLabel->x() - 8 : width() - 20);
    const int nameWidth = std::max(0, nameRight - nameLeft);
    const QString name = m_device ? m_device->getDeviceName() : ZTLocalizedString("text_all_devices");
    // The name is recomputed from the model and elided to the width here, so this text replaces
    // whatever updateNameLabel set.
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, nameWidth));
    const int lh = m_nameLabel->fontMetrics().height();
    m_nameLabel->setGeometry(nameLeft, (h - lh) / 2, nameWidth, lh);
}

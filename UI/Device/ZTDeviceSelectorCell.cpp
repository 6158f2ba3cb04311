#include "Device/ZTDeviceSelectorCell.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Button/ZTBadgeLabel.h"
#include "Base/Cell/ZTTVContentView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTPlainToolTip.h"
#include "Device/ZTDeviceSelector.h"

#include "Database/ZTDAO.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

ZTDeviceSelectorCell::ZTDeviceSelectorCell(QWidget *parent) : ZTTableViewCell(parent) {}

void ZTDeviceSelectorCell::initSubviews()
{
    ZTTableViewCell::initSubviews();
    removeDefaultSubviews();
    QWidget *content = contentView();
    m_deviceNameLabel = new ZTLabel(content);
    m_deviceNameLabel->setTextFormat(Qt::PlainText);
    QFont font = m_deviceNameLabel->font();
    font.setPixelSize(14);
    m_deviceNameLabel->setFont(font);
    m_statusImageView = new ZTImageView(content);
    m_statusImageView->setScalesToFill(true);
    m_loadingView = new MVProgressIndicator(MVProgressIndicator::Small, content);
    m_badgeLabel = new ZTBadgeLabel(content);
    QFont badge = m_badgeLabel->font();
    badge.setPixelSize(12);
    m_badgeLabel->setFont(badge);
    m_badgeLabel->hide();
    for (QWidget *part : {static_cast<QWidget *>(m_deviceNameLabel), static_cast<QWidget *>(m_statusImageView),
                          static_cast<QWidget *>(m_loadingView), static_cast<QWidget *>(m_badgeLabel)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTDeviceSelectorCell::initCallbacks()
{
    ZTTableViewCell::initCallbacks();
    const auto mine = [this](const ZTNotification &n) {
        const ZTDeviceModelPtr shown = device();
        return shown && n.object.value<ZTDeviceModelPtr>() == shown;
    };
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, [this, mine](const ZTNotification &n) {
        if (mine(n))
            setUpDeviceName();
    });
    ZTObject::observeNotification(this, kZTDeviceStatusChangedNotification, [this, mine](const ZTNotification &n) {
        if (mine(n))
            setUpStatusView();
    });
    ZTObject::observeNotification(this, kZTInboxFaxUnreadCountUpdatedNotification,
                                  [this](const ZTNotification &) { setUpBadgeLabel(); });
}

void ZTDeviceSelectorCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    paintRow();
    setUpStatusView();
    setUpDeviceName();
    setUpBadgeLabel();
}

void ZTDeviceSelectorCell::paintRow()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const ZTDeviceModelPtr shown = device();
    m_marked = shown && shown->isSelected() && manager && !manager->isSelectedAll();
    QColor background;
    if (m_marked)
        background = m_dark ? KKSystemColors::systemAccentColor() : ZTColorWithHex(0xECEDF0);
    else
        background = m_dark ? ZTColorWithHex(0x202020) : QColor(Qt::white);
    setBackgroundColor(background);
    m_deviceNameLabel->setTextColor(m_dark ? QColor(Qt::white) : QColor(Qt::black));
}

void ZTDeviceSelectorCell::setUpDeviceName()
{
    const ZTDeviceModelPtr shown = device();
    m_deviceNameLabel->setText(shown ? shown->getDeviceName() : QString());
    ZTPlainToolTip::set(m_deviceNameLabel, m_deviceNameLabel->text());
}

void ZTDeviceSelectorCell::setUpStatusView()
{
    const ZTDeviceModelPtr shown = device();
    m_statusImageName = shown ? ZTDeviceSelector::statusImageNameForDevice(shown->status()) : QString();
    m_statusImageView->setImage(m_statusImageName.isEmpty() ? QPixmap() : ZTImageView::imageNamed(m_statusImageName));
    m_statusImageView->setVisible(!m_statusImageName.isEmpty());
    m_loadingView->setVisible(shown && m_statusImageName.isEmpty());
}

void ZTDeviceSelectorCell::setUpBadgeLabel()
{
    const ZTDeviceModelPtr shown = device();
    const qint64 count = shown ? qint64(shown->unreadInboxFaxCount()) : 0;
    m_badgeLabel->setNumber(count);
    m_badgeLabel->setVisible(count > 0);
    layoutContentSubViewsFrame();
}

void ZTDeviceSelectorCell::setUpAppearanceLightMode()
{
    ZTTableViewCell::setUpAppearanceLightMode();
    m_dark = false;
    setSeparatorColor(QColor::fromRgbF(0.9, 0.9, 0.9));
    if (m_deviceNameLabel)
        paintRow();
}

void ZTDeviceSelectorCell::setUpAppearanceDarkMode()
{
    ZTTableViewCell::setUpAppearanceDarkMode();
    m_dark = true;
    setSeparatorColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    if (m_deviceNameLabel)
        paintRow();
}

void ZTDeviceSelectorCell::layoutContentSubViewsFrame()
{
    ZTTableViewCell::layoutContentSubViewsFrame();
    if (!m_badgeLabel)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_statusImageView->setGeometry(30, (h - 16) / 2, 16, 16);
    m_loadingView->setGeometry(30, (h - 16) / 2, 16, 16);
    m_deviceNameLabel->setGeometry(61, 0, std::max(0, w - 61 - 50), h);
    const QSize badge = m_badgeLabel->getSize();
    m_badgeLabel->setGeometry(w - 10 - badge.width(), (h - badge.height()) / 2, badge.width(), badge.height());
}

/*
 * Keeps the top bar's server filter in step with the device manager. The name shows "all devices",
 * the chosen server, or a prompt to add one, and a status icon or spinner sits beside it.
 * Notifications from the manager and the servers call reloadData. reloadData sets the text,
 * m_device and the status, then lays out the parts and resizes the control to fit. A press opens
 * the server chooser, created once and reused while it lives, or asks for the add-server window.
 */
#include "Device/ZTDeviceSelector.h"

#include "Accessibility/KKPressable.h"
#include "Base/ZTPlainToolTip.h"
#include "Device/ZTDeviceStatusLook.h"

#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Device/ZTDeviceSelectorVC.h"

#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QMouseEvent>

namespace {

// Without a device manager both helpers act as if there were no servers and no "all" selection.
QList<ZTDeviceModelPtr> devices()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    return manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
}

bool isSelectedAll()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    return manager && manager->isSelectedAll();
}

} // namespace

ZTDeviceSelector::ZTDeviceSelector(QWidget *parent) : ZTView(parent) {}

QString ZTDeviceSelector::statusImageNameForDevice(quint64 status)
{
    return ZTDeviceStatusLook::imageNameForStatus(status);
}

ZTDeviceSelector::Frames ZTDeviceSelector::layoutFrames(int nameWidth, int nameHeight, int height)
{
    Frames frames;
    // Worked example, height 30 and name 120 by 18: arrow at x 5, y 7; name at x 25, y 6; status
    // at x 150, y 7; total width 171. A name 500 wide is capped at kMaxNameWidth first.
    frames.arrow = QRect(5, (height - 15) / 2, 15, 15);
    const int width = std::min(nameWidth, kMaxNameWidth);
    frames.name = QRect(frames.arrow.right() + 1 + 5, (height - nameHeight) / 2, width, nameHeight);
    frames.status = QRect(frames.name.right() + 1 + 5, (height - 16) / 2, 16, 16);
    frames.width = frames.status.right() + 1 + 5;
    return frames;
}

void ZTDeviceSelector::initSubviews()
{
    ZTView::initSubviews();
    setResponseMode(ResponseDefault);
    setCursor(Qt::PointingHandCursor);
    // Besides the mouse, a keyboard or screen-reader press also goes to pressed().
    KKPressable::install(this, [this] { pressed(); });
    m_focusedTitleColor = ZTColorWithHex(ZTColor::kOlderTint);
    m_arrowImageView = new ZTImageView(this);
    m_arrowImageView->setScalesToFill(true);
    m_deviceNameLabel = new ZTLabel(this);
    m_deviceNameLabel->setTextFormat(Qt::PlainText);
    QFont font = m_deviceNameLabel->font();
    font.setPixelSize(14);
    m_deviceNameLabel->setFont(font);
    m_statusImageView = new ZTImageView(this);
    m_statusImageView->setScalesToFill(true);
    m_loadingView = new MVProgressIndicator(MVProgressIndicator::Small, this);
    // The parts let the mouse through, so hovering and presses go to the control itself and drive
    // the title colour and pressed().
    for (QWidget *part : {static_cast<QWidget *>(m_arrowImageView), static_cast<QWidget *>(m_deviceNameLabel),
                          static_cast<QWidget *>(m_statusImageView), static_cast<QWidget *>(m_loadingView)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label exists from here on. reloadData does nothing before this point.
    reloadData();
}

void ZTDeviceSelector::initCallbacks()
{
    ZTView::initCallbacks();
    for (const QString &name : {kZTDeviceManagerSelectionStatusChangedNotification, kZTDeviceManagerListUpdateNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { reloadData(); });
    ZTObject::observeNotification(this, kZTDeviceManagerAllStatusChangedNotification, [this](const ZTNotification &) {
        // This only refreshes the summary icon. The text and layout stay as they are, and nothing
        // changes while a single server is shown.
        if (isSelectedAll() && !devices().isEmpty())
            setUpSelectedAllDevicesStyle();
    });
    for (const QString &name : {kZTDeviceUpdatedNotification, kZTDeviceStatusChangedNotification}) {
        ZTObject::observeNotification(this, name, [this](const ZTNotification &n) {
            // Only the shown server's changes matter while one is shown.
            const ZTDeviceModelPtr shown = device();
            if (!shown || n.object.value<ZTDeviceModelPtr>() == shown)
                reloadData();
        });
    }
}

void ZTDeviceSelector::reloadData()
{
    // Notifications or a language change before initSubviews find no label and change nothing.
    if (!m_deviceNameLabel)
        return;
    const QList<ZTDeviceModelPtr> list = devices();
    // When "all" is selected but the list is empty, the else branch runs and shows the
    // add-a-server prompt with m_isNoDevices set.
    if (isSelectedAll() && !list.isEmpty()) {
        m_deviceNameLabel->setText(ZTLocalizedString(QStringLiteral("text_all_devices")));
        // When "all" is shown, m_device is empty, so device() gives null and every server's update
        // reloads.
        m_device.reset();
        m_isNoDevices = false;
    } else {
        ZTDeviceModelPtr first;
        for (const ZTDeviceModelPtr &each : list) {
            if (each && each->isSelected()) {
                first = each;
                break;
            }
        }
        if (!first && !list.isEmpty())
            first = list.first(); // none marked: the manager treats them all as chosen
        m_device = first;
        m_isNoDevices = !first;
        m_deviceNameLabel->setText(first ? first->getDeviceName()
                                         : ZTLocalizedString(QStringLiteral("text_please_add_a_device")));
    }
    // The tip and the accessible name repeat the shown text, so a name cut at kMaxNameWidth can
    // still be read whole.
    ZTPlainToolTip::set(m_deviceNameLabel, m_deviceNameLabel->text());
    setAccessibleName(m_deviceNameLabel->text());
    if (m_isNoDevices)
        setStatus({}, false);
    else if (isSelectedAll())
        setUpSelectedAllDevicesStyle();
    else
        setUpSelectedSingleDeviceStyle();
    layoutSubviewsFrame();
}

void ZTDeviceSelector::setUpSelectedAllDevicesStyle()
{
    // The summary look comes from every server in the list, not only the selected ones.
    const ZTDeviceStatusLook look = ZTDeviceStatusLook::ofAll(devices());
    setStatus(look.imageName, look.spinning);
}

void ZTDeviceSelector::setUpSelectedSingleDeviceStyle()
{
    const ZTDeviceModelPtr shown = device();
    if (!shown)
        return;
    const ZTDeviceStatusLook look = ZTDeviceStatusLook::ofDevice(shown->status());
    setStatus(look.imageName, look.spinning);
}

void ZTDeviceSelector::setStatus(const QString &imageName, bool spinning)
{
    m_statusImageName = imageName;
    m_statusImageView->setImage(imageName.isEmpty() ? QPixmap() : ZTImageView::imageNamed(imageName));
    m_statusImageView->setVisible(!imageName.isEmpty());
    // The spinner and the icon are set independently, so a look can show both, either, or neither.
    m_loadingView->setVisible(spinning);
}

QSize ZTDeviceSelector::sizeHint() const
{
    if (!m_deviceNameLabel)
        return {100, kHeight};
    const QSize label = m_deviceNameLabel->sizeHint();
    const QFontMetrics metrics(m_deviceNameLabel->font());
    // The width used is the larger of the label's own hint and the text's advance plus two, so a
    // hint smaller than the text does not cut it.
    return {layoutFrames(std::max(label.width(), metrics.horizontalAdvance(m_deviceNameLabel->text()) + 2),
                         std::max(label.height(), metrics.height()), kHeight)
                .width,
            kHeight};
}

void ZTDeviceSelector::layoutSubviewsFrame()
{
    // The label's own size: its text and margins, never less.
    const QSize label = m_deviceNameLabel->sizeHint();
    const QFontMetrics metrics(m_deviceNameLabel->font());
    const Frames frames = layoutFrames(std::max(label.width(), metrics.horizontalAdvance(m_deviceNameLabel->text()) + 2),
                                       std::max(label.height(), metrics.height()), height());
    m_arrowImageView->setGeometry(frames.arrow);
    m_deviceNameLabel->setGeometry(frames.name);
    m_statusImageView->setGeometry(frames.status);
    // The spinner takes the icon's frame, so it shows in the icon's place.
    m_loadingView->setGeometry(frames.status);
    // The control keeps its origin and takes its own size.
    if (size() != QSize(frames.width, kHeight))
        resize(frames.width, kHeight);
    updateGeometry();
}

void ZTDeviceSelector::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    if (m_deviceNameLabel)
        layoutSubviewsFrame();
}

void ZTDeviceSelector::applyTitleColor(bool focused)
{
    // The hover colour comes from the older tint, set in initSubviews, in both themes.
    m_deviceNameLabel->setTextColor(focused ? m_focusedTitleColor : m_normalTitleColor);
}

void ZTDeviceSelector::setUpAppearanceLightMode()
{
    ZTView::setUpAppearanceLightMode();
    // The theme colour is saved before the label check, so it applies once the label exists.
    m_dark = false;
    m_normalTitleColor = Qt::black;
    if (!m_deviceNameLabel)
        return;
    // Keeping the current hover state means a theme switch under the mouse does not drop the
    // focused colour.
    applyTitleColor(underMouse());
    m_arrowImageView->setImage(
        QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("base_arrow_down_small"), QColor(Qt::black)).image()));
}

void ZTDeviceSelector::setUpAppearanceDarkMode()
{
    ZTView::setUpAppearanceDarkMode();
    m_dark = true;
    m_normalTitleColor = Qt::white;
    if (!m_deviceNameLabel)
        return;
    applyTitleColor(underMouse());
    m_arrowImageView->setImage(
        QPixmap::fromImage(ZTImage::imageNamed(QStringLiteral("base_arrow_down_small"), QColor(Qt::white)).image()));
}

void ZTDeviceSelector::enterEvent(QEnterEvent *event)
{
    ZTView::enterEvent(event);
    applyTitleColor(true);
}

void ZTDeviceSelector::leaveEvent(QEvent *event)
{
    ZTView::leaveEvent(event);
    applyTitleColor(false);
}

void ZTDeviceSelector::mousePressEvent(QMouseEvent *event)
{
    ZTView::mousePressEvent(event);
    // Only a left press opens the chooser. Other buttons still reach the base class.
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    pressed();
}

void ZTDeviceSelector::pressed()
{
    if (devices().isEmpty()) {
        // With no servers the chooser is not built. The add-server window is asked for by
        // notification.
        ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification"));
        return;
    }
    // The QPointer becomes null if the chooser is destroyed, and the next press builds a new one.
    if (!m_seletorVC)
        m_seletorVC = KKMake<ZTDeviceSelectorVC>();
    m_seletorVC->popupInView(this);
}

ZTDeviceSelectorVC *ZTDeviceSelector::seletorVC() const
{
    return m_seletorVC;
}

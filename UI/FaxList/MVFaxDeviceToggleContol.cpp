/*
 * Shows the chosen server, or "all devices", as a clickable title with a drop-down arrow and a
 * connection icon or spinner. reloadData asks the device manager which case applies and fills the
 * title and status. Manager and device notifications trigger it again, as does each show. Pressing
 * dims the title and arrow through their opacity effects, and a release inside the control emits
 * clicked.
 */
#include "FaxList/MVFaxDeviceToggleContol.h"

#include "Device/ZTDeviceStatusLook.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/MVImageView.h"
#include "Base/MVProgressIndicator.h"
#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTDeviceNotifications.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Service/Manager/ZTDeviceManager.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>

MVFaxDeviceToggleContol::MVFaxDeviceToggleContol(QWidget *parent) : KKTemplateView(parent) {}

void MVFaxDeviceToggleContol::initSubviews()
{
    setCursor(Qt::PointingHandCursor);
    m_toggleImageView = new MVImageView(MVImageView::imageNamed(QStringLiteral("fax_device_toggle")), this);
    // The opacity effects exist only so a press can dim the arrow and title. titleAlpha and
    // arrowAlpha read them back.
    m_arrowOpacity = new QGraphicsOpacityEffect(m_toggleImageView);
    m_arrowOpacity->setOpacity(1);
    m_toggleImageView->setGraphicsEffect(m_arrowOpacity);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText); // a server's name is plain text
    QFont font = m_titleLabel->font();
    font.setPixelSize(14);
    m_titleLabel->setFont(font);
    m_titleOpacity = new QGraphicsOpacityEffect(m_titleLabel);
    m_titleOpacity->setOpacity(1);
    m_titleLabel->setGraphicsEffect(m_titleOpacity);
    m_statusImageView = new MVImageView(this);
    m_progressIndicator = MVProgressIndicator::defaultProgressIndicator(this);
    m_progressIndicator->hide();
}

void MVFaxDeviceToggleContol::initCallbacks()
{
    KKTemplateView::initCallbacks();
    ZTObject::observeNotification(this, kZTDeviceManagerSelectionStatusChangedNotification,
                                  [this](const ZTNotification &) { reloadData(); });
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification,
                                  [this](const ZTNotification &) { reloadData(); });
    // A change to every server's status matters only while the all-servers title is shown.
    ZTObject::observeNotification(this, kZTDeviceManagerAllStatusChangedNotification, [this](const ZTNotification &) {
        const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
        if (manager && manager->isSelectedAll())
            updateSelectedAllDeviceStatus();
    });
    const auto deviceChanged = [this](const ZTNotification &n) {
        const ZTDeviceModelPtr shown = selectedDevice();
        const ZTDeviceModelPtr device = n.object.value<ZTDeviceModelPtr>();
        // A server change is ignored only when a single server is shown and the notice is about
        // another one. With nothing shown, or with no server in the notice, the control reloads.
        if (shown && device && device != shown)
            return;
        reloadData();
    };
    ZTObject::observeNotification(this, kZTDeviceUpdatedNotification, deviceChanged);
    ZTObject::observeNotification(this, kZTDeviceStatusChangedNotification, deviceChanged);
}

void MVFaxDeviceToggleContol::updateAppearance()
{
    KKTemplateView::updateAppearance();
    if (!m_titleLabel)
        return;
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, KKIsLightAppearance() ? QColor(0, 0, 0, 220) : QColor(255, 255, 255, 220));
    m_titleLabel->setPalette(palette);
}

void MVFaxDeviceToggleContol::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    // Reloading on every show keeps the title in step with the manager, whatever changed while the
    // control was hidden.
    reloadData();
}

QString MVFaxDeviceToggleContol::statusImageNameForDevice(quint64 status)
{
    // Shared with the drop-down rows, so the title and the list use the same icon for a status.
    return ZTDeviceStatusLook::imageNameForStatus(status);
}

void MVFaxDeviceToggleContol::setStatus(const QString &imageName, bool spinning)
{
    m_statusImageName = imageName;
    m_statusImageView->setImage(imageName.isEmpty() ? QPixmap() : MVImageView::imageNamed(imageName));
    // The spinner follows its own flag, independent of whether an image name was given.
    m_progressIndicator->setVisible(spinning);
    layoutViews();
}

void MVFaxDeviceToggleContol::reloadData()
{
    if (!m_titleLabel)
        return;
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const QList<ZTDeviceModelPtr> devices = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    // The all-servers title needs at least one server. With an empty list, the code falls through
    // to the add-a-server prompt.
    if (manager && manager->isSelectedAll() && !devices.isEmpty()) {
        m_titleLabel->setText(ZTLocalizedString("text_all_devices"));
        m_selectedDevice.reset();
        m_statusImageView->show();
        updateSelectedAllDeviceStatus();
        return;
    }
    ZTDeviceModelPtr first;
    for (const ZTDeviceModelPtr &device : devices) {
        if (device && device->isSelected()) {
            first = device;
            break;
        }
    }
    if (!first && !devices.isEmpty())
        first = devices.first(); // none marked: the manager treats them all as chosen
    // Single-server case: the title is that server's name and the status comes from its own state.
    if (first) {
        m_titleLabel->setText(first->getDeviceName());
        m_selectedDevice = first;
        m_statusImageView->show();
        updateSelectedSignalDeviceStatus();
        return;
    }
    // With no manager or no servers, the control shows a prompt and no status at all.
    m_titleLabel->setText(ZTLocalizedString("text_please_add_a_device"));
    m_selectedDevice.reset();
    m_statusImageView->hide();
    m_progressIndicator->hide();
    layoutViews();
}

void MVFaxDeviceToggleContol::updateSelectedAllDeviceStatus()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const ZTDeviceStatusLook look =
        ZTDeviceStatusLook::ofAll(manager ? manager->devicesList() : QList<ZTDeviceModelPtr>());
    setStatus(look.imageName, look.spinning);
}

void MVFaxDeviceToggleContol::updateSelectedSignalDeviceStatus()
{
    const ZTDeviceModelPtr device = selectedDevice();
    // Does nothing unless a single server is shown.
    if (!device)
        return;
    const ZTDeviceStatusLook look = ZTDeviceStatusLook::ofDevice(device->status());
    setStatus(look.imageName, look.spinning);
}

double MVFaxDeviceToggleContol::titleAlpha() const
{
    return m_titleOpacity->opacity();
}

double MVFaxDeviceToggleContol::arrowAlpha() const
{
    return m_arrowOpacity->opacity();
}

void MVFaxDeviceToggleContol::mousePressEvent(QMouseEvent *event)
{
    KKTemplateView::mousePressEvent(event);
    // The press is accepted so the release comes back to this control.
    event->accept();
    m_titleOpacity->setOpacity(kPressedAlpha);
    m_arrowOpacity->setOpacity(kPressedAlpha);
}

void MVFaxDeviceToggleContol::mouseReleaseEvent(QMouseEvent *event)
{
    KKTemplateView::mouseReleaseEvent(event);
    event->accept();
    // Both come back on every release, inside or not.
    m_titleOpacity->setOpacity(1);
    m_arrowOpacity->setOpacity(1);
    // Releasing outside the control restores the look but does not count as a click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

QSize MVFaxDeviceToggleContol::sizeHint() const
{
    const int title = m_titleLabel ? m_titleLabel->sizeHint().width() : 0;
    // The 12-wide arrow, a gap of 10, the title, then 30 to the right for the status icon. The
    // height is fixed at 36.
    return QSize(12 + 10 + title + 30, 36);
}

void MVFaxDeviceToggleContol::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutViews();
}

void MVFaxDeviceToggleContol::layoutViews()
{
    if (!m_titleLabel)
        return;
    const int h = height();
    m_toggleImageView->setGeometry(0, (h - 12) / 2, 12, 12);
    const int titleLeft = 12 + 10;
    // The title keeps its natural width unless the control is narrower. For example, a width of
    // 200 and a 180-wide title give min(180, 200−30−22)=148.
    const int titleWidth = std::max(0, std::min(m_titleLabel->sizeHint().width(), width() - 30 - titleLeft));
    m_titleLabel->setGeometry(titleLeft, (h - m_titleLabel->sizeHint().height()) / 2, titleWidth,
                              m_titleLabel->sizeHint().height());
    // The status follows the title. In that example it sits at 22+148+10=180 and ends at 196.
    const int statusLeft = titleLeft + titleWidth + 10;
    m_statusImageView->setGeometry(statusLeft, (h - 16) / 2, 16, 16);
    const QSize spinner = m_progressIndicator->sizeHint();
    m_progressIndicator->setGeometry(statusLeft + (16 - spinner.width()) / 2, (h - spinner.height()) / 2,
                                     spinner.width(), spinner.height());
}

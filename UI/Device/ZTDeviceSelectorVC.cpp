#include "Device/ZTDeviceSelectorVC.h"

#include "Appearance/KKSystemColors.h"
#include "Base/Table/ZTTableView.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "Base/ZTViewButton.h"
#include "Device/ZTDeviceSelectorCell.h"

#include "Database/ZTDAO.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Imaging/ZTImage.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Model/Manager/ZTFaxManagerInterface.h"
#include "Service/Manager/ZTDeviceManager.h"

namespace {
const QString kDeviceSelectorCellIdentifier = QStringLiteral("ZTDeviceSelectorCell");
constexpr int kDeviceSelectorButtonHeight = 39;

ZTLabel *deviceSelectorMakeLabel(QWidget *parent)
{
    auto *label = new ZTLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    return label;
}

ZTImageView *makeImage(QWidget *parent)
{
    auto *view = new ZTImageView(parent);
    view->setScalesToFill(true);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QPixmap tinted(const QString &name, const QColor &tint)
{
    return QPixmap::fromImage(ZTImage::imageNamed(name, tint).image());
}
} // namespace

ZTDeviceSelectorVC::ZTDeviceSelectorVC(QWidget *parent) : ZTPopupViewController(parent) {}

QSize ZTDeviceSelectorVC::contentSizeForCount(qsizetype count)
{
    if (count <= 0)
        return {kWidth, 40};
    if (count <= 5)
        return {kWidth, int(kRowHeight * count + 80)};
    return {kWidth, 300}; // five rows and a bit: the list scrolls
}

void ZTDeviceSelectorVC::setUpUI()
{
    setAutoFillBackground(true);
    m_allDevicesButton = KKMake<ZTViewButton>(this);
    m_allDevicesButton->setResponseMode(ZTView::ResponseDefault);
    m_allDevicesButton->addTarget(this, [this](ZTViewButton *) { selectAllDevices(); }, 0);
    m_allDevicesImageView = makeImage(m_allDevicesButton);
    m_allDevicesLabel = deviceSelectorMakeLabel(m_allDevicesButton);
    m_addDeviceButton = KKMake<ZTViewButton>(this);
    m_addDeviceButton->setResponseMode(ZTView::ResponseDefault);
    m_addDeviceButton->addTarget(this, [this](ZTViewButton *) { addDevice(); }, 0);
    m_addDeviceImageView = makeImage(m_addDeviceButton);
    m_addDeviceLabel = deviceSelectorMakeLabel(m_addDeviceButton);
    for (QWidget *button : {static_cast<QWidget *>(m_allDevicesButton), static_cast<QWidget *>(m_addDeviceButton)})
        button->setCursor(Qt::PointingHandCursor);

    m_contentView = new QWidget(this);
    m_tableView = KKMake<ZTTableView>(0, m_contentView);
    m_tableView->registerClass<ZTDeviceSelectorCell>(kDeviceSelectorCellIdentifier);
    ZTTableViewDataSource source;
    source.numberOfRowsInSection = [this](ZTTableView *, int) { return int(m_deviceList.size()); };
    source.cellForRowAtIndexPath = [this](ZTTableView *table, const KKIndexPath &path) -> QWidget * {
        auto *cell = qobject_cast<ZTDeviceSelectorCell *>(
            table->dequeueReusableCellWithIdentifier(kDeviceSelectorCellIdentifier));
        if (cell)
            cell->setDevice(m_deviceList.value(path.row));
        return cell;
    };
    ZTTableViewDelegate delegate;
    delegate.heightForRowAtIndexPath = [](ZTTableView *, const KKIndexPath &) { return double(kRowHeight); };
    delegate.didSelectRowAtIndexPath = [this](ZTTableView *, const KKIndexPath &path) {
        if (const ZTDeviceModelPtr device = m_deviceList.value(path.row))
            selectDevice(device);
    };
    m_tableView->setDataSource(this, std::move(source));
    m_tableView->setDelegate(this, std::move(delegate));
    updatedDeviceList();
}

void ZTDeviceSelectorVC::setUpObserveNotifications()
{
    for (const QString &name : {kZTDeviceManagerListUpdateNotification, kZTDeviceManagerSelectionStatusChangedNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { updatedDeviceList(); });
}

void ZTDeviceSelectorVC::setUpLocalizableStrings()
{
    m_allDevicesLabel->setText(ZTLocalizedString(QStringLiteral("text_all_devices")));
    m_addDeviceLabel->setText(ZTLocalizedString(QStringLiteral("action_add_device")));
}

void ZTDeviceSelectorVC::popupInView(QWidget *view)
{
    updatedDeviceList();
    popupAtView(view);
}

void ZTDeviceSelectorVC::updatedDeviceList()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    if (const ZTFaxManagerInterfacePtr faxes = ZTDAO::DAO().faxManager())
        faxes->synchronize(1);
    setUpAllDevicesButtonAppearance();
    const bool empty = m_deviceList.isEmpty();
    m_allDevicesButton->setVisible(!empty);
    m_contentView->setVisible(!empty);
    if (isVisible())
        resize(contentSize());
    layoutParts();
    m_tableView->reloadData();
}

void ZTDeviceSelectorVC::selectAllDevices()
{
    if (const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager())
        manager->selectAllDevice();
    updatedDeviceList();
    closePopup();
}

void ZTDeviceSelectorVC::selectDevice(const ZTDeviceModelPtr &device)
{
    if (const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager())
        manager->selectDevice(device);
    updatedDeviceList();
    closePopup();
}

void ZTDeviceSelectorVC::addDevice()
{
    ZTObject::postNotificationName(QStringLiteral("kZTShowAddDeviceWindowNotification"));
    closePopup();
}

void ZTDeviceSelectorVC::setUpAllDevicesButtonAppearance()
{
    if (!m_allDevicesButton)
        return;
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    const bool all = manager && manager->isSelectedAll();
    QColor background;
    if (all)
        background = m_dark ? KKSystemColors::systemAccentColor() : ZTColorWithHex(0xECEDF0);
    else
        background = m_dark ? ZTColorWithHex(0x202020) : QColor(Qt::white);
    m_allDevicesButton->setBackgroundColor(background);
}

void ZTDeviceSelectorVC::setUpAppearanceLightMode()
{
    m_dark = false;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(0xECEDF0));
    setPalette(palette);
    m_addDeviceButton->setBackgroundColor(Qt::white);
    m_allDevicesLabel->setTextColor(Qt::darkGray);
    m_addDeviceLabel->setTextColor(Qt::darkGray);
    m_allDevicesImageView->setImage(tinted(QStringLiteral("fax_device_all"), Qt::darkGray));
    m_addDeviceImageView->setImage(tinted(QStringLiteral("base_add_small"), Qt::darkGray));
    setUpAllDevicesButtonAppearance();
}

void ZTDeviceSelectorVC::setUpAppearanceDarkMode()
{
    m_dark = true;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ZTColorWithHex(0x222222));
    setPalette(palette);
    m_addDeviceButton->setBackgroundColor(ZTColorWithHex(0x202020));
    m_allDevicesLabel->setTextColor(Qt::white);
    m_addDeviceLabel->setTextColor(Qt::white);
    m_allDevicesImageView->setImage(tinted(QStringLiteral("fax_device_all"), Qt::white));
    m_addDeviceImageView->setImage(tinted(QStringLiteral("base_add_small"), Qt::white));
    setUpAllDevicesButtonAppearance();
}

void ZTDeviceSelectorVC::resizeEvent(QResizeEvent *event)
{
    ZTPopupViewController::resizeEvent(event);
    layoutParts();
}

void ZTDeviceSelectorVC::layoutParts()
{
    if (!m_tableView)
        return;
    const int W = width();
    const int H = height();
    m_allDevicesButton->setGeometry(0, 0, W, kDeviceSelectorButtonHeight);
    m_addDeviceButton->setGeometry(0, H - kDeviceSelectorButtonHeight, W, kDeviceSelectorButtonHeight);
    m_contentView->setGeometry(0, 40, W, std::max(0, H - kDeviceSelectorButtonHeight - 40 - 1));
    m_tableView->setGeometry(m_contentView->rect());
    // Icon at the rows' icon column, text beside it.
    for (auto [image, label] : {std::pair{m_allDevicesImageView, m_allDevicesLabel},
                                std::pair{m_addDeviceImageView, m_addDeviceLabel}}) {
        image->setGeometry(30, (kDeviceSelectorButtonHeight - 16) / 2, 16, 16);
        label->setGeometry(61, 0, W - 61 - 20, kDeviceSelectorButtonHeight);
    }
}

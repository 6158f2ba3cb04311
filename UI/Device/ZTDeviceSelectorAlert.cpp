/*
 * Shows a modal choice of the server to send a fax through, for a given list of fax numbers.
 * loadDeviceList reads the manager's servers and asks each to refresh. Every info or list update
 * then rescores the servers with sendPriorityWithFaxNumbers, marks the best row and rebuilds the
 * rows and box. Choosing a row calls the handler with true and that server. Cancel, the dimmed
 * area or a "no" answer calls it with false and null, then dismisses.
 */
#include "Device/ZTDeviceSelectorAlert.h"

#include "Base/Alert/ZTAlertBoxParts.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"
#include "Database/ZTDAO.h"
#include "Device/ZTDeviceSelectorAlertCell.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Device/ZTAdminDevice.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"

#include <QFontMetrics>
#include <QIcon>
#include <QListWidget>
#include <QPointer>

ZTDeviceSelectorAlert::ZTDeviceSelectorAlert(QWidget *parent)
    : ZTAlertPanel(parent)
{
}

ZTDeviceSelectorAlert::~ZTDeviceSelectorAlert()
{
    // Stops the notification callbacks registered in loadDeviceList once the panel is destroyed.
    ZTObject::cancelObserveNotifications(this);
}

// Returns the first index with the highest score above zero. For example, {0, 3, 5, 5} gives 2,
// and all zeros or an empty list give -1 (no row marked).
int ZTDeviceSelectorAlert::bestDeviceIndex(const QList<qint64> &scores)
{
    qint64 best = 0;
    int index = -1;
    for (int i = 0; i < scores.size(); ++i) {
        if (scores.at(i) > best) {
            best = scores.at(i);
            index = i;
        }
    }
    return index;
}

int ZTDeviceSelectorAlert::titleHeight(const QString &title, const QFont &font)
{
    // The title wraps at 240 pixels, the width of its label in layoutBox. A one-line title 18 high
    // gives 28, raised to the 45 minimum. Two lines of 36 give 46.
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, 240, 100000), Qt::TextWordWrap, title);
    return std::max(45, bounds.height() + 10);
}

int ZTDeviceSelectorAlert::boxHeight(int titleHeight, qsizetype deviceCount)
{
    // Only up to kMaxVisibleRows rows add height; further servers are reached by scrolling the
    // list.
    return titleHeight + kRowHeight * int(std::min<qsizetype>(deviceCount, kMaxVisibleRows));
}

ZTDeviceSelectorAlert *ZTDeviceSelectorAlert::showAtWindow(QWidget *window, const QStringList &faxNumbers,
                                                           Handler handler)
{
    auto *alert = createAtWindow<ZTDeviceSelectorAlert>(window);
    if (!alert)
        return nullptr;
    // The parts are built before the list is loaded, so the first reloadRows and layoutBox have
    // widgets to fill.
    alert->setupSubViews();
    alert->m_faxNumbers = faxNumbers;
    alert->m_handler = std::move(handler);
    alert->loadDeviceList();
    alert->setUpLocalizableStrings();
    QPointer<ZTDeviceSelectorAlert> self(alert);
    alert->setAnswerHandler([self](bool yes) {
        if (!self)
            return;
        if (yes && !self->m_deviceList.isEmpty())
            self->selectRow(std::max(0, self->m_bestDeviceIndex));
        else
            self->cancelButtonClicked();
    });
    alert->showWithAnimation(true);
    return alert;
}

void ZTDeviceSelectorAlert::setupSubViews()
{
    m_titleLabel = new ZTLabel(box());
    QFont font = ZTTextHelpers::systemFont(15);
    font.setBold(true);
    m_titleLabel->setFont(font);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_separatorView = new QWidget(box());
    m_separatorView->setAutoFillBackground(true);
    m_tableView = new QListWidget(box());
    m_tableView->setFrameShape(QFrame::NoFrame);
    // Rows are never selected; a click goes straight through itemClicked to selectRow.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setAttribute(Qt::WA_TranslucentBackground);
    m_tableView->viewport()->setAutoFillBackground(false);
    connect(m_tableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectRow(m_tableView->row(item)); });
    m_cancelButton = new ZTButton(box());
    m_cancelButton->setImagePosition(ZTButton::ImageOnly);
    m_cancelButton->setImageScaling(ZTButton::ScaleNone);
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancelButtonClicked(); });
    styleForMode(ZTAlertBoxParts::isDarkMode());
    layoutBox();
}

void ZTDeviceSelectorAlert::loadDeviceList()
{
    QPointer<ZTDeviceSelectorAlert> self(this);
    // The mark follows the servers' answers, whichever server answered.
    ZTObject::observeNotification(this, kZTDeviceInfoUpdatedNotification, [self](const ZTNotification &) {
        if (self)
            self->setupIsBestDeviceIndex();
    });
    ZTObject::observeNotification(this, kZTDeviceManagerListUpdateNotification, [self](const ZTNotification &) {
        if (self)
            self->setupIsBestDeviceIndex();
    });
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    for (const ZTDeviceModelPtr &device : std::as_const(m_deviceList))
        device->refreshInformationAndFaxSettings();
    setupIsBestDeviceIndex();
}

void ZTDeviceSelectorAlert::setupIsBestDeviceIndex()
{
    const ZTDeviceManagerInterfacePtr manager = ZTDAO::DAO().deviceManager();
    // The list is read again each time, so added or removed servers show up and indexes match the
    // rows.
    m_deviceList = manager ? manager->devicesList() : QList<ZTDeviceModelPtr>();
    QList<qint64> scores;
    for (const ZTDeviceModelPtr &device : std::as_const(m_deviceList))
        scores << device->sendPriorityWithFaxNumbers(m_faxNumbers);
    m_bestDeviceIndex = bestDeviceIndex(scores);
    reloadRows();
    layoutBox();
}

void ZTDeviceSelectorAlert::reloadRows()
{
    if (!m_tableView)
        return;
    // Every row is rebuilt, so its name, mark, line state and theme always follow the current
    // list.
    m_tableView->clear();
    for (int row = 0; row < m_deviceList.size(); ++row) {
        const ZTDeviceModelPtr &device = m_deviceList.at(row);
        auto *item = new QListWidgetItem(m_tableView);
        item->setSizeHint(QSize(kWidth, kRowHeight));
        auto *cell = new ZTDeviceSelectorAlertCell;
        cell->setDark(m_dark);
        cell->setDeviceName(device->name());
        cell->setIsBest(row == m_bestDeviceIndex);
        cell->setDetailText(device->information() ? device->information()->lineStateString() : QString());
        m_tableView->setItemWidget(item, cell);
    }
}

void ZTDeviceSelectorAlert::selectRow(int row)
{
    // Rows outside the list, and clicks during the dismiss animation, are ignored. The panel
    // itself is not dismissed here.
    if (row < 0 || row >= m_deviceList.size() || isDismissing())
        return;
    if (m_handler)
        m_handler(true, m_deviceList.at(row));
}

void ZTDeviceSelectorAlert::cancelButtonClicked()
{
    if (isDismissing())
        return;
    // The handler is told before the dismiss animation starts.
    if (m_handler)
        m_handler(false, nullptr);
    dismissWithAnimation(true);
}

void ZTDeviceSelectorAlert::dimmedAreaClicked()
{
    cancelButtonClicked();
}

void ZTDeviceSelectorAlert::layoutBox()
{
    if (!m_tableView) {
        // Before setupSubViews there are no parts to place, so the base layout is used.
        ZTAlertPanel::layoutBox();
        return;
    }
    const int t = titleHeight(m_titleLabel->text(), m_titleLabel->font());
    const int r = kRowHeight * int(std::min<qsizetype>(m_deviceList.size(), kMaxVisibleRows));
    setBoxRect(centredBox(size(), QSize(kWidth, t + r)));
    // The title is centred in 240 pixels starting at x 45, which leaves the 45-pixel square at the
    // top right for the close button.
    m_titleLabel->setGeometry(45, 0, 240, t);
    // The one-pixel separator sits on the title's last row, so the list starts right under it.
    m_separatorView->setGeometry(0, t - 1, kWidth, 1);
    m_tableView->setGeometry(0, t, kWidth, r);
    m_cancelButton->setGeometry(kWidth - 45, 0, 45, 45);
}

void ZTDeviceSelectorAlert::setUpLocalizableStrings()
{
    ZTAlertPanel::setUpLocalizableStrings();
    if (!m_titleLabel)
        return;
    m_titleLabel->setText(ZTLocalizedString(QStringLiteral("tips_please_choose_device_to_send_fax")));
    setAlertText(m_titleLabel->text());
    layoutBox();
    reloadRows();
}

void ZTDeviceSelectorAlert::setUpAppearanceLightMode()
{
    ZTAlertPanel::setUpAppearanceLightMode();
    styleForMode(false);
}

void ZTDeviceSelectorAlert::setUpAppearanceDarkMode()
{
    ZTAlertPanel::setUpAppearanceDarkMode();
    styleForMode(true);
}

void ZTDeviceSelectorAlert::styleForMode(bool dark)
{
    // The mode is saved even before the parts exist, so rows built later take the right theme.
    m_dark = dark;
    if (!m_cancelButton)
        return;
    m_cancelButton->setImage(QIcon(dark ? QStringLiteral(":/images/device_selector_close_white.svg")
                                        : QStringLiteral(":/images/device_selector_close_black.svg")),
                             ZTButtonStateNormal);
    m_titleLabel->setTextColor(dark ? QColor(0xEE, 0xEE, 0xEE) : QColor(0x33, 0x33, 0x33));
    QPalette palette = m_separatorView->palette();
    palette.setColor(QPalette::Window, ZTAlertBoxParts::separatorGrey(dark));
    m_separatorView->setPalette(palette);
    // Rows are rebuilt because each cell takes the theme only when it is made.
    reloadRows();
}

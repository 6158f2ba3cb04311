/*
 * Shows one server's row: its name, a detail line, and a status picture, spinner or progress bar
 * at the right. `setDevice` stores the record and derives a status with `statusOfDevice` from the
 * record and the fax manager's current device. `setStatus` then swaps the visible views, picks the
 * picture and the detail text, and lays the row out. Per-device pass notifications recompute the
 * status, while live notifications only refresh the progress text and bar of the row that is
 * synchronising. `layoutViews` positions everything against the fixed 50-point content height.
 */
#include "FaxList/MVFaxSynchronizeCell.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/MVImageView.h"
#include "Base/MVProgressBar.h"
#include "Base/MVProgressIndicator.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

MVFaxSynchronizeCell::MVFaxSynchronizeCell(QWidget *parent) : MVTableViewCell(parent) {}

void MVFaxSynchronizeCell::initSubviews()
{
    m_contentView = new QWidget(this);
    m_deviceLabel = new QLabel(m_contentView);
    m_detailLabel = new QLabel(m_contentView);
    for (QLabel *label : {m_deviceLabel, m_detailLabel}) {
        label->setTextFormat(Qt::PlainText); // a server's name and messages are plain text
        label->setForegroundRole(QPalette::WindowText); // not the table's text role
    }
    QFont name = m_deviceLabel->font();
    name.setPixelSize(13);
    m_deviceLabel->setFont(name);
    QFont detail = m_detailLabel->font();
    detail.setPixelSize(11);
    m_detailLabel->setFont(detail);
    // The detail line is faded to 0.8 by an effect that the label owns.
    auto *faint = new QGraphicsOpacityEffect(m_detailLabel);
    faint->setOpacity(0.8);
    m_detailLabel->setGraphicsEffect(faint);
    m_statusImageView = new MVImageView(m_contentView);
    m_progressIndicator = MVProgressIndicator::defaultProgressIndicator(m_contentView);
    m_progressIndicator->hide();
    // The bar belongs to the cell, not to the content view, so it can sit below the 50-point
    // content inside the 65-point row.
    m_progressBar = new MVProgressBar(this);
    // With a maximum of 1.0, the bar takes a fraction of synced over estimated faxes.
    m_progressBar->setMaxValue(1.0);
    m_progressBar->hide();
}

void MVFaxSynchronizeCell::initCallbacks()
{
    MVTableViewCell::initCallbacks();
    // One handler serves the will, begin and did notifications of each server; each row re-judges
    // its own server.
    const auto status = [this](const ZTNotification &) { updateStatus(); };
    ZTObject::observeNotification(this, kZTFaxManagerWillSyncInboxFaxsNotification, [](const ZTNotification &) {});
    ZTObject::observeNotification(this, kZTFaxManagerDeviceWillSyncInboxFaxsNotification, status);
    ZTObject::observeNotification(this, kZTFaxManagerBeginSyncInboxFaxsNotification, status);
    ZTObject::observeNotification(this, kZTFaxManagerLiveSyncInboxFaxsNotification,
                                  [this](const ZTNotification &) { updateProgress(); });
    ZTObject::observeNotification(this, kZTFaxManagerDeviceDidSyncInboxFaxsNotification, status);
    ZTObject::observeNotification(this, kZTFaxManagerSyncInboxFaxsCompletedNotification, [](const ZTNotification &) {});
}

void MVFaxSynchronizeCell::setDevice(const ZTDeviceModelPtr &device)
{
    m_device = device;
    // A null device clears the name. `updateStatus` then does nothing, so the previous status
    // stays.
    m_deviceLabel->setText(device ? device->getDeviceName() : QString());
    updateStatus();
    layoutViews();
}

unsigned MVFaxSynchronizeCell::statusOfDevice(const ZTDeviceModel &device)
{
    // Being synchronised is checked first, so a finished server reads Finished or Failed even
    // while the manager still names it as its syncing device.
    if (device.isSynchronized())
        return device.syncFailureCount() > 0 ? Failed : Finished;
    ZTFaxManager *manager = ZTFaxManager::manager();
    // The syncing device is matched by pointer identity. For example, a record that has synced 0
    // faxes and is not connected reads Connecting; after its first fax, or once connected, it
    // reads Synchronizing.
    if (manager && manager->syncingDevice().get() == &device)
        return device.lastSyncedFaxCount() >= 1 || device.isConnected() ? Synchronizing : Connecting;
    return Waiting;
}

void MVFaxSynchronizeCell::updateStatus()
{
    if (m_device)
        setStatus(statusOfDevice(*m_device));
}

void MVFaxSynchronizeCell::setStatus(unsigned status)
{
    // An unchanged status also skips the layout below.
    if (status == m_status)
        return;
    m_status = status;
    m_progressIndicator->setVisible(status == Connecting);
    // The picture is hidden only while the spinner shows, in Connecting.
    m_statusImageView->setVisible(m_progressIndicator->isHidden());
    m_progressBar->setVisible(status == Synchronizing);
    switch (status) {
    case Waiting:
        m_statusImageName = QStringLiteral("fax_sync_waiting");
        break;
    case Synchronizing:
        m_statusImageName = QStringLiteral("fax_synchronizing");
        break;
    case Finished:
        m_statusImageName = QStringLiteral("fax_sync_completed");
        break;
    case Failed:
        m_statusImageName = QStringLiteral("fax_connect_failure");
        break;
    default:
        // None or an unknown value clears the name, and the next line then sets an empty pixmap.
        m_statusImageName.clear();
        break;
    }
    m_statusImageView->setImage(m_statusImageName.isEmpty() ? QPixmap() : MVImageView::imageNamed(m_statusImageName));
    updateDetailText();
    // `updateDetailText` leaves the text alone for Synchronizing, so the progress text must be
    // filled here.
    if (status == Synchronizing)
        updateProgress();
    layoutViews();
}

void MVFaxSynchronizeCell::updateDetailText()
{
    switch (m_status) {
    case Waiting:
    case Connecting:
        m_detailLabel->setText(ZTLocalizedString(QStringLiteral("tips_synchronizing_fax_tooltip")));
        break;
    case Finished:
        m_detailLabel->setText(ZTLocalizedStringWithArguments(QStringLiteral("tips_received_new_fax"),
                                                              {m_device ? m_device->lastSyncedFaxCount() : 0}));
        break;
    case Failed:
        m_detailLabel->setText(m_device ? m_device->getStatusString() : QString());
        break;
    case Synchronizing:
        break; // the progress sets it
    default:
        m_detailLabel->clear();
        break;
    }
    // Resizing the label keeps its `sizeHint` height current for `layoutViews`.
    m_detailLabel->adjustSize();
}

void MVFaxSynchronizeCell::updateProgress()
{
    // Every row receives each live notification; only a synchronising row that has a server
    // responds.
    if (m_status != Synchronizing || !m_device)
        return;
    ZTFaxManager *manager = ZTFaxManager::manager();
    // The message key depends on the pass type. Both keys take the number of faxes still to sync.
    const bool afterAccountChange = manager && manager->syncType() == ZTFaxManager::SynchronizeAfterAccountChange;
    m_detailLabel->setText(ZTLocalizedStringWithArguments(
        afterAccountChange ? QStringLiteral("text_checking_for_fax") : QStringLiteral("tips_synchronizing_fax"),
        {m_device->remainingSyncFaxCount()}));
    m_detailLabel->adjustSize();
    const qint64 estimated = m_device->estimatedSyncFaxCount();
    // Without an estimate there is no denominator, so the bar is hidden. For example, 3 synced of
    // 12 estimated sets 0.25.
    if (estimated < 1) {
        m_progressBar->hide();
    } else {
        m_progressBar->show();
        m_progressBar->setDoubleValue(double(m_device->lastSyncedFaxCount()) / double(std::max<qint64>(estimated, 1)));
    }
}

void MVFaxSynchronizeCell::updateLocalizableStrings()
{
    MVTableViewCell::updateLocalizableStrings();
    // Skips while the labels do not exist yet.
    if (m_detailLabel) {
        updateDetailText();
        if (m_status == Synchronizing)
            updateProgress();
    }
}

void MVFaxSynchronizeCell::updateAppearance()
{
    MVTableViewCell::updateAppearance();
    // The colour goes on WindowText, the role that `initSubviews` gave both labels.
    const QColor text = KKIsLightAppearance() ? Qt::black : Qt::white;
    for (QLabel *label : {m_deviceLabel, m_detailLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text);
        label->setPalette(palette);
    }
}

void MVFaxSynchronizeCell::resizeEvent(QResizeEvent *event)
{
    MVTableViewCell::resizeEvent(event);
    layoutViews();
}

void MVFaxSynchronizeCell::layoutViews()
{
    ++m_layoutCount;
    const int w = width();
    // Synchronising: the content at the top, the bar in the lower 15 points.
    const int top = m_status == Synchronizing ? 0 : (height() - kContentHeight) / 2;
    m_contentView->setGeometry(0, top, w, kContentHeight);
    // Reserves a 15-point margin, a 24-point status slot and an 8-point gap. At width 280,
    // textRight is 233 and the labels are 218 wide.
    const int textRight = w - 15 - 24 - 8;
    m_deviceLabel->setGeometry(15, 10, std::max(0, textRight - 15), m_deviceLabel->sizeHint().height());
    m_detailLabel->setGeometry(15, 30, std::max(0, textRight - 15), m_detailLabel->sizeHint().height());
    const QSize image(20, 20);
    // The picture's right edge is 15 from the cell's, and its top is 25 + 5 - 10 = 20 inside the
    // content.
    m_statusImageView->setGeometry(w - 15 - image.width(), kContentHeight / 2 + 5 - image.height() / 2, image.width(),
                                   image.height());
    const QSize spinner = m_progressIndicator->sizeHint();
    m_progressIndicator->setGeometry(w - 15 - spinner.width(), (kContentHeight - spinner.height()) / 2,
                                     spinner.width(), spinner.height());
    // The 4-point bar runs from x 15 to 12 short of the right edge, with its bottom 10 above the
    // row's bottom.
    m_progressBar->setGeometry(15, height() - 10 - 4, std::max(0, w - 15 - 12), 4);
}

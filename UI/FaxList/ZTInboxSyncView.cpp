/*
 * Shows a synchronisation's progress and its result in one strip. updateStatus and
 * inboxSynchronizing read the fax manager's remaining count, sync type and syncing device to show
 * the spinner and a counted text. completed swaps the spinner for a success or failure icon,
 * chosen from the devices' failure counts, and hides the strip after a shared, settable delay.
 * layoutParts centres the 16-pixel icon and the text as one line after every text change and
 * resize.
 */
#include "FaxList/ZTInboxSyncView.h"

#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"
#include "FaxList/ZTFaxCellSupport.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Device/ZTDeviceModel.h"
#include "Model/Manager/ZTDeviceManagerInterface.h"
#include "Database/ZTDAO.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QPointer>
#include <QTimer>

namespace {
// One value for every strip in the process; setHideDelayMs affects only timers started after it.
int s_hideDelayMs = 2000;
}

ZTInboxSyncView::ZTInboxSyncView(QWidget *parent) : ZTView(parent) {}

void ZTInboxSyncView::setHideDelayMs(int ms)
{
    s_hideDelayMs = ms;
}

int ZTInboxSyncView::hideDelayMs()
{
    return s_hideDelayMs;
}

void ZTInboxSyncView::initSubviews()
{
    ZTView::initSubviews();
    m_loadingView = new MVProgressIndicator(MVProgressIndicator::Small, this);
    m_detailsLabel = ZTFaxCellSupport::makeLabel(this, 12);
    m_detailsLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_statusImageView = ZTFaxCellSupport::makeImageView(this);
    m_statusImageView->hide();
}

void ZTInboxSyncView::setUpAppearanceLightMode()
{
    ZTView::setUpAppearanceLightMode();
    setBackgroundColor(ZTColorWithHex(0xECEDF0));
    // Guarded because the appearance may be applied while the label is still null.
    if (m_detailsLabel)
        m_detailsLabel->setTextColor(QColor(0x55, 0x55, 0x55));
}

void ZTInboxSyncView::setUpAppearanceDarkMode()
{
    ZTView::setUpAppearanceDarkMode();
    setBackgroundColor(ZTColorWithHex(0x353535));
    if (m_detailsLabel)
        m_detailsLabel->setTextColor(QColor(0xDD, 0xDD, 0xDD));
}

void ZTInboxSyncView::updateStatus()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // When no synchronisation runs, the strip keeps whatever it shows.
    if (manager && manager->isSynchronizing())
        inboxSynchronizing();
}

void ZTInboxSyncView::inboxSynchronizing()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // With nothing left to fetch the strip is neither shown nor changed.
    if (!manager || manager->remaining() <= 0)
        return;
    show();
    m_statusImageView->hide();
    m_loadingView->show();
    // Sync type 2 picks the checking text and every other type the synchronizing text; both are
    // filled with the remaining count.
    const QString key = manager->syncType() == 2 ? QStringLiteral("text_checking_for_fax")
                                                 : QStringLiteral("tips_synchronizing_fax");
    QString text = ZTLocalizedStringWithArguments(key, {manager->remaining()});
    const ZTDeviceManagerInterfacePtr devices = ZTDAO::DAO().deviceManager();
    // The server name is prefixed only with two or more devices and a known syncing device, giving
    // "[name] text".
    if (devices && devices->devicesList().size() >= 2 && manager->syncingDevice())
        text = QStringLiteral("[%1] %2").arg(manager->syncingDevice()->getDeviceName(), text);
    m_detailsLabel->setText(text);
    layoutParts();
}

void ZTInboxSyncView::completed()
{
    ZTFaxManager *manager = ZTFaxManager::manager();
    // An automatic pass that fetched nothing stays out of sight.
    if ((!manager || manager->syncType() != 1) && isHidden())
        show();
    m_loadingView->hide();
    m_statusImageView->show();
    const ZTDeviceManagerInterfacePtr devices = ZTDAO::DAO().deviceManager();
    const QList<ZTDeviceModelPtr> list = devices ? devices->devicesList() : QList<ZTDeviceModelPtr>();
    qsizetype failed = 0;
    for (const ZTDeviceModelPtr &device : list)
        failed += device && device->syncFailureCount() != 0 ? 1 : 0;
    // An empty device list also counts as all failed (0 == 0). With 3 devices and 1 failing the
    // result is Success.
    const bool allFailed = failed == list.size();
    m_statusImageName = allFailed ? QStringLiteral("Failure") : QStringLiteral("Success");
    ZTFaxCellSupport::setImage(m_statusImageView, m_statusImageName);
    m_detailsLabel->setText(ZTLocalizedString(allFailed ? QStringLiteral("tips_connect_device_failed")
                                                        : QStringLiteral("tips_refreshed")));
    layoutParts();
    // A strip that stays hidden starts no hide timer.
    if (isHidden())
        return;
    // The guard skips the hide if the view has gone before the delay ends.
    const QPointer<ZTInboxSyncView> self(this);
    QTimer::singleShot(s_hideDelayMs, this, [self] {
        if (self)
            self->hide();
    });
}

void ZTInboxSyncView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutParts();
}

void ZTInboxSyncView::layoutParts()
{
    if (!m_detailsLabel)
        return;
    // Icon (or spinner) and text centred as one line.
    const int text = std::min(width() - 40, m_detailsLabel->fontMetrics().horizontalAdvance(m_detailsLabel->text()) + 4);
    const int total = 16 + 6 + text;
    const int x = (width() - total) / 2;
    const int y = (height() - 16) / 2;
    m_loadingView->setGeometry(x, y, 16, 16);
    m_statusImageView->setGeometry(x, y, 16, 16);
    // max keeps the label width from going negative in a strip narrower than 40.
    m_detailsLabel->setGeometry(x + 22, 0, std::max(0, text), height());
}

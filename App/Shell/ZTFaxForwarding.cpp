/*
 * Forwards a fax only once its file is on this machine. forwardWhenFileIsHere forwards at once,
 * explains why it cannot, or asks for a redownload and leaves a ZTFaxForwarding child on the page
 * to wait. That waiter watches download notifications for its fax and ignores progress. On a final
 * state it stops observing, queues its own deletion, and either forwards or explains. As a direct
 * child of the page it also marks the forward as pending, and it goes away with the page.
 */
#include "Shell/ZTFaxForwarding.h"

#include "Base/Alert/ZTAskAlert.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxList/ZTFaxRedownload.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTSyncFaxSession.h"

#include <QWidget>

void ZTFaxForwarding::forwardWhenFileIsHere(const ZTFaxModelPtr &fax, QWidget *page, Forward forward)
{
    if (!fax || !page)
        return;
    // A downloaded mark whose file went is not taken at its word.
    if (fax->type() == ZTFaxModel::TypeInbox)
        fax->checkFileStatus();
    if (fax->fileExists()) {
        forward(fax);
        return;
    }
    // Only received faxes can be fetched again. Any other type without its file is explained here
    // and goes no further.
    if (fax->type() != ZTFaxModel::TypeInbox) {
        explain(page, QStringLiteral("tips_fax_forward_file_missing"));
        return;
    }
    // A second request while the first waits adds nothing.
    for (const ZTFaxForwarding *pending : page->findChildren<ZTFaxForwarding *>(Qt::FindDirectChildrenOnly)) {
        if (pending->m_fax == fax)
            return;
    }
    // Asked for again, or the refusal explained in the window.
    ZTFaxRedownload::redownloadOrExplain(fax, page->window());
    // A waiter is left only when a download is under way after the request.
    if (fax->fileStatus() == ZTFaxModel::FileStatusDownloading)
        new ZTFaxForwarding(fax, page, std::move(forward));
}

ZTFaxForwarding::ZTFaxForwarding(const ZTFaxModelPtr &fax, QWidget *page, Forward forward)
    : QObject(page),
      m_fax(fax),
      m_page(page),
      m_forward(std::move(forward))
{
    ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &notice) {
        if (notice.object.value<ZTFaxModelPtr>() == m_fax)
            downloadChanged();
    });
}

void ZTFaxForwarding::downloadChanged()
{
    const quint64 status = m_fax->fileStatus();
    if (status == ZTFaxModel::FileStatusDownloading)
        return; // a block arrived; the rest follows
    // Observing stops before the forward runs, so a later notification cannot forward a second
    // time. deleteLater keeps the object valid until the event loop runs, so the members below are
    // still usable.
    ZTObject::cancelObserveNotifications(this);
    deleteLater();
    if (!m_page)
        return;
    // A fax marked downloaded whose file is missing falls through to the explanations.
    if (status == ZTFaxModel::FileStatusDownloaded && m_fax->fileExists())
        m_forward(m_fax);
    else if (ZTReceivedFaxExport::current().exportReceivedFax)
        explain(m_page, QStringLiteral("tips_fax_file_left_to_export")); // switched on while it waited
    else
        explain(m_page, QStringLiteral("tips_fax_file_not_downloaded"));
}

void ZTFaxForwarding::explain(QWidget *page, const QString &key)
{
    ZTAskAlert::presentToWindowWithTitle(page->window(), ZTLocalizedString(key));
}

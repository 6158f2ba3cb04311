/*
 * Holds the fax a viewer shows and moves its pages from file or download into a page viewer. load
 * picks decode when the file exists and download otherwise. download passes a captured copy of the
 * fax to its callbacks, so a result that arrives after setFax or free is dropped. decode swaps in
 * a viewer through ZTFaxActions and reads the first page lazily through a guarded pointer. The
 * constructor's notice observers act only on the current fax and turn notices into signals.
 * setPageArea must come before any show, decode or error call, because those use the status view
 * without a check.
 */
#include "FaxViewer/ZTShownFax.h"

#include "Base/Window/ZTWindowController.h"
#include "FaxViewer/ZTFaxActions.h"
#include "FaxViewer/ZTFaxDownloadStatusView.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Model/Contacts/ZTContactsModel.h"
#include "Model/Fax/ZTFaxListNotifications.h"
#include "Model/Fax/ZTFaxNotifications.h"
#include "Network/Fax/ZTFaxSessionNotifications.h"
#include "Network/Fax/ZTFaxStateChanges.h"

#include <QWidget>

ZTShownFax::ZTShownFax(QWidget *view, int pagesDelayMs)
    : QObject(view), m_view(view), m_pagesDelayMs(pagesDelayMs), m_actions(new ZTFaxActions(view))
{
    // Progress is forwarded only when a status view is set and the notice concerns this fax.
    ZTObject::observeNotification(this, kZTFaxDownloadFileNotification, [this](const ZTNotification &notice) {
        if (m_fax && m_status && notice.object.value<ZTFaxModelPtr>() == m_fax)
            m_status->setProgress(m_fax->getProgressPercent(), m_fax->getProgressString());
    });
    ZTObject::observeNotification(this, kZTFaxStatusChangedNotificaion, [this](const ZTNotification &notice) {
        if (m_fax && notice.object.value<ZTFaxModelPtr>() == m_fax)
            emit statusChanged();
    });
    ZTObject::observeNotification(this, kZTFaxDeletedPermanentlyNotification, [this](const ZTNotification &notice) {
        // A server history fax's own window closes once the server deleted it.
        if (m_fax && m_source == FromHistory && notice.object.value<ZTFaxModelPtr>() == m_fax)
            ZTCloseViewWindow(m_view);
    });
    // The header names the contacts of the numbers it shows.
    for (const QString &name : {kZTUpdatedContactsNotification, kZTRemovedContactsNotification})
        ZTObject::observeNotification(this, name, [this](const ZTNotification &) { emit contactsChanged(); });
}

ZTShownFax::~ZTShownFax()
{
    // Print is cancelled as well as download and decode work, so nothing keeps running after the
    // owner is destroyed.
    m_actions->cancelWork();
    m_actions->cancelPrint();
}

void ZTShownFax::setPageArea(QWidget *pageArea, ZTFaxDownloadStatusView *status)
{
    m_pageArea = pageArea;
    m_status = status;
    // Retry runs download again for whatever fax is current at that moment.
    connect(status, &ZTFaxDownloadStatusView::retryClicked, this, &ZTShownFax::download);
}

ZTImageViewer *ZTShownFax::imageViewer() const
{
    return m_imageViewer.data();
}

void ZTShownFax::showPages(int firstPage)
{
    if (m_imageViewer)
        m_imageViewer->show();
    m_status->hide();
    m_page = firstPage;
}

void ZTShownFax::setFax(const ZTFaxModelPtr &fax)
{
    // The old fax's work is cancelled before the swap; the file record is forgotten after it.
    m_actions->cancelWork();
    m_fax = fax;
    m_actions->forgetFile();
}

void ZTShownFax::load()
{
    if (m_fax && m_fax->fileExists())
        decode();
    else
        download();
}

void ZTShownFax::download()
{
    if (!m_fax) {
        showError();
        return;
    }
    showProgress();
    // Comparing this copy with m_fax in each callback drops results meant for a fax that has since
    // been replaced or freed.
    const ZTFaxModelPtr fax = m_fax;
    m_actions->download(
        fax,
        [this, fax] {
            if (m_fax == fax)
                decode();
        },
        [this, fax] {
            if (m_fax == fax)
                showError();
        });
}

void ZTShownFax::decode()
{
    m_status->hide();
    // The returned viewer replaces the old one. m_imageViewer is a QPointer, so it becomes null if
    // that viewer is deleted elsewhere.
    m_imageViewer = m_actions->replaceImageViewer(m_imageViewer, m_pageArea);
    // The guarded self lets callbacks that outlive this object read page 0 and emit nothing.
    QPointer<ZTShownFax> self(this);
    const bool shown = m_actions->showFile(
        m_fax, m_imageViewer, m_source == AsTransmissionReport, m_pagesDelayMs,
        [self] { return self ? self->m_page : 0; },
        [self](ZTImageViewer *viewer) {
            if (self)
                emit self->pagesShown(viewer);
        });
    // When showFile refuses, the retry view and the failed signal follow at once.
    if (!shown)
        showError();
}

void ZTShownFax::showProgress()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_status->showProgress();
}

void ZTShownFax::showError()
{
    if (m_imageViewer)
        m_imageViewer->hide();
    m_status->showError();
    emit failed();
}

void ZTShownFax::free()
{
    m_actions->cancelWork();
    m_actions->cancelPrint();
    if (m_imageViewer) {
        // The images and TIFF data are cleared while the viewer is still here, so the pages are
        // let go before the deferred deletion runs.
        m_imageViewer->setImages({});
        m_imageViewer->setTIFFData(QByteArray());
        m_imageViewer->hide();
        m_imageViewer->deleteLater();
        m_imageViewer = nullptr;
    }
    // With m_fax null, a late download callback no longer equals it and does nothing.
    m_fax = nullptr;
    m_actions->forgetFile();
}

// --- Page commands

void ZTShownFax::zoomIn()
{
    if (m_imageViewer)
        m_imageViewer->zoomIn();
}

void ZTShownFax::zoomOut()
{
    if (m_imageViewer)
        m_imageViewer->zoomOut();
}

void ZTShownFax::rotateLeft()
{
    if (m_imageViewer)
        m_imageViewer->rotateImageLeft();
}

void ZTShownFax::rotateRight()
{
    if (m_imageViewer)
        m_imageViewer->rotateImageRight();
}

void ZTShownFax::showPage(int index)
{
    if (m_imageViewer)
        m_imageViewer->showImageAtIndex(index);
}

void ZTShownFax::toggleFavorite()
{
    // Report faxes are never toggled. Any other fax is set to the opposite of its current state.
    if (m_fax && m_source != AsTransmissionReport)
        ZTFaxStateChanges::modifyFavoriteStatus(m_fax, !m_fax->isFavorite());
}

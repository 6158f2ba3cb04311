// The page collection, conversions, cover page, page editing and the
// preview of the older compose screen.
#include "Compose/Older/ZTSendFaxViewCtrl.h"

#include "Base/Alert/ZTEditTextPanel.h"
#include "Base/Alert/ZTProgressAlertView.h"
#include "Base/Guide/ZTGuideView.h"
#include "Base/Navigation/MVProgressHUD.h"
#include "Base/TextField/ZTTextField.h"
#include "Base/Window/ZTWindowController.h"
#include "Base/ZTLabel.h"
#include "Base/ZTSavePanel.h"
#include "Base/ZTView.h"
#include "Compose/Cover/ZTFaxCoverPanel.h"
#include "Compose/Older/ZTFaxPageAddItem.h"
#include "Compose/Older/ZTFaxPageCollectionView.h"
#include "Compose/Older/ZTFaxPageItem.h"
#include "Compose/Older/ZTFaxPagePreviewVC.h"
#include "Compose/ZTComposeFileConversion.h"
#include "Compose/ZTComposePages.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewer.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/PDF/ZTPDFSecurity.h"
#include "Imaging/Page/ZTFaxPage.h"
#include "Model/Fax/ZTFaxModel.h"
#include "Model/Recipient/ZTRecipientModel.h"
#include "PageEditor/ZTFaxPageViewCtrl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPointer>
#include <QScrollBar>

// --- Collection

bool ZTSendFaxViewCtrl::hasFaxCover() const
{
    // The cover test is delegated to ZTComposePages, applied to the current page list.
    return ZTComposePages::hasFaxCover(m_faxPages);
}

// Rebuilds every tile from m_faxPages: one item per page in list order, then the add tile last. An
// insert, removal or move rebuilds the whole strip rather than patching one tile. Does nothing
// until m_pageView exists.
void ZTSendFaxViewCtrl::reloadPages()
{
    if (!m_pageView)
        return;
    QList<QWidget *> items;
    for (const ZTFaxPagePtr &page : std::as_const(m_faxPages)) {
        auto *item = KKMake<ZTFaxPageItem>();
        item->setDelegate(this);
        item->setFaxPage(page);
        // Held as a QPointer, so a drag that starts after the collection is destroyed returns
        // false instead of reaching a freed view.
        QPointer<ZTFaxPageCollectionView> collection(m_pageView);
        item->beginDrag = [collection](ZTFaxPageItem *dragged) {
            return collection && collection->beginDrag(dragged);
        };
        items.append(item);
    }
    // The add tile always sits after the pages, so its index equals m_faxPages.size().
    auto *add = KKMake<ZTFaxPageAddItem>();
    add->setObjectName(QStringLiteral("addItem"));
    add->setDelegate(this);
    add->clicked = [this](ZTFaxPageAddItem *) { addFaxPage(); };
    items.append(add);
    m_pageView->setItems(items);
    // The guide points at the add tile.
    m_guideView->setTargetView(add);
}

// value() gives a null page for an index outside the list. The cast fails for the add tile, so
// reloading index m_faxPages.size() changes nothing.
void ZTSendFaxViewCtrl::reloadPageItemAtIndex(qsizetype index)
{
    if (auto *item = qobject_cast<ZTFaxPageItem *>(m_pageView->itemAtIndex(index)))
        item->setFaxPage(m_faxPages.value(index));
}

void ZTSendFaxViewCtrl::showDragTipsIfNeeded()
{
    // The guide is visible only while there are no pages.
    m_guideView->setVisible(m_faxPages.isEmpty());
}

void ZTSendFaxViewCtrl::insertFaxPages(const QList<ZTFaxPagePtr> &pages, qsizetype index)
{
    // The position rules live in ZTComposePages. The strip is rebuilt afterwards and the guide is
    // re-evaluated.
    ZTComposePages::insert(m_faxPages, pages, index);
    reloadPages();
    showDragTipsIfNeeded();
}

void ZTSendFaxViewCtrl::removeFaxPageAtIndex(qsizetype index)
{
    // An index of -1 from indexOf is ignored here, so removing a page that is not in the list does
    // nothing.
    if (index < 0 || index >= m_faxPages.size())
        return;
    const ZTFaxPagePtr removed = m_faxPages.takeAt(index);
    reloadPages();
    // Removing the cover unchecks the cover button, which keeps it in step with the list.
    if (removed && removed->isFaxCover())
        m_coverPageButton->setChecked(false);
    showDragTipsIfNeeded();
}

void ZTSendFaxViewCtrl::removeFaxPage(const ZTFaxPagePtr &page)
{
    removeFaxPageAtIndex(m_faxPages.indexOf(page));
}

bool ZTSendFaxViewCtrl::canDragItemAtIndex(qsizetype from) const
{
    return ZTComposePages::canDrag(m_faxPages, from);
}

// A move that ZTComposePages refuses leaves the strip untouched and returns false.
bool ZTSendFaxViewCtrl::acceptDrop(qsizetype from, qsizetype to)
{
    if (!ZTComposePages::move(m_faxPages, from, to))
        return false;
    reloadPages();
    showDragTipsIfNeeded();
    return true;
}

// --- Items

bool ZTSendFaxViewCtrl::faxPageItemPreview(ZTFaxPageItem *, const ZTFaxPagePtr &page)
{
    // A page that has already left the list is not previewed, but the call still reports true.
    const qsizetype index = m_faxPages.indexOf(page);
    if (index >= 0)
        previewFaxPageAtIndex(index);
    return true;
}

bool ZTSendFaxViewCtrl::faxPageItemEditCoverInfo(ZTFaxPageItem *, const ZTFaxPagePtr &page)
{
    editCoverPage(page);
    return true;
}

bool ZTSendFaxViewCtrl::faxPageItemEdit(ZTFaxPageItem *, const ZTFaxPagePtr &page)
{
    const qsizetype index = m_faxPages.indexOf(page);
    if (index >= 0)
        editFaxPageAtIndex(index);
    return true;
}

bool ZTSendFaxViewCtrl::faxPageItemRemove(ZTFaxPageItem *, const ZTFaxPagePtr &page)
{
    removeFaxPage(page);
    return true;
}

// --- Adding documents

void ZTSendFaxViewCtrl::addFaxPage()
{
    // Documents picked in the chooser go through the same path as files dropped on the add tile.
    ZTComposeFileConversion::chooseDocuments(window(), this, [this](const QList<QUrl> &urls) { convertFiles(urls); });
}

void ZTSendFaxViewCtrl::faxPageAddItemDropFiles(ZTFaxPageAddItem *, const QList<QUrl> &files)
{
    convertFiles(files);
}

// An empty list returns before the guide is hidden or any running work is touched.
void ZTSendFaxViewCtrl::convertFiles(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return;
    m_guideView->hide();
    // A new batch silences the work running before it.
    newBatch();
    // Conversion work still pending from convertFax is cancelled and released before the file
    // conversion starts.
    if (m_operation) {
        m_operation->cancel();
        m_operation.reset();
    }
    // The total is 1.0, which is the scale the progress callback feeds into setCurrentValue.
    showProgressView(QString(), 1.0, this);
    m_files->convertFiles(urls);
}

void ZTSendFaxViewCtrl::setUpFileConversion()
{
    // Wires the conversion helper's callbacks to this screen. Each callback checks m_progressView
    // because the view may already have been dismissed.
    m_files = new ZTComposeFileConversion(this);
    m_files->askPassword = [this](const QUrl &url, std::function<void(const QString &)> convert,
                                  std::function<void()> skip) { askPasswordForFile(url, convert, skip); };
    m_files->fileStarted = [this](const QUrl &url) {
        if (m_progressView)
            m_progressView->titleLabel()->setText(QFileInfo(url.toLocalFile()).fileName());
    };
    m_files->progress = [this](const QUrl &, double progress) {
        if (m_progressView)
            m_progressView->setCurrentValue(progress);
    };
    // Each converted batch is appended after the existing pages, in the order the batches arrive.
    m_files->converted = [this](const QList<ZTFaxPagePtr> &pages) { insertFaxPages(pages, m_faxPages.size()); };
    m_files->finished = [this] {
        dismissProgressView();
        showDragTipsIfNeeded();
    };
}

// The panel callback's return value decides whether the panel closes: true closes it, false keeps
// it open for another try.
void ZTSendFaxViewCtrl::askPasswordForFile(const QUrl &url, std::function<void(const QString &)> convert,
                                           std::function<void()> skip)
{
    QPointer<ZTSendFaxViewCtrl> self(this);
    ZTEditTextPanel *panel =
        ZTEditTextPanel::showAtWindow(window(), QString(), QString(), true, [self, url, convert, skip](bool ok, const QString &text) {
            // If the controller is gone, the panel closes without calling convert or skip.
            if (!self)
                return true;
            if (!ok) {
                // Skipped: this file gives no pages.
                skip();
                return true;
            }
            if (!ZTPDFSecurity::verifyEncryptedPDF(url.toLocalFile(), text))
                return false; // the panel shakes and stays
            convert(text);
            return true;
        });
    // showAtWindow may return null, and then nothing is configured.
    if (!panel)
        return;
    panel->titleLabel()->setText(QFileInfo(url.toLocalFile()).fileName());
    panel->editTextField()->setPlaceholder(ZTLocalizedString(QStringLiteral("text_enter_password")));
    panel->setCancelKey(QStringLiteral("action_skip_file"));
}

// Converts the fax's stored file data into pages and appends them. The batch number taken here is
// compared in both callbacks. A later newBatch call makes this run's progress and results drop
// silently.
void ZTSendFaxViewCtrl::convertFax(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return;
    m_guideView->hide();
    const QByteArray data = fax->getFileData();
    const quint64 batch = newBatch();
    showProgressView(QStringLiteral("tips_transforming"), 1.0, this);
    QPointer<ZTSendFaxViewCtrl> self(this);
    m_operation = ZTFaxPageConverter::convertTIFF(
        data,
        [self, batch](double progress) {
            if (self && self->m_batch == batch && self->m_progressView)
                self->m_progressView->setCurrentValue(progress);
        },
        [self, batch](const ZTFaxPageList &pages) {
            if (!self || self->m_batch != batch)
                return;
            // The finished operation is released before the pages are inserted.
            self->m_operation.reset();
            self->insertFaxPages(pages, self->m_faxPages.size());
            self->dismissProgressView();
            self->showDragTipsIfNeeded();
        });
}

// --- Cover page

void ZTSendFaxViewCtrl::coverPageButtonClicked()
{
    // Acts only when the button state and the list disagree. A checked button with no cover opens
    // the cover panel. An unchecked button with a cover removes index 0, where the cover is kept.
    const bool on = m_coverPageButton->isChecked();
    if (on && !hasFaxCover())
        addFaxCover();
    else if (!on && hasFaxCover())
        removeFaxPageAtIndex(0);
}

void ZTSendFaxViewCtrl::addFaxCover()
{
    if (hasFaxCover())
        return;
    // The last cover is reused across openings; a default cover is created only the first time.
    if (!m_lastFaxCover)
        m_lastFaxCover = ZTFaxPage::faxCover();
    QPointer<ZTSendFaxViewCtrl> self(this);
    ZTFaxCoverPanel::beginSheetModalForWindow(window(), m_lastFaxCover, [self](bool ok, const ZTFaxPagePtr &page) {
        if (!self)
            return;
        if (ok && page) {
            // The cover is inserted at index 0 unless a cover appeared while the panel was open.
            if (!self->hasFaxCover())
                self->insertFaxPages({page}, 0);
            return;
        }
        // When the panel is cancelled and there is still no cover, the button goes back to
        // unchecked.
        if (!self->hasFaxCover())
            self->m_coverPageButton->setChecked(false);
    });
}

void ZTSendFaxViewCtrl::editCoverPage(const ZTFaxPagePtr &page)
{
    // Only a cover that is still in the list is edited. After OK, image 0 is refreshed because
    // that is where the cover sits.
    if (!page || !page->isFaxCover() || !m_faxPages.contains(page))
        return;
    QPointer<ZTSendFaxViewCtrl> self(this);
    ZTFaxCoverPanel::beginSheetModalForWindow(window(), page, [self](bool ok, const ZTFaxPagePtr &) {
        if (self && ok)
            self->reloadPreviewImageAtIndex(0);
    });
}

// --- Page editing

void ZTSendFaxViewCtrl::editFaxPageAtIndex(qsizetype index)
{
    // Covers go to the cover panel. Other pages get the page editor, pushed onto the window
    // controller; without a window controller nothing opens.
    if (index < 0 || index >= m_faxPages.size())
        return;
    const ZTFaxPagePtr page = m_faxPages[index];
    if (page->isFaxCover()) {
        editCoverPage(page);
        return;
    }
    ZTWindowController *windowController = ZTWinCtrl(this);
    if (!windowController)
        return;
    auto *editor = KKMake<ZTFaxPageViewCtrl>();
    windowController->pushViewController(editor, true);
    // The editor works on a copy and hands the page back when done.
    editor->setOriginalFaxPage(page);
    editor->setDelegate(this);
}

void ZTSendFaxViewCtrl::faxPageViewCtrlFaxPageChanged(ZTFaxPageViewCtrl *, const ZTFaxPagePtr &page)
{
    faxPageChanged(page);
}

void ZTSendFaxViewCtrl::faxPageViewCtrlSyncFaxPageAdjust(ZTFaxPageViewCtrl *, const ZTFaxPagePtr &editingPage)
{
    applyAdjustToAllPages(editingPage);
}

QList<ZTFaxPagePtr> ZTSendFaxViewCtrl::allFaxPagesWithFaxPageViewCtrl(ZTFaxPageViewCtrl *)
{
    // Returns the list by value, so the editor gets its own list even if this screen later adds or
    // removes pages.
    return m_faxPages;
}

void ZTSendFaxViewCtrl::faxPageChanged(const ZTFaxPagePtr &page)
{
    // Pages no longer in the list are ignored.
    const qsizetype index = m_faxPages.indexOf(page);
    if (index >= 0)
        reloadPreviewImageAtIndex(index);
}

// Renders every page again with the binary type and contrast of the edited page. The work runs
// over a snapshot of the list, so later edits to m_faxPages do not change which pages it touches.
// Fewer than two pages, or a null page, does nothing.
void ZTSendFaxViewCtrl::applyAdjustToAllPages(const ZTFaxPagePtr &page)
{
    const QList<ZTFaxPagePtr> pages = m_faxPages;
    if (pages.size() < 2 || !page)
        return;
    // Any running operation is stopped before this pass starts.
    cancelOperation();
    // Shared between the stop button and the cancel test. It is atomic so the render pass can read
    // it while the button writes it.
    auto going = std::make_shared<std::atomic<bool>>(true);
    m_adjustGoing = going;
    QWidget *host = this;
    if (ZTWindowController *windowController = ZTWinCtrl(this))
        host = windowController->view();
    // Filled only if stop is pressed. The completion callback then hides the HUD that waits for
    // the page in progress.
    auto waiting = std::make_shared<QPointer<MVProgressHUD>>();
    // Any current progress view is closed first, because m_progressView is overwritten just below.
    dismissProgressView();
    QPointer<ZTSendFaxViewCtrl> self(this);
    // Stop lets the page being rendered finish, and only then gives the window
    // back: the editor's Done must never render a page this worker renders.
    m_progressView = ZTProgressAlertView::presentToView(host, QStringLiteral("tips_transforming"), double(pages.size()),
                                                        [self, going, waiting, host = QPointer<QWidget>(host)] {
                                                            // Stopping sets the flag and forgets m_progressView;
                                                            // the overlay's own dismissal is left to the alert.
                                                            going->store(false);
                                                            if (host)
                                                                *waiting = MVProgressHUD::showHUDAddedTo(host, false);
                                                            if (self && self->m_adjustGoing == going)
                                                                self->m_adjustGoing.reset();
                                                            if (self)
                                                                self->m_progressView = nullptr;
                                                        });
    // Captured so the callbacks only ever touch this run's overlay, even if m_progressView
    // changes.
    const QPointer<ZTProgressAlertView> overlay = m_progressView;
    // The cancel test does not hold self, so it reads this copied liveness flag instead.
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    // Cancelled or gone: the pass stops before the next page.
    ZTComposePages::renderAll(
        pages, page->binaryType(), page->contrastValue(), [alive, going] { return !alive->load() || !going->load(); },
        [self, alive, overlay](qsizetype rendered) {
            // The overlay counts rendered pages against the page total. For example, 2 of 5 pages
            // shows 2 on a scale of 5.
            if (self && alive->load() && overlay)
                overlay->setCurrentValue(double(rendered));
        },
        [self, alive, going, pages, overlay, waiting](qsizetype rendered) {
            // The HUD is hidden first, even when the controller is gone.
            if (MVProgressHUD *hud = *waiting)
                hud->hideAnimated(false);
            if (!self || !alive->load())
                return;
            // Only this run's flag and overlay are ours: a later operation
            // may have put up its own meanwhile.
            if (self->m_adjustGoing == going)
                self->m_adjustGoing.reset();
            if (overlay && self->m_progressView == overlay)
                self->dismissProgressView();
            // Nothing was rendered, so nothing needs reloading.
            if (rendered == 0)
                return;
            // The pages rendered before a stop changed too: the strip and
            // the preview show them as they are now.
            self->reloadPages();
            // Only the first `rendered` pages of the snapshot changed. With 5 pages and a stop
            // after 2, pages[0] and pages[1] are reloaded, wherever they now sit in the list.
            for (qsizetype i = 0; i < rendered; ++i)
                if (const qsizetype index = self->m_faxPages.indexOf(pages[i]); index >= 0)
                    self->reloadPreviewImageAtIndex(index);
        });
}

// --- Preview

ZTFaxPagePreviewVC *ZTSendFaxViewCtrl::previewViewCtrl() const
{
    // Returns the preview only while it is still on the window controller's stack. Once it is
    // popped this gives null, and reloads fall back to refreshing the tile alone.
    if (!m_previewViewCtrl)
        return nullptr;
    const ZTWindowController *windowController = ZTWinCtrl(this);
    if (!windowController || !windowController->viewControllers().contains(m_previewViewCtrl.data()))
        return nullptr;
    return m_previewViewCtrl;
}

// No fax number gives the name, or the "unknown" text when the name is also empty. A number
// without a name gives the full number. Both give "Name <full number>".
QString ZTSendFaxViewCtrl::recipientTitle(const ZTRecipientModel &recipient)
{
    if (recipient.fax().isEmpty())
        return recipient.name().isEmpty() ? ZTLocalizedString(QStringLiteral("text_unknown")) : recipient.name();
    if (recipient.name().isEmpty())
        return recipient.fullFaxNumber();
    return QStringLiteral("%1 <%2>").arg(recipient.name(), recipient.fullFaxNumber());
}

void ZTSendFaxViewCtrl::previewFaxPageAtIndex(qsizetype index)
{
    // Without a window controller the preview is never pushed, so previewViewCtrl() returns null
    // and reloadPreview does nothing.
    auto *preview = KKMake<ZTFaxPagePreviewVC>();
    m_previewViewCtrl = preview;
    if (ZTWindowController *windowController = ZTWinCtrl(this))
        windowController->pushViewController(preview, true);
    QPointer<ZTSendFaxViewCtrl> self(this);
    // Menu items are built afresh each time the viewer asks. The list is empty once the controller
    // is gone.
    preview->viewer()->setAccessoryMenuItems([self](int at, const QImage &) {
        return self ? self->accessoryMenuItemsAtIndex(at) : QList<QAction *>();
    });
    QPointer<ZTFaxPagePreviewVC> guard(preview);
    connect(preview->viewer(), &ZTImageViewer::didEndLiveZoom, preview, [guard](double magnification) {
        if (guard)
            guard->setZoomSliderValue(magnification);
    });
    preview->setRecipientChooserVisible(false);
    // The recipient chooser matters only with a cover, because only the cover is rendered per
    // recipient.
    if (hasFaxCover()) {
        QComboBox *popup = preview->recipientButton();
        {
            // The blocker stops clear() and addItem() from firing the selection handler before the
            // pages are loaded.
            const QSignalBlocker block(popup);
            popup->clear();
            for (const ZTRecipientModelPtr &row : recipientList())
                popup->addItem(recipientTitle(*row));
            popup->setCurrentIndex(0);
        }
        connect(popup, &QComboBox::currentIndexChanged, this, [this] { previewDidSelectedRecipient(); });
        reloadPreview();
        // Renders the cover for row 0. The chooser is then shown only when there are at least two
        // recipients to pick from.
        previewDidSelectedRecipient();
        preview->setRecipientChooserVisible(recipientList().size() >= 2);
    } else {
        reloadPreview();
    }
    preview->viewer()->showImageAtIndex(int(index));
}

void ZTSendFaxViewCtrl::reloadPreview()
{
    ZTFaxPagePreviewVC *preview = previewViewCtrl();
    if (!preview)
        return;
    // Replaces every image in the viewer with the current page list.
    ZTComposePages::showInViewer(preview->viewer(), m_faxPages, m_alive);
}

void ZTSendFaxViewCtrl::previewDidSelectedRecipient()
{
    if (hasFaxCover())
        reloadPreviewImageAtIndex(0);
}

void ZTSendFaxViewCtrl::reloadPreviewImageAtIndex(qsizetype index)
{
    ZTFaxPagePreviewVC *preview = previewViewCtrl();
    // With no preview open, only the tile is refreshed.
    if (!preview) {
        reloadPageItemAtIndex(index);
        return;
    }
    const ZTFaxPagePtr page = m_faxPages.value(index);
    if (page && page->isFaxCover()) {
        const qsizetype row = preview->recipientButton()->currentIndex();
        // An empty selection (-1) is clamped to row 0. A row beyond the list gives null, and then
        // a default ZTFaxCoverRecipient is used.
        const ZTRecipientModelPtr recipient = recipientList().value(std::max<qsizetype>(row, 0));
        // The cover is refreshed with the chosen recipient and the current page count before the
        // tile and the viewer image reload.
        page->syncThreadBinaryWithRecipicent(recipient ? recipient->coverRecipient() : ZTFaxCoverRecipient(),
                                             m_faxPages.size());
    }
    reloadPageItemAtIndex(index);
    preview->viewer()->reloadImageAtIndex(int(index));
}

QList<QAction *> ZTSendFaxViewCtrl::accessoryMenuItemsAtIndex(int index)
{
    // Both actions read m_previewMenuIndex when triggered, so the index of the most recent menu
    // request is the one they act on.
    m_previewMenuIndex = index;
    QPointer<ZTSendFaxViewCtrl> self(this);
    auto *edit = new QAction(ZTLocalizedString(QStringLiteral("action_edit")));
    edit->setObjectName(QStringLiteral("editItem"));
    connect(edit, &QAction::triggered, this, [self] {
        if (self)
            self->menuEditFaxPage();
    });
    auto *remove = new QAction(ZTLocalizedString(QStringLiteral("action_delete")));
    remove->setObjectName(QStringLiteral("deleteItem"));
    connect(remove, &QAction::triggered, this, [self] {
        if (self)
            self->menuRemoveFaxPage();
    });
    return {edit, remove};
}

void ZTSendFaxViewCtrl::menuEditFaxPage()
{
    editFaxPageAtIndex(m_previewMenuIndex);
}

// Removes the page chosen through the preview menu. If the preview is still open, it is reloaded
// and the scroll position is kept.
void ZTSendFaxViewCtrl::menuRemoveFaxPage()
{
    removeFaxPageAtIndex(m_previewMenuIndex);
    ZTFaxPagePreviewVC *preview = previewViewCtrl();
    if (!preview)
        return;
    // The preview stays where it was.
    QScrollBar *bar = preview->viewer()->scrollView()->verticalScrollBar();
    // Read before reloadPreview replaces the images, then restored afterwards.
    const int position = bar->value();
    reloadPreview();
    bar->setValue(position);
}

/*
 * The page strip puts a grid of page tiles, with the add-page tile last, in a scroll area.
 * m_faxPages is the source of truth: every change goes through reloadData, which rebuilds all
 * tiles, and layoutItems places them using the frames of one shared grid. Documents are converted
 * by ZTComposeFileConversion and faxes by ZTFaxPageConverter, both appending pages at the end, and
 * the m_batch counter lets cancelAllTask silence a running fax conversion. Adding a cover page
 * inserts it at index 0 through the cover editor, and reordering comes from the grid area's
 * callbacks and ZTComposePages::move.
 */
#include "Compose/MVSendFaxPageView.h"

#include "Compose/ZTComposeFileConversion.h"
#include "Compose/ZTComposePages.h"
#include "Compose/ZTFaxPageGrid.h"
#include "Compose/ZTFaxPageGridArea.h"

#include "Base/Sheet/MVTextInputPanel.h"
#include "Compose/Cover/ZTFaxCoverPanel.h"
#include "Compose/MVSendFaxPageAddCell.h"
#include "Compose/MVSendFaxPageCell.h"
#include "Compose/MVSendFaxPageViewDelegate.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/PDF/ZTPDFSecurity.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>

namespace {

ZTFaxPageGrid sendFaxPageGrid()
{
    using View = MVSendFaxPageView;
    // Layout and drop hit-testing share this single grid, so a drop index always matches the
    // frames drawn.
    return ZTFaxPageGrid{QSize(View::kItemWidth, View::kItemHeight), View::kSpacing, View::kInsetLeft, View::kInsetTop};
}

} // namespace

MVSendFaxPageView::MVSendFaxPageView(QWidget *parent) : MVBaseView(parent)
{
    setObjectName(QStringLiteral("MVSendFaxPageView"));
    m_files = new ZTComposeFileConversion(this);
    // Password requests from the converter open the sheet below, with continue and skip callbacks.
    m_files->askPassword = [this](const QUrl &url, std::function<void(const QString &)> convert,
                                  std::function<void()> skip) { askPasswordForFile(url, convert, skip); };
    m_files->fileStarted = [this](const QUrl &url) {
        if (m_delegate)
            m_delegate->sendFaxPageViewConvertingFile(this, url, 0.0);
    };
    m_files->progress = [this](const QUrl &url, double progress) {
        if (m_delegate)
            m_delegate->sendFaxPageViewConvertingFile(this, url, progress);
    };
    // Converted pages are appended after the pages already in the strip.
    m_files->converted = [this](const QList<ZTFaxPagePtr> &pages) { insertFaxPages(pages, m_faxPages.size()); };
    m_files->finished = [this] {
        // The list is emptied before the delegate is told, so a convertFiles started from that
        // callback keeps its own URLs.
        const QList<QUrl> done = std::exchange(m_convertingFileUrls, {});
        if (m_delegate)
            m_delegate->sendFaxPageViewDidEndConvertFiles(this, done);
    };
}

bool MVSendFaxPageView::isConverting() const
{
    // True while either a fax conversion or a document conversion runs.
    return m_blockOperation != nullptr || m_files->isConverting();
}

MVSendFaxPageView::~MVSendFaxPageView()
{
    if (m_blockOperation)
        m_blockOperation->cancel();
    m_files->cancel();
}

void MVSendFaxPageView::initSubviews()
{
    MVBaseView::initSubviews();
    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("pageScrollView"));
    m_gridArea = new ZTFaxPageGridArea(m_scrollView, QStringLiteral("pageCollectionView"),
                                       kMVSendFaxPageViewPasteboardType);
    // Tiles are parented to the grid area's document view, not to the scroll area.
    m_collectionView = m_gridArea->documentView();
    m_gridArea->viewportResized = [this] { layoutItems(); };
    m_gridArea->dropIndexAtPoint = [this](const QPoint &point) { return dropIndexAtPoint(point); };
    m_gridArea->reorder = [this](qsizetype from, qsizetype to) { acceptDrop(from, to); };
    // The first build: before this point reloadData returns early because there is no document
    // view.
    reloadData();
}

void MVSendFaxPageView::setDelegate(MVSendFaxPageViewDelegate *delegate)
{
    m_delegate = delegate;
    // Tiles hold the delegate pointer, so they are rebuilt to carry the new one.
    reloadData();
}

void MVSendFaxPageView::setFaxPages(const QList<ZTFaxPagePtr> &pages)
{
    m_faxPages = pages;
    reloadData();
}

bool MVSendFaxPageView::hasFaxCover() const
{
    return ZTComposePages::hasFaxCover(m_faxPages);
}

QList<QRect> MVSendFaxPageView::itemFrames(qsizetype count, int width)
{
    return sendFaxPageGrid().frames(count, width);
}

int MVSendFaxPageView::contentHeight(qsizetype count, int width)
{
    const QList<QRect> frames = itemFrames(count, width);
    // With no frames the height is two insets; otherwise it is the last frame's bottom edge plus
    // an inset: a frame at top 10 with height 100 has bottom() 109, giving 110 + kInsetTop.
    return frames.isEmpty() ? 2 * kInsetTop : frames.last().bottom() + 1 + kInsetTop;
}

qsizetype MVSendFaxPageView::dropIndexAtPoint(const QPoint &point) const
{
    // Uses the page count alone, so the add tile does not count as a drop slot.
    return sendFaxPageGrid().dropIndexAtPoint(m_faxPages.size(), m_scrollView->viewport()->width(), point);
}

void MVSendFaxPageView::reloadData()
{
    if (!m_collectionView)
        return;
    for (MVSendFaxPageCell *cell : std::as_const(m_cells)) {
        // A tile may be in the middle of its own event (a menu choice): let it finish.
        cell->hide();
        // The detached tile can no longer report to the delegate while it waits to be deleted.
        cell->setDelegate(nullptr);
        cell->deleteLater();
    }
    m_cells.clear();
    for (const ZTFaxPagePtr &page : std::as_const(m_faxPages)) {
        auto *cell = KKMake<MVSendFaxPageCell>(m_collectionView);
        cell->setDelegate(m_delegate);
        cell->setFaxPage(page);
        cell->beginDrag = [this](MVSendFaxPageCell *dragged) { return startDrag(dragged); };
        cell->show();
        m_cells.append(cell);
    }
    // The add tile is created once and kept across rebuilds; only its delegate is refreshed.
    if (!m_addCell) {
        m_addCell = KKMake<MVSendFaxPageAddCell>(m_collectionView);
        m_addCell->show();
    }
    m_addCell->setDelegate(m_delegate);
    layoutItems();
}

void MVSendFaxPageView::layoutItems()
{
    if (!m_collectionView)
        return;
    const int width = m_scrollView->viewport()->width();
    // One frame more than the tiles, and the last one goes to the add tile.
    const QList<QRect> frames = itemFrames(m_cells.size() + 1, width);
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(frames[i]);
    m_addCell->setGeometry(frames.last());
    // The document view is never shorter than the viewport.
    m_collectionView->resize(width, std::max(contentHeight(m_cells.size() + 1, width), m_scrollView->viewport()->height()));
}

void MVSendFaxPageView::resizeEvent(QResizeEvent *event)
{
    MVBaseView::resizeEvent(event);
    m_scrollView->setGeometry(rect());
    layoutItems();
}

void MVSendFaxPageView::insertFaxPages(const QList<ZTFaxPagePtr> &pages, qsizetype index)
{
    ZTComposePages::insert(m_faxPages, pages, index);
    reloadData();
}

void MVSendFaxPageView::removeFaxPage(const ZTFaxPagePtr &page)
{
    const qsizetype index = m_faxPages.indexOf(page);
    // A page not in the strip is ignored.
    if (index < 0)
        return;
    m_faxPages.removeAt(index);
    reloadData();
}

void MVSendFaxPageView::reloadFaxCoverThumbnail()
{
    // The cover page is always the first tile.
    if (hasFaxCover())
        reloadThumbnailAtIndex(0);
}

void MVSendFaxPageView::reloadThumbnailAtIndex(qsizetype index)
{
    // Both lists are checked, so an index with no tile does nothing.
    if (index < 0 || index >= m_faxPages.size() || index >= m_cells.size())
        return;
    m_cells[index]->setFaxPage(m_faxPages[index]);
}

void MVSendFaxPageView::reloadThumbnails()
{
    reloadData();
}

void MVSendFaxPageView::cancelAllTask()
{
    ++m_batch; // nothing of the running conversion reports any more
    if (m_blockOperation) {
        m_blockOperation->cancel();
        m_blockOperation.reset();
    }
    m_files->cancel();
    // Empties the list that askPasswordForFile counts and finished reports.
    m_convertingFileUrls.clear();
}

// --- Documents

void MVSendFaxPageView::convertFiles(const QList<QUrl> &urls)
{
    // Replaces, not extends, the list; its size picks the password prompt's title.
    m_convertingFileUrls = urls;
    if (m_delegate)
        m_delegate->sendFaxPageViewBeginConvertFiles(this, urls);
    m_files->convertFiles(urls);
}

void MVSendFaxPageView::askPasswordForFile(const QUrl &url, std::function<void(const QString &)> convert,
                                           std::function<void()> skip)
{
    const QString name = QFileInfo(url.toLocalFile()).fileName();
    // With two or more files the prompt names the file; a single file gets the general text.
    const QString title = m_convertingFileUrls.size() >= 2
                              ? ZTLocalizedString(QStringLiteral("tips_file_is_pwd_protected")).arg(name)
                              : QStringLiteral("tips_this_doc_is_pwd_protected");
    QPointer<MVSendFaxPageView> self(this);
    // Shared by every call of the callback, so the close after a confirmed password can be told
    // apart from a skip.
    auto confirmed = std::make_shared<bool>(false);
    MVTextInputPanel *panel = MVTextInputPanel::beginSheetModalForWindow(
        window(), title, QStringLiteral("tips_please_enter_the_password"), QString(), true,
        [self, url, convert, skip, confirmed](bool ok, const QString &text, MVTextInputViewController::Finish finish) {
            if (!self)
                return;
            if (ok) {
                // A wrong password keeps the sheet open and shows the error through finish(false,
                // ...).
                if (!ZTPDFSecurity::verifyEncryptedPDF(url.toLocalFile(), text)) {
                    if (finish)
                        finish(false, ZTLocalizedString(QStringLiteral("tips_password_incorrect")));
                    return;
                }
                *confirmed = true;
                convert(text);
                if (finish)
                    finish(true, QString());
                return;
            }
            // The close after a confirmed password is no skip.
            if (*confirmed)
                return;
            // Cancel, relabelled as skip, drops just this file.
            skip();
        });
    if (panel)
        panel->textInputViewController()->setCancelButtonTitleKey(QStringLiteral("action_skip_file"));
}

// --- Faxes

void MVSendFaxPageView::convertFax(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return;
    // The fax data is read before the delegate is told the conversion begins.
    const QByteArray data = fax->getFileData();
    if (m_delegate)
        m_delegate->sendFaxPageViewBeginConvertFax(this, fax);
    // The callbacks compare this snapshot with m_batch, so after cancelAllTask neither progress
    // nor pages are reported.
    const quint64 batch = m_batch;
    QPointer<MVSendFaxPageView> self(this);
    m_blockOperation = ZTFaxPageConverter::convertTIFF(
        data,
        [self, batch, fax](double progress) {
            if (self && self->m_batch == batch && self->m_delegate)
                self->m_delegate->sendFaxPageViewConvertingFax(self, fax, progress);
        },
        [self, batch, fax](const ZTFaxPageList &pages) {
            if (!self || self->m_batch != batch)
                return;
            // Reset before inserting, so isConverting already reads false for a fax when the
            // delegate learns it ended.
            self->m_blockOperation.reset();
            self->insertFaxPages(pages, self->m_faxPages.size());
            if (self->m_delegate)
                self->m_delegate->sendFaxPageViewDidEndConvertFax(self, fax);
        });
}

// --- Cover page

void MVSendFaxPageView::addCoverPage()
{
    if (hasFaxCover())
        return;
    // The first request creates a default cover; later ones open the same stored object.
    if (!m_lastFaxCover)
        m_lastFaxCover = ZTFaxPage::faxCover();
    openFaxCoverEditor(m_lastFaxCover, true);
}

void MVSendFaxPageView::editCoverPage(const ZTFaxPagePtr &page)
{
    // Only a cover page that is currently in the strip can be edited.
    if (!page || !page->isFaxCover() || !m_faxPages.contains(page))
        return;
    openFaxCoverEditor(page, false);
}

void MVSendFaxPageView::openFaxCoverEditor(const ZTFaxPagePtr &page, bool adding)
{
    QPointer<MVSendFaxPageView> self(this);
    ZTFaxCoverPanel::beginSheetModalForWindow(window(), page, [self, adding](bool ok, const ZTFaxPagePtr &edited) {
        if (!self || !ok || !edited)
            return;
        if (adding) {
            // Checked again because a cover may have been added while the panel was open.
            if (!self->hasFaxCover())
                self->insertFaxPages({edited}, 0);
            return;
        }
        // For an edit, the delegate redraws the cover before its tile's thumbnail is reloaded.
        if (self->m_delegate)
            self->m_delegate->sendFaxPageViewRedrawFaxCover(self, edited);
        self->reloadFaxCoverThumbnail();
    });
}

// --- Reordering

bool MVSendFaxPageView::canDragItemAtIndex(qsizetype from) const
{
    return ZTComposePages::canDrag(m_faxPages, from);
}

bool MVSendFaxPageView::acceptDrop(qsizetype from, qsizetype to)
{
    // A move that ZTComposePages refuses leaves the tiles untouched and reports false.
    if (!ZTComposePages::move(m_faxPages, from, to))
        return false;
    reloadData();
    return true;
}

bool MVSendFaxPageView::startDrag(MVSendFaxPageCell *cell)
{
    // An unknown tile gives -1, and canDrag decides for that index as well.
    const qsizetype from = m_cells.indexOf(cell);
    if (!canDragItemAtIndex(from))
        return false;
    // The drag is started with the tile and its index, which the grid area's reorder callback
    // later returns as the source.
    m_gridArea->startDrag(cell, from);
    return true;
}

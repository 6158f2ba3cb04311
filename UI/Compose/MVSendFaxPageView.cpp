#include "Compose/MVSendFaxPageView.h"

#include "Compose/ZTFaxPageGrid.h"

#include "Base/Sheet/MVTextInputPanel.h"
#include "Compose/Cover/ZTFaxCoverPanel.h"
#include "Compose/MVSendFaxPageAddCell.h"
#include "Compose/MVSendFaxPageCell.h"
#include "Compose/MVSendFaxPageViewDelegate.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Imaging/Conversion/ZTFaxPageConverter.h"
#include "Imaging/PDF/ZTPDFSecurity.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>

MVSendFaxPageView::MVSendFaxPageView(QWidget *parent) : MVBaseView(parent)
{
    setObjectName(QStringLiteral("MVSendFaxPageView"));
}

MVSendFaxPageView::~MVSendFaxPageView()
{
    if (m_blockOperation)
        m_blockOperation->cancel();
}

void MVSendFaxPageView::initSubviews()
{
    MVBaseView::initSubviews();
    m_scrollView = new QScrollArea(this);
    m_scrollView->setObjectName(QStringLiteral("pageScrollView"));
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setWidgetResizable(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_scrollView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_collectionView = new QWidget;
    m_collectionView->setObjectName(QStringLiteral("pageCollectionView"));
    m_collectionView->setAutoFillBackground(false);
    m_collectionView->setAcceptDrops(true);
    m_collectionView->installEventFilter(this);
    m_scrollView->setWidget(m_collectionView);
    // The scroll area fills its widget's background; the strip shows through instead.
    m_collectionView->setAutoFillBackground(false);
    m_scrollView->viewport()->installEventFilter(this);
    reloadData();
}

void MVSendFaxPageView::setDelegate(MVSendFaxPageViewDelegate *delegate)
{
    m_delegate = delegate;
    reloadData();
}

void MVSendFaxPageView::setFaxPages(const QList<ZTFaxPagePtr> &pages)
{
    m_faxPages = pages;
    reloadData();
}

bool MVSendFaxPageView::hasFaxCover() const
{
    return !m_faxPages.isEmpty() && m_faxPages.first() && m_faxPages.first()->isFaxCover();
}

QList<QRect> MVSendFaxPageView::itemFrames(qsizetype count, int width)
{
    return ZTFaxPageGrid{QSize(kItemWidth, kItemHeight), kSpacing, kInsetLeft, kInsetTop}.frames(count, width);
}

int MVSendFaxPageView::contentHeight(qsizetype count, int width)
{
    const QList<QRect> frames = itemFrames(count, width);
    return frames.isEmpty() ? 2 * kInsetTop : frames.last().bottom() + 1 + kInsetTop;
}

qsizetype MVSendFaxPageView::dropIndexAtPoint(const QPoint &point) const
{
    const QList<QRect> frames = itemFrames(m_faxPages.size() + 1, m_scrollView->viewport()->width());
    for (qsizetype i = 0; i < m_faxPages.size(); ++i) {
        // The gap before a tile counts as that tile.
        if (frames[i].adjusted(-kSpacing, -kSpacing / 2, 0, kSpacing / 2).contains(point))
            return i;
    }
    return m_faxPages.size();
}

void MVSendFaxPageView::reloadData()
{
    if (!m_collectionView)
        return;
    for (MVSendFaxPageCell *cell : std::as_const(m_cells)) {
        // A tile may be in the middle of its own event (a menu choice): let it finish.
        cell->hide();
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
    const QList<QRect> frames = itemFrames(m_cells.size() + 1, width);
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(frames[i]);
    m_addCell->setGeometry(frames.last());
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
    qsizetype at = std::clamp<qsizetype>(index, 0, m_faxPages.size());
    for (const ZTFaxPagePtr &page : pages)
        if (page)
            m_faxPages.insert(at++, page);
    reloadData();
}

void MVSendFaxPageView::removeFaxPage(const ZTFaxPagePtr &page)
{
    const qsizetype index = m_faxPages.indexOf(page);
    if (index < 0)
        return;
    m_faxPages.removeAt(index);
    reloadData();
}

void MVSendFaxPageView::reloadFaxCoverThumbnail()
{
    if (hasFaxCover())
        reloadThumbnailAtIndex(0);
}

void MVSendFaxPageView::reloadThumbnailAtIndex(qsizetype index)
{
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
    m_convertingFileUrls.clear();
}

// --- Documents

void MVSendFaxPageView::convertFiles(const QList<QUrl> &urls)
{
    m_convertingFileUrls = urls;
    if (m_delegate)
        m_delegate->sendFaxPageViewBeginConvertFiles(this, urls);
    convertNextFile(std::make_shared<QList<QUrl>>(urls), urls.size());
}

void MVSendFaxPageView::convertNextFile(const std::shared_ptr<QList<QUrl>> &queue, qsizetype total)
{
    if (queue->isEmpty()) {
        const QList<QUrl> done = m_convertingFileUrls;
        m_convertingFileUrls.clear();
        if (m_delegate)
            m_delegate->sendFaxPageViewDidEndConvertFiles(this, done);
        return;
    }
    const QUrl url = queue->takeFirst();
    const QString path = url.toLocalFile();
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
        && ZTPDFSecurity::PDFIsEncrypted(path)) {
        askPasswordForFile(url, queue, total);
        return;
    }
    convertOneFile(url, queue, total, QString());
}

void MVSendFaxPageView::convertOneFile(const QUrl &url, const std::shared_ptr<QList<QUrl>> &queue, qsizetype total,
                                       const QString &password)
{
    if (m_delegate)
        m_delegate->sendFaxPageViewConvertingFile(this, url, 0.0);
    const quint64 batch = m_batch;
    QPointer<MVSendFaxPageView> self(this);
    auto running = std::make_shared<bool>(true);
    // This file's place in the batch, so the batch's progress only grows.
    const qsizetype position = std::max<qsizetype>(0, total - queue->size() - 1);
    ZTImagingOperationPtr operation = ZTFaxPageConverter::convertFile(
        url.toLocalFile(), total, position, password,
        [self, batch, url](double progress) {
            if (self && self->m_batch == batch && self->m_delegate)
                self->m_delegate->sendFaxPageViewConvertingFile(self, url, progress);
        },
        [self, batch, queue, total, running](const std::optional<ZTFaxPageList> &pages) {
            *running = false;
            if (!self || self->m_batch != batch)
                return;
            self->m_blockOperation.reset();
            if (pages && !pages->isEmpty())
                self->insertFaxPages(*pages, self->m_faxPages.size());
            self->convertNextFile(queue, total);
        });
    // A converter that answered at once leaves the next file's operation in place.
    if (*running && m_batch == batch)
        m_blockOperation = operation;
}

void MVSendFaxPageView::askPasswordForFile(const QUrl &url, const std::shared_ptr<QList<QUrl>> &queue,
                                           qsizetype total)
{
    const QString name = QFileInfo(url.toLocalFile()).fileName();
    const QString title = m_convertingFileUrls.size() >= 2
                              ? ZTLocalizedString(QStringLiteral("tips_file_is_pwd_protected")).arg(name)
                              : QStringLiteral("tips_this_doc_is_pwd_protected");
    const quint64 batch = m_batch;
    QPointer<MVSendFaxPageView> self(this);
    auto confirmed = std::make_shared<bool>(false);
    MVTextInputPanel *panel = MVTextInputPanel::beginSheetModalForWindow(
        window(), title, QStringLiteral("tips_please_enter_the_password"), QString(), true,
        [self, batch, url, queue, total, confirmed](bool ok, const QString &text,
                                                    MVTextInputViewController::Finish finish) {
            if (!self || self->m_batch != batch)
                return;
            if (ok) {
                if (!ZTPDFSecurity::verifyEncryptedPDF(url.toLocalFile(), text)) {
                    if (finish)
                        finish(false, ZTLocalizedString(QStringLiteral("tips_password_incorrect")));
                    return;
                }
                *confirmed = true;
                self->convertOneFile(url, queue, total, text);
                if (finish)
                    finish(true, QString());
                return;
            }
            // The close after a confirmed password is no skip.
            if (*confirmed)
                return;
            self->convertNextFile(queue, total);
        });
    if (panel)
        panel->textInputViewController()->setCancelButtonTitleKey(QStringLiteral("action_skip_file"));
}

// --- Faxes

void MVSendFaxPageView::convertFax(const ZTFaxModelPtr &fax)
{
    if (!fax)
        return;
    const QByteArray data = fax->getFileData();
    if (m_delegate)
        m_delegate->sendFaxPageViewBeginConvertFax(this, fax);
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
    if (!m_lastFaxCover)
        m_lastFaxCover = ZTFaxPage::faxCover();
    openFaxCoverEditor(m_lastFaxCover, true);
}

void MVSendFaxPageView::editCoverPage(const ZTFaxPagePtr &page)
{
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
            if (!self->hasFaxCover())
                self->insertFaxPages({edited}, 0);
            return;
        }
        if (self->m_delegate)
            self->m_delegate->sendFaxPageViewRedrawFaxCover(self, edited);
        self->reloadFaxCoverThumbnail();
    });
}

// --- Reordering

bool MVSendFaxPageView::canDragItemAtIndex(qsizetype from) const
{
    if (from < 0 || from >= m_faxPages.size())
        return false; // the add tile
    return !(hasFaxCover() && from == 0);
}

bool MVSendFaxPageView::acceptDrop(qsizetype from, qsizetype to)
{
    const qsizetype count = m_faxPages.size();
    if (!canDragItemAtIndex(from) || to < 0 || to > count || from == to)
        return false;
    if (hasFaxCover() && to == 0)
        return false;
    const ZTFaxPagePtr page = m_faxPages.takeAt(from);
    // The end, or the place of the tile dropped on.
    m_faxPages.insert(to >= count ? m_faxPages.size() : to, page);
    reloadData();
    return true;
}

bool MVSendFaxPageView::startDrag(MVSendFaxPageCell *cell)
{
    const qsizetype from = m_cells.indexOf(cell);
    if (!canDragItemAtIndex(from))
        return false;
    auto *drag = new QDrag(cell);
    auto *mime = new QMimeData;
    mime->setData(kMVSendFaxPageViewPasteboardType, QByteArray::number(from));
    drag->setMimeData(mime);
    drag->setPixmap(cell->grab());
    drag->setHotSpot(QPoint(cell->width() / 2, cell->height() / 2));
    drag->exec(Qt::MoveAction);
    return true;
}

bool MVSendFaxPageView::isOwnPageDrag(const QDropEvent &event) const
{
    const auto *source = qobject_cast<const QWidget *>(event.source());
    return event.mimeData() && event.mimeData()->hasFormat(kMVSendFaxPageViewPasteboardType) && source
           && (source == this || isAncestorOf(source));
}

bool MVSendFaxPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollView->viewport() && event->type() == QEvent::Resize)
        layoutItems();
    if (watched == m_collectionView) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            // Only the strip's own page drags: another compose window's index means another list.
            if (isOwnPageDrag(*drag)) {
                drag->setDropAction(Qt::MoveAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            bool ok = isOwnPageDrag(*drop);
            const qsizetype from = ok ? drop->mimeData()->data(kMVSendFaxPageViewPasteboardType).toLongLong(&ok) : -1;
            const qsizetype to = dropIndexAtPoint(drop->position().toPoint());
            if (ok) {
                // The tile being dragged goes once the drag ends: reorder after it.
                QMetaObject::invokeMethod(this, [this, from, to] { acceptDrop(from, to); }, Qt::QueuedConnection);
                drop->setDropAction(Qt::MoveAction);
                drop->accept();
            } else {
                drop->ignore();
            }
            return true;
        }
        default:
            break;
        }
    }
    return MVBaseView::eventFilter(watched, event);
}

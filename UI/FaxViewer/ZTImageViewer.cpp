/*
 * Shows a document's pages as a vertical column of cells in a QGraphicsScene, zoomed by scaling
 * the view and scrolled by its bars. A static list gets one cell per laid-out frame up front. A
 * dynamic list waits for a width, lays out frames from page sizes, then keeps only the cells near
 * the current page in use, filling them from a one-thread pool through a cancel flag each cell
 * shares with its task. Scroll-bar changes, zoom ends and layout all go through
 * documentViewFrameDidChange, which updates the current index and then the set of loaded pages.
 * Wheel, pinch and context-menu events reach the viewer through a filter on the view's viewport.
 */
#include "FaxViewer/ZTImageViewer.h"

#include "Animation/KKAnimations.h"
#include "Base/ZTSavePanel.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "FaxViewer/ZTImageViewerCell.h"
#include "Imaging/ZTTIFFImage.h"
#include "List/KKPageViewLook.h"

#include <cmath>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QUrl>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>
#include <QVariantAnimation>
#include <atomic>
#include <memory>

using namespace ZTImageViewerLayout;

ZTImageViewer::ZTImageViewer(QWidget *parent) : KKTemplateView(parent) {}

ZTImageViewer::~ZTImageViewer()
{
    // The view goes later, with the base's children, and its scroll bar moves
    // as the scene empties: that must not reach this half-destroyed viewer.
    if (m_view)
        m_view->verticalScrollBar()->disconnect(this);
    // Raising each cell's flag first means a decode that is still running hands back to a raised
    // flag, and its queued result returns before touching the cell deleted next.
    cancelLoads();
    removeAllCells();
}

void ZTImageViewer::initSubviews()
{
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundBrush(Qt::NoBrush);
    // The page's ground shows through. Through the palette, not a style
    // sheet: a sheet reaches the scroll bars too and gives them a bar whose
    // handle vanishes on its track.
    KKPageViewLook::apply(m_view);
    // No anchor: magnifyAbout keeps the point under the pointer itself by moving the scroll bars
    // after each scale.
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->viewport()->installEventFilter(this);
    m_view->setGeometry(rect());
    // Every vertical scroll re-picks the current page and moves the window of loaded pages with
    // it.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        documentViewFrameDidChange();
    });

    m_indexLabel = new QLabel(this);
    m_indexLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_indexLabel->font();
    font.setPixelSize(16);
    m_indexLabel->setFont(font);
    m_indexLabel->setStyleSheet(QStringLiteral("color: white; background: rgba(0,0,0,128); border-radius: 3px;"));
    // Only the position stays fixed; setUpIndexLabel resizes the width to fit the text.
    m_indexLabel->setGeometry(15, 15, 50, 25);
    m_indexLabel->hide();

    m_asyncQueue = new QThreadPool(this);
    // One thread, so pages decode one after another in the order they were started; clear() in
    // cancelLoads drops those not yet begun.
    m_asyncQueue->setMaxThreadCount(1);
}

void ZTImageViewer::updateLocalizableStrings()
{
    // The label holds only numbers, so refreshing its text is all a language change needs.
    setUpIndexLabel();
}

void ZTImageViewer::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    // A dynamic list given before the viewer had a width is laid out on its first resize.
    updateImageViewFrames();
}

void ZTImageViewer::setAllowsMouseDragDocView(bool allows)
{
    m_view->setDragMode(allows ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
}

// --- Page lists

void ZTImageViewer::cancelLoads()
{
    // Cells stay in use with their frames; only their pending results are dropped.
    for (ZTImageViewerCell *cell : std::as_const(m_cells))
        cell->cancelOperation();
    // Tasks already running are not stopped by clear(); their flags make them return early or
    // discard the result.
    if (m_asyncQueue)
        m_asyncQueue->clear();
}

void ZTImageViewer::removeAllCells()
{
    for (ZTImageViewerCell *cell : std::as_const(m_cells)) {
        cell->cancelOperation();
        if (cell->scene())
            m_scene->removeItem(cell);
        delete cell;
    }
    m_cells.clear();
    // Empty frames are what lets updateImageViewFrames lay out a dynamic list again.
    m_frames.clear();
    m_frameIndexes.clear();
}

void ZTImageViewer::recycle(ZTImageViewerCell *cell)
{
    cell->cancelOperation();
    // The cell stays in m_cells for dynamicLoadImagesIfNeeded to reuse; it leaves the scene until
    // then.
    cell->setReusable(true);
    if (cell->scene())
        m_scene->removeItem(cell);
}

void ZTImageViewer::setImages(const QList<QImage> &images)
{
    cancelLoads();
    m_images = images;
    m_userInfo = QVariant();
    m_source = nullptr;
    // A static list is never laid out by updateImageViewFrames, which needs m_dynamicRequested.
    m_dynamicRequested = false;
    m_dynamicLoading = false;
    setImageCount(images.size());
    removeAllCells();

    m_view->setGeometry(rect()); // the scroll view fills the viewer
    const double W = width();
    QList<QSizeF> sizes;
    for (const QImage &image : images)
        sizes.append(image.size());
    // Fills m_frames and, for each frame, the image it shows in m_frameIndexes; the return value
    // is the column's height.
    const double y = staticFrames(sizes, W, m_frames, &m_frameIndexes);
    // Pages the layout left out: 5 images giving 3 frames count 2 skipped.
    m_skippedPageCount = int(images.size()) - int(m_frames.size());
    for (int i = 0; i < m_frames.size(); ++i) {
        auto *cell = new ZTImageViewerCell;
        cell->setIndex(i);
        cell->setImage(images.at(m_frameIndexes.at(i)));
        cell->setFrame(m_frames.at(i).rect());
        m_scene->addItem(cell);
        m_cells.append(cell);
    }
    m_documentSize = QSizeF(W, y);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), m_documentSize));
    setMagnification(1.0);
}

void ZTImageViewer::setDynamicLoad(const QVariant &userInfo, const QList<QSizeF> &pageSizes, PageProvider block)
{
    // The same userInfo goes to the provider for every page.
    startDynamicLoad(userInfo, nullptr, pageSizes, std::move(block));
}

void ZTImageViewer::setDynamicLoad(const QList<QSizeF> &pageSizes, PageSource source, PageProvider block)
{
    startDynamicLoad(QVariant(), std::move(source), pageSizes, std::move(block));
}

void ZTImageViewer::startDynamicLoad(const QVariant &userInfo, PageSource source, const QList<QSizeF> &pageSizes,
                                     PageProvider block)
{
    cancelLoads();
    m_pageSizes = pageSizes;
    // The count shows in the label before any layout, even when the viewer has no width yet.
    setImageCount(pageSizes.size());
    m_userInfo = userInfo;
    m_source = std::move(source);
    m_block = std::move(block);
    m_dynamicRequested = true;
    // Drops any scroll request kept from an earlier list.
    m_indexForScrollToImage = 0;
    removeAllCells();
    // Lays out at once when the viewer already has a width; otherwise the first resize does.
    updateImageViewFrames();
}

void ZTImageViewer::setTIFFData(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    const QList<QSizeF> sizes = ZTTIFFImage::pageSizesWithTIFFData(data);
    setDynamicLoad(data, sizes, [](int index, const QVariant &info) {
        // Each decode gets the whole TIFF data as its userInfo, so TIFFData() returns it, and
        // reads only its own page.
        return ZTTIFFImage::imageFromTIFFData(info.toByteArray(), index).image();
    });
}

void ZTImageViewer::updateImageViewFrames()
{
    // Only a dynamic list waiting for a width is laid out here, once.
    if (!m_dynamicRequested || !m_view || width() <= 0 || !m_frames.isEmpty() || !m_block)
        return;
    m_view->setGeometry(rect()); // the scroll view fills the viewer
    cancelLoads();
    // A dynamic list keeps no images of its own: images() is then empty.
    m_images.clear();
    m_dynamicLoading = true;
    setUpIndexLabel();
    const double W = m_view->width();
    const double y = dynamicFrames(m_pageSizes, W, m_frames, &m_frameIndexes);
    // Pages past the cap count as skipped, plus the capped pages that got no frame: with 10 sizes,
    // a cap of 8 and 7 frames, that is (8 − 7) + (10 − 8) = 3.
    m_skippedPageCount = int(qMin<qsizetype>(m_pageSizes.size(), kMaxPageCount)) - int(m_frames.size()) +
                         int(qMax<qsizetype>(0, m_pageSizes.size() - kMaxPageCount));
    m_documentSize = QSizeF(W, y);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), m_documentSize));
    setMagnification(1.0);
    // Runs the first current-page pick and page loading at the new layout, and reports
    // magnification 1.
    endMagnification();
    // A scroll asked for before the layout runs now; index 0 needs none, as the column starts at
    // its top.
    if (m_indexForScrollToImage > 0)
        scrollToImageIndex(m_indexForScrollToImage, m_scrollToImageUsingAnimate);
}

void ZTImageViewer::resetDocumentViewFrame()
{
    // recenter moves the frames and gives the new document size.
    m_documentSize = recenter(m_frames);
    for (int i = 0; i < m_frames.size(); ++i) {
        for (ZTImageViewerCell *cell : std::as_const(m_cells)) {
            if (cell->index() == i && !cell->isReusable()) {
                // Only cells in use are moved; a recycled cell takes its frame when it is reused.
                cell->setFrame(m_frames.at(i).rect());
                cell->setOrientation(m_frames.at(i).orientation);
            }
        }
    }
    m_scene->setSceneRect(QRectF(QPointF(0, 0), m_documentSize));
}

void ZTImageViewer::reloadImageAtIndex(int index)
{
    for (ZTImageViewerCell *cell : std::as_const(m_cells)) {
        // The cell goes back to the pool and, on a dynamic list inside the load window, is loaded
        // again just below; a static list loads nothing again.
        if (cell->index() == index && !cell->isReusable())
            recycle(cell);
    }
    dynamicLoadImagesIfNeeded();
}

void ZTImageViewer::removePageAtIndex(int index)
{
    if (index < 0 || index >= m_frames.size())
        return;
    m_frames.removeAt(index);
    m_frameIndexes.removeAt(index);
    resetDocumentViewFrame();
    for (ZTImageViewerCell *cell : std::as_const(m_cells)) {
        // Every cell from the removed page on now stands for a different page, so all of them are
        // recycled and reloaded.
        if (cell->index() >= index) {
            recycle(cell);
            cell->setIndex(0);
        }
    }
    dynamicLoadImagesIfNeeded();
}

void ZTImageViewer::dynamicLoadImagesIfNeeded()
{
    if (!m_dynamicLoading || !m_block)
        return;
    const int c = m_currentIndex, n = m_frames.size();
    for (ZTImageViewerCell *cell : std::as_const(m_cells)) {
        // Cells outside the keep window around the current page c are given back before new loads
        // are picked.
        if (!cell->isReusable() && (cell->index() < keepFirst(c) || cell->index() > keepLast(c, n)))
            recycle(cell);
    }
    // Frames from loadFirst(c) up to, not including, loadEnd(c, n) are loaded.
    for (int k = loadFirst(c); k < loadEnd(c, n); ++k) {
        bool inUse = false;
        for (ZTImageViewerCell *cell : std::as_const(m_cells))
            inUse = inUse || (cell->index() == k && !cell->isReusable());
        if (inUse)
            continue;
        ZTImageViewerCell *cell = nullptr;
        // The first recycled cell is reused; a new one is made only when none is free.
        for (ZTImageViewerCell *candidate : std::as_const(m_cells)) {
            if (candidate->isReusable()) {
                cell = candidate;
                break;
            }
        }
        if (!cell) {
            cell = new ZTImageViewerCell;
            m_cells.append(cell);
        }
        cell->setReusable(false);
        cell->setIndex(k);
        // The page shows blank white until its decode arrives.
        cell->setImage(QImage());
        cell->setFrame(m_frames.at(k).rect());
        cell->setOrientation(m_frames.at(k).orientation);
        m_scene->addItem(cell);

        // One flag per load, shared by the cell and its task: cancelOperation raises it, and the
        // task and its result check it.
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        cell->setOperation(cancelled);
        QPointer<ZTImageViewer> guard(this);
        const PageProvider block = m_block;
        // The provider gets the source page shown by frame k, or k itself when the mapping has no
        // entry.
        const int page = m_frameIndexes.value(k, k);
        const QVariant userInfo = m_source ? m_source(page) : m_userInfo;
        // The page is shrunk for the screen beside its decoding, at the
        // scale it will be painted at now.
        const QSizeF frameSize = m_frames.at(k).rect().size();
        const unsigned orientation = m_frames.at(k).orientation;
        // The screen copy is made at the current zoom and screen density; paint makes a new one
        // when either changes.
        const double scale = m_magnification * m_view->viewport()->devicePixelRatio();
        m_asyncQueue->start([guard, block, userInfo, cancelled, cell, k, page, frameSize, orientation, scale] {
            // A load cancelled while waiting in the queue never decodes.
            if (cancelled->load())
                return;
            const QImage image = block(page, userInfo);
            const QImage shown = ZTImageViewerCell::shownImage(
                image, orientation, ZTImageViewerCell::shownPixels(image.size(), frameSize, orientation, scale));
            // Back on the main thread, where the viewer's guard can be read.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [guard, cancelled, cell, k, image, shown] {
                    // The cell lives as long as its flag is not raised.
                    if (!guard || cancelled->load() || cell->index() != k)
                        return;
                    cell->setImage(image, shown);
                    // The load is done, so a later cancel no longer concerns this cell.
                    cell->setOperation(nullptr);
                },
                Qt::QueuedConnection);
        });
    }
}

// --- Current page, scrolling

QRectF ZTImageViewer::visibleDocumentRect() const
{
    // In document units: at magnification 2 the rectangle is half the viewport's size.
    return m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
}

int ZTImageViewer::getCurrentImageIndex() const
{
    const QRectF visible = visibleDocumentRect();
    return ZTImageViewerLayout::currentIndex(m_frames, visible.top(), visible.height());
}

void ZTImageViewer::documentViewFrameDidChange()
{
    if (m_scrollingToPage)
        return;
    const int index = getCurrentImageIndex();
    // A negative index (no page found) leaves the current page as it is.
    if (index >= 0 && index != m_currentIndex)
        setCurrentIndex(index);
    // Loading follows every check of the current page, even when it did not change.
    dynamicLoadImagesIfNeeded();
}

void ZTImageViewer::setCurrentIndex(int index)
{
    const bool changed = index != m_currentIndex;
    m_currentIndex = index;
    setUpIndexLabel();
    // The label is refreshed every time, but the signal only on a real change.
    if (changed)
        emit currentIndexChanged(index);
}

void ZTImageViewer::setImageCount(int count)
{
    m_imageCount = count;
    setUpIndexLabel();
}

void ZTImageViewer::setUpIndexLabel()
{
    if (!m_indexLabel)
        return;
    m_indexLabel->setText(QStringLiteral("%1 / %2").arg(m_currentIndex + 1).arg(m_imageCount));
    // Room for the text plus 20 px of padding; the height stays 25.
    const int width = m_indexLabel->fontMetrics().horizontalAdvance(m_indexLabel->text()) + 20;
    m_indexLabel->setGeometry(m_indexLabel->x(), m_indexLabel->y(), width, 25);
    // A single page, or none, shows no counter.
    m_indexLabel->setVisible(m_imageCount >= 2);
    m_indexLabel->raise();
}

void ZTImageViewer::scrollTo(double y)
{
    // y is in document units and the bar in viewport pixels: y 500 at magnification 1.5 sets 750.
    m_view->verticalScrollBar()->setValue(qRound(y * m_magnification));
}

void ZTImageViewer::scrollToImageIndex(int index, bool animate)
{
    if (m_frames.isEmpty()) {
        // With no frames yet, the request waits for updateImageViewFrames.
        m_indexForScrollToImage = index;
        m_scrollToImageUsingAnimate = animate;
        return;
    }
    index = qBound(0, index, int(m_frames.size()) - 1);
    setCurrentIndex(index);
    // 10 units above the page's top, so the gap and shadow above it show too.
    const double y = m_frames.at(index).y - 10;
    if (animate && KKAnimations::enabled()) {
        auto *animation = new QVariantAnimation(this);
        // Starts from the bar's position turned back into document units, the units scrollTo
        // expects.
        animation->setStartValue(double(m_view->verticalScrollBar()->value()) / m_magnification);
        animation->setEndValue(y);
        animation->setDuration(KKAnimations::duration(300));
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { scrollTo(v.toDouble()); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        // The page asked for stays current even where the column cannot scroll that far.
        m_scrollingToPage = true;
        scrollTo(y);
        m_scrollingToPage = false;
    }
    // Loads around the new current page at once, even while an animated scroll is still on its
    // way.
    dynamicLoadImagesIfNeeded();
}

// --- Zoom and rotation

void ZTImageViewer::setMagnification(double value)
{
    m_magnification = clampMagnification(value);
    m_view->setTransform(QTransform::fromScale(m_magnification, m_magnification));
    // Pages are laid out to the view's width: only a zoomed-in page can need
    // scrolling across.
    m_view->setHorizontalScrollBarPolicy(m_magnification > 1.0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ZTImageViewer::endMagnification()
{
    // Re-picks the current page and loads at the new scale before telling listeners.
    documentViewFrameDidChange();
    emit didEndLiveZoom(m_magnification);
}

void ZTImageViewer::magnifyAbout(double value, QPointF viewportPoint, bool ends)
{
    // A button's zoom still running gives way (a stopped one deletes itself).
    if (m_zoomAnimation) {
        m_zoomAnimation->stop();
        m_zoomAnimation = nullptr;
    }
    // The document point under the pointer stays under it.
    const QPointF anchor = m_view->mapToScene(viewportPoint.toPoint());
    setMagnification(value);
    const QPointF moved = m_view->mapFromScene(anchor);
    // With the bars at zero, at magnification 2 viewport point (100,100) sits over document point
    // (50,50); at 3 that point maps to (150,150), so both bars move by 50.
    const QPointF shift = moved - viewportPoint;
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() + int(std::lround(shift.x())));
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() + int(std::lround(shift.y())));
    if (ends)
        endMagnification();
}

void ZTImageViewer::zoom(double value)
{
    setMagnification(value);
    // Unlike the other zoom paths, no didEndLiveZoom is emitted here.
    documentViewFrameDidChange();
}

static void animateZoom(ZTImageViewer *viewer, QVariantAnimation *&animation, double from, double to,
                        const std::function<void(double)> &step, const std::function<void()> &done)
{
    // Without animations the target is reached in one step and done runs at once.
    if (!KKAnimations::enabled()) {
        step(to);
        done();
        return;
    }
    // A running zoom stops and deletes itself before the new one takes the same pointer.
    if (animation)
        animation->stop();
    animation = new QVariantAnimation(viewer);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(KKAnimations::duration(300));
    QObject::connect(animation, &QVariantAnimation::valueChanged, viewer, [step](const QVariant &v) { step(v.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, viewer, done);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZTImageViewer::zoomIn()
{
    // At the upper limit nothing runs, not even the end of the magnification.
    if (m_magnification >= kMaxMagnification)
        return;
    animateZoom(this, m_zoomAnimation, m_magnification, zoomInTarget(m_magnification),
                [this](double v) { setMagnification(v); }, [this] { m_zoomAnimation = nullptr, endMagnification(); });
}

void ZTImageViewer::zoomOut()
{
    if (m_magnification <= kMinMagnification)
        return;
    animateZoom(this, m_zoomAnimation, m_magnification, zoomOutTarget(m_magnification),
                [this](double v) { setMagnification(v); }, [this] { m_zoomAnimation = nullptr, endMagnification(); });
}

void ZTImageViewer::rotateImageAtIndex(int index, int rotation)
{
    if (index < 0 || index >= m_frames.size())
        return;
    ZTImageViewerFrame &frame = m_frames[index];
    // rotation counts quarter turns, negative to the left; the frame's sides swap so the column is
    // re-laid around the turned page.
    frame.orientation = rotated(frame.orientation, rotation);
    std::swap(frame.width, frame.height);
    resetDocumentViewFrame();
}

// --- Cells and the context menu

int ZTImageViewer::inUseCellCount() const
{
    int count = 0;
    for (ZTImageViewerCell *cell : m_cells)
        count += cell->isReusable() ? 0 : 1;
    return count;
}

ZTImageViewerCell *ZTImageViewer::cellForIndex(int index) const
{
    for (ZTImageViewerCell *cell : m_cells) {
        // Matches the first cell with that index, whether it is recycled or in use.
        if (cell->index() == index)
            return cell;
    }
    return nullptr;
}

QMenu *ZTImageViewer::menuForCell(ZTImageViewerCell *cell)
{
    // A provider replaces the default menu entirely; no accessory items are added then.
    if (m_menuProvider)
        return m_menuProvider(cell->index(), cell->image());
    auto *menu = new QMenu(this);
    QAction *save = menu->addAction(ZTLocalizedString("action_save_as"));
    const int index = cell->index();
    connect(save, &QAction::triggered, this, [this, index] {
        // The cell is looked up again when the action runs, as the one clicked may have been
        // reused for another page since.
        ZTImageViewerCell *target = cellForIndex(index);
        if (!target)
            return;
        const QString name = QStringLiteral("MEROVA_%1").arg(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
        // The panel answers later, possibly after the viewer is gone, hence the guard.
        QPointer<ZTImageViewer> self(this);
        ZTSavePanel::savePanelAtWindow(window(), QStringLiteral("png/jpg"), name, [self, index](bool ok, const QUrl &url) {
            if (!self || !ok)
                return;
            if (ZTImageViewerCell *chosen = self->cellForIndex(index))
                self->saveCellAs(chosen, url.toLocalFile());
        });
    });
    if (m_accessoryItems) {
        for (QAction *item : m_accessoryItems(cell->index(), cell->image())) {
            // Items made for this menu go with it.
            if (item && !item->parent())
                item->setParent(menu);
            menu->addAction(item);
        }
    }
    return menu;
}

void ZTImageViewer::saveCellAs(ZTImageViewerCell *cell, const QString &path)
{
    // The viewer is the context, so no pageSaved is emitted once it is gone.
    cell->saveAsPath(path, this, [this, path](bool ok) { emit pageSaved(ok, path); });
}

bool ZTImageViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        // Ctrl with the wheel (a pinch arrives so on some desktops) magnifies
        // about the point under the pointer, within the zoom limits.
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One wheel notch is 120: a notch up multiplies by 1.1, two by 1.21, a notch down
            // divides by 1.1.
            const double steps = wheel->angleDelta().y() / 120.0;
            if (steps != 0)
                magnifyAbout(m_magnification * std::pow(1.1, steps), wheel->position(), true);
            wheel->accept();
            return true;
        }
    }
    if (watched == m_view->viewport() && event->type() == QEvent::NativeGesture) {
        // A trackpad pinch: live steps, then the end of the magnification.
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative change: 0.05 magnifies by 1.05.
            magnifyAbout(m_magnification * (1.0 + gesture->value()), gesture->position(), false);
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            endMagnification();
            return true;
        }
    }
    if (watched == m_view->viewport() && event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        const QPointF scenePoint = m_view->mapToScene(menuEvent->pos());
        for (ZTImageViewerCell *cell : std::as_const(m_cells)) {
            // The first in-use cell under the point takes the click; a click outside every page
            // goes to the base filter.
            if (!cell->isReusable() && cell->frame().contains(scenePoint)) {
                QMenu *menu = menuForCell(cell);
                if (menu) {
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(menuEvent->globalPos());
                }
                // The event is used up even when no menu is made.
                return true;
            }
        }
    }
    return KKTemplateView::eventFilter(watched, event);
}

#pragma once

#include "Base/KKTemplateView.h"
#include "FaxViewer/ZTImageViewerFrame.h"

#include <QImage>
#include <QList>
#include <QVariant>
#include <functional>

class QAction;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QMenu;
class QThreadPool;
class QVariantAnimation;
class ZTImageViewerCell;

// The pages of one document as a vertical column in a zoomable scroll view.
// A static list is given all page images at once; a dynamic list is given
// the page sizes and a page provider that decodes pages on a background
// queue, one at a time, only around the current page, in recycled views.
class ZTImageViewer : public KKTemplateView
{
    Q_OBJECT
public:
    // Called on the loading thread: the page image, or a null image.
    using PageProvider = std::function<QImage(int index, const QVariant &userInfo)>;
    // Called on the main thread as a page starts loading: what the provider
    // then gets as its userInfo (data of a page that may change meanwhile).
    using PageSource = std::function<QVariant(int index)>;
    using MenuProvider = std::function<QMenu *(int index, const QImage &image)>;
    using AccessoryMenuItems = std::function<QList<QAction *>(int index, const QImage &image)>;

    explicit ZTImageViewer(QWidget *parent = nullptr);
    ~ZTImageViewer() override;

    // --- Page lists
    void setImages(const QList<QImage> &images);
    QList<QImage> images() const { return m_images; }
    void setDynamicLoad(const QVariant &userInfo, const QList<QSizeF> &pageSizes, PageProvider block);
    // The same, with each page's data taken from `source` when it loads.
    void setDynamicLoad(const QList<QSizeF> &pageSizes, PageSource source, PageProvider block);
    // Reads the page sizes of fax TIFF data without decoding; nothing for empty data.
    void setTIFFData(const QByteArray &data);
    QByteArray TIFFData() const { return m_userInfo.toByteArray(); }
    void reloadImageAtIndex(int index);
    void removePageAtIndex(int index);
    bool isDynamicLoading() const { return m_dynamicLoading; }
    bool imageViewsDidLayout() const { return !m_frames.isEmpty(); }
    // Pages left out because they were empty or beyond the size caps.
    int skippedPageCount() const { return m_skippedPageCount; }

    // --- Navigation and view
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    int imageCount() const { return m_imageCount; }
    void setImageCount(int count);
    void showImageAtIndex(int index) { scrollToImageIndex(index, false); }
    void scrollToImageIndex(int index, bool animate);
    int getCurrentImageIndex() const;
    double magnification() const { return m_magnification; }
    void zoom(double value);
    void zoomIn();
    void zoomOut();
    void rotateImageLeft() { rotateImageAtIndex(m_currentIndex, -1); }
    void rotateImageRight() { rotateImageAtIndex(m_currentIndex, 1); }
    void rotateImageAtIndex(int index, int rotation);
    void setAllowsMouseDragDocView(bool allows);

    // --- Inspection
    const QList<ZTImageViewerFrame> &imageViewFrames() const { return m_frames; }
    const QList<ZTImageViewerCell *> &imageViewList() const { return m_cells; }
    int inUseCellCount() const;
    ZTImageViewerCell *cellForIndex(int index) const;
    QGraphicsView *scrollView() const { return m_view; }
    QLabel *indexLabel() const { return m_indexLabel; }
    QSizeF documentSize() const { return m_documentSize; }
    // The visible document rectangle.
    QRectF visibleDocumentRect() const;

    // --- Page context menu
    void setMenuProvider(MenuProvider provider) { m_menuProvider = std::move(provider); }
    void setAccessoryMenuItems(AccessoryMenuItems items) { m_accessoryItems = std::move(items); }
    // The menu of a page view (the caller owns it).
    QMenu *menuForCell(ZTImageViewerCell *cell);
    // Saves a page (PNG or JPEG by extension); a failure is reported on the viewer.
    void saveCellAs(ZTImageViewerCell *cell, const QString &path);

signals:
    void didEndLiveZoom(double magnification);
    void currentIndexChanged(int index);
    void pageSaved(bool ok, const QString &path);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startDynamicLoad(const QVariant &userInfo, PageSource source, const QList<QSizeF> &pageSizes,
                          PageProvider block);
    void removeAllCells();
    void recycle(ZTImageViewerCell *cell);
    void updateImageViewFrames();
    void resetDocumentViewFrame();
    void dynamicLoadImagesIfNeeded();
    void documentViewFrameDidChange();
    void endMagnification();
    void setMagnification(double value);
    // Magnifies keeping the document point at `viewportPoint` where it is;
    // `ends` runs the end of the magnification at once (a wheel step).
    void magnifyAbout(double value, QPointF viewportPoint, bool ends);
    void setUpIndexLabel();
    void scrollTo(double y);
    void cancelLoads();

    QGraphicsView *m_view = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QLabel *m_indexLabel = nullptr;
    QThreadPool *m_asyncQueue = nullptr;
    QVariantAnimation *m_zoomAnimation = nullptr;

    QList<QImage> m_images;
    QVariant m_userInfo;
    PageProvider m_block;
    PageSource m_source;
    QList<QSizeF> m_pageSizes;
    QList<ZTImageViewerFrame> m_frames;
    QList<int> m_frameIndexes;
    QList<ZTImageViewerCell *> m_cells;
    QSizeF m_documentSize;
    MenuProvider m_menuProvider;
    AccessoryMenuItems m_accessoryItems;
    int m_currentIndex = 0;
    int m_imageCount = 0;
    int m_indexForScrollToImage = 0;
    bool m_scrollToImageUsingAnimate = false;
    bool m_dynamicLoading = false;
    bool m_dynamicRequested = false;
    bool m_scrollingToPage = false;
    int m_skippedPageCount = 0;
    double m_magnification = 1.0;
};

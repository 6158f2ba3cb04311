#pragma once

#include "Base/MVBaseView.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <functional>
#include <memory>

class MVSendFaxPageAddCell;
class MVSendFaxPageCell;
class MVSendFaxPageViewDelegate;
class QScrollArea;
class ZTComposeFileConversion;
class ZTFaxPageGridArea;
class ZTFaxModel;
class ZTFaxPage;
class ZTImagingOperation;
using ZTFaxModelPtr = std::shared_ptr<ZTFaxModel>;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

inline const QString kMVSendFaxPageViewPasteboardType = QStringLiteral("application/x-merova-send-fax-page");

// The pages of the fax being composed as a scrolling grid of thumbnails
// with an add tile at the end. It owns the page list (the cover page, when
// there is one, first), turns documents and faxes into pages one file after
// the other (asking for the password of an encrypted PDF), adds and edits
// the cover page, removes pages and reorders them by dragging.
class MVSendFaxPageView : public MVBaseView
{
    Q_OBJECT
public:
    static constexpr int kItemWidth = 80;
    static constexpr int kItemHeight = 100;
    static constexpr int kSpacing = 10;
    static constexpr int kInsetTop = 15;
    static constexpr int kInsetLeft = 20;

    explicit MVSendFaxPageView(QWidget *parent = nullptr);
    ~MVSendFaxPageView() override;

    MVSendFaxPageViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MVSendFaxPageViewDelegate *delegate);

    QList<ZTFaxPagePtr> &faxPages() { return m_faxPages; }
    void setFaxPages(const QList<ZTFaxPagePtr> &pages);
    bool hasFaxCover() const;
    ZTFaxPagePtr lastFaxCover() const { return m_lastFaxCover; }
    void setLastFaxCover(const ZTFaxPagePtr &cover) { m_lastFaxCover = cover; }
    bool isConverting() const;
    QList<QUrl> convertingFileUrls() const { return m_convertingFileUrls; }

    void convertFiles(const QList<QUrl> &urls);
    void convertFax(const ZTFaxModelPtr &fax);
    void insertFaxPages(const QList<ZTFaxPagePtr> &pages, qsizetype index);
    void removeFaxPage(const ZTFaxPagePtr &page);
    void addCoverPage();
    void editCoverPage(const ZTFaxPagePtr &page);
    void reloadFaxCoverThumbnail();
    void reloadThumbnailAtIndex(qsizetype index);
    void reloadThumbnails();
    void cancelAllTask();

    // Reordering: whether item `from` may be dragged, and the drop of it at
    // item `to` (the page count means the end). A drop inside the strip moves
    // the page there; false when refused.
    bool canDragItemAtIndex(qsizetype from) const;
    bool acceptDrop(qsizetype from, qsizetype to);

    // The grid: where item i of `count` stands in a strip of `width`, and its height.
    static QList<QRect> itemFrames(qsizetype count, int width);
    static int contentHeight(qsizetype count, int width);
    // The item a drop at `point` (grid coordinates) lands on: the page count
    // for the add tile or the empty area after it.
    qsizetype dropIndexAtPoint(const QPoint &point) const;

    QScrollArea *scrollView() const { return m_scrollView; }
    QWidget *collectionView() const { return m_collectionView; }
    MVSendFaxPageCell *cellAtIndex(qsizetype index) const { return m_cells.value(index); }
    MVSendFaxPageAddCell *addCell() const { return m_addCell; }

protected:
    void initSubviews() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadData();
    void layoutItems();
    void askPasswordForFile(const QUrl &url, std::function<void(const QString &)> convert, std::function<void()> skip);
    void openFaxCoverEditor(const ZTFaxPagePtr &page, bool adding);
    bool startDrag(MVSendFaxPageCell *cell);

    MVSendFaxPageViewDelegate *m_delegate = nullptr;
    QList<ZTFaxPagePtr> m_faxPages;
    ZTFaxPagePtr m_lastFaxCover;
    std::shared_ptr<ZTImagingOperation> m_blockOperation;
    ZTComposeFileConversion *m_files = nullptr;
    QList<QUrl> m_convertingFileUrls;
    quint64 m_batch = 0;
    QScrollArea *m_scrollView = nullptr;
    ZTFaxPageGridArea *m_gridArea = nullptr;
    QWidget *m_collectionView = nullptr;
    QList<MVSendFaxPageCell *> m_cells;
    MVSendFaxPageAddCell *m_addCell = nullptr;
};

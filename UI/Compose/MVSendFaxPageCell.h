#pragma once

#include "Base/KKTemplateView.h"

#include <QPoint>
#include <functional>
#include <memory>

class MVSendFaxPageCellDelegate;
class MVToolbarButton;
class QLabel;
class QMenu;
class ZTFaxPage;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// One page of the strip: its thumbnail in a thin frame. A click previews
// the page; hovering shows a more button (only one tile shows it at a time)
// whose menu previews, edits or deletes; pressing dims the tile. Dragging a
// tile is the strip's business: the tile only tells it that a drag started.
class MVSendFaxPageCell : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 100;

    explicit MVSendFaxPageCell(QWidget *parent = nullptr);
    ~MVSendFaxPageCell() override;

    ZTFaxPagePtr faxPage() const { return m_faxPage; }
    void setFaxPage(const ZTFaxPagePtr &page);
    MVSendFaxPageCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(MVSendFaxPageCellDelegate *delegate) { m_delegate = delegate; }
    // Reloads the thumbnail from the page.
    void reloadThumbnail();

    MVToolbarButton *moreButton() const { return m_moreButton; }
    QWidget *highlightView() const { return m_highlightView; }
    bool isDragging() const { return m_dragging; }
    // The menu of the more button (preview, edit, a line, delete).
    QMenu *makeMoreMenu();

    // The strip starts a drag of this tile (answer false to refuse).
    std::function<bool(MVSendFaxPageCell *)> beginDrag;

protected:
    void initSubviews() override;
    void initCallbacks() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setMoreButtonVisible(bool visible);
    void moreButtonClick();

    ZTFaxPagePtr m_faxPage;
    MVSendFaxPageCellDelegate *m_delegate = nullptr;
    QLabel *m_thumbnailView = nullptr;
    // What the picture shows (the thumbnail and the size it was fitted to),
    // so a tile is not scaled again for the same page and size.
    qint64 m_shownThumbnailKey = 0;
    QSize m_shownThumbnailBox;
    MVToolbarButton *m_moreButton = nullptr;
    QWidget *m_highlightView = nullptr;
    QPoint m_pressPoint;
    bool m_pressed = false;
    bool m_dragging = false;
};

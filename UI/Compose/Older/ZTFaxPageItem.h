#pragma once

#include "Base/KKTemplateView.h"

#include <QPoint>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class ZTButton;
class ZTFaxPage;
class ZTFaxPageItemDelegate;
class ZTObserveView;
using ZTFaxPagePtr = std::shared_ptr<ZTFaxPage>;

// One page of the older compose window's page collection: its thumbnail in
// a thin frame, and a more button (edit, delete) while the pointer is over
// it. A click asks the delegate for the preview; pressing and moving starts
// the collection's reordering drag.
class ZTFaxPageItem : public KKTemplateView
{
    Q_OBJECT
public:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 140;

    explicit ZTFaxPageItem(QWidget *parent = nullptr);

    ZTFaxPagePtr faxPage() const { return m_faxPage; }
    // Shows the page's thumbnail and hides the more button.
    void setFaxPage(const ZTFaxPagePtr &page);
    ZTFaxPageItemDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZTFaxPageItemDelegate *delegate) { m_delegate = delegate; }

    ZTObserveView *trackingView() const { return m_trackingView; }
    QLabel *thumbImageView() const { return m_thumbImageView; }
    ZTButton *moreButton() const { return m_moreButton; }
    bool isShouldSelect() const { return m_isShouldSelect; }

    // The more menu: edit (the cover editor for a cover page) and delete.
    QMenu *makeMoreMenu();
    void more();
    void menuEditFax();
    void menuRemoveFaxPage();

    // The collection starts a reordering drag; answers whether it did.
    std::function<bool(ZTFaxPageItem *)> beginDrag;

protected:
    void initSubviews() override;
    void updateAppearance() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reloadThumbnail();

    ZTFaxPagePtr m_faxPage;
    ZTFaxPageItemDelegate *m_delegate = nullptr;
    ZTObserveView *m_trackingView = nullptr;
    QLabel *m_thumbImageView = nullptr;
    ZTButton *m_moreButton = nullptr;
    bool m_isShouldSelect = false;
    QPoint m_pressPoint;
};

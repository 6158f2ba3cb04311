/*
 * Shows the layers of the page being edited as thumbnails and reports picks and clicks on the
 * insert-picture button to the delegate. layers is recomputed on every call by joining the page's
 * contents and markup, so the count, each tile and each picked index refer to the page as it is at
 * the time of the call. The list is rebuilt only through reloadDataAndSelectItemAtIndex, and a
 * toolbar with no page shows an empty list.
 */
#include "PageEditor/MVEditFaxPageAdjustSizeToolbar.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTEditorCollectionView.h"
#include "PageEditor/ZTThumbnailItem.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

MVEditFaxPageAdjustSizeToolbar::MVEditFaxPageAdjustSizeToolbar(MVEditFaxPageAdjustSizeToolbarDelegate *delegate,
                                                               QWidget *parent)
    : MVBaseView(parent), m_delegate(delegate)
{
}

void MVEditFaxPageAdjustSizeToolbar::initSubviews()
{
    m_layersLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_insertImageButton = new QToolButton(this);
    m_insertImageButton->setAutoRaise(true);
    m_insertImageButton->setIcon(QIcon(QStringLiteral(":/images/base_add_small.svg")));
    m_insertImageButton->setIconSize(QSize(16, 16));
    m_insertImageButton->setCursor(Qt::PointingHandCursor);
    // The button does nothing on its own; inserting the picture is left to the delegate.
    connect(m_insertImageButton, &QToolButton::clicked, this, [this] { insertImageButtonClick(); });

    m_collectionView = new ZTEditorCollectionView(this);
    m_collectionView->setItemSize(QSize(90, 90));
    m_collectionView->setSpacing(5);
    m_collectionView->numberOfItems = [this] { return int(layers().size()); };
    m_collectionView->itemForIndex = [this](int index) {
        auto *item = new ZTThumbnailItem;
        // value returns a null layer past the end of the list, which leaves the tile without an
        // image.
        if (const ZTFaxContentPtr layer = layers().value(index))
            item->setImage(layer->binaryImage().image());
        return item;
    };
    m_collectionView->shouldSelectItem = [this](int index) {
        selectLayer(index);
        return true;
    };
}

void MVEditFaxPageAdjustSizeToolbar::initConstraints()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(10, 0, 10, 0);
    header->addWidget(m_layersLabel, 1);
    header->addWidget(m_insertImageButton);
    layout->addLayout(header);
    layout->addWidget(m_collectionView, 1);
}

void MVEditFaxPageAdjustSizeToolbar::updateLocalizableStrings()
{
    m_layersLabel->setText(ZTLocalizedString(QStringLiteral("text_layers")));
    m_insertImageButton->setToolTip(ZTLocalizedString(QStringLiteral("text_insert_picture")));
}

void MVEditFaxPageAdjustSizeToolbar::updateAppearance()
{
    MVBaseView::updateAppearance();
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_layersLabel);
}

void MVEditFaxPageAdjustSizeToolbar::setEditingFaxPage(const ZTFaxPagePtr &page)
{
    m_editingFaxPage = page;
    // Row 0 is selected even when the page has no layers.
    reloadDataAndSelectItemAtIndex(0);
}

ZTFaxContentList MVEditFaxPageAdjustSizeToolbar::layers() const
{
    if (!m_editingFaxPage)
        return {};
    // Contents come first and markup after, so one index runs across both lists.
    return m_editingFaxPage->contents() + m_editingFaxPage->markup();
}

void MVEditFaxPageAdjustSizeToolbar::reloadDataAndSelectItemAtIndex(int index)
{
    m_collectionView->reloadData();
    // The selection is applied after the reload, so it lands on the new tiles.
    m_collectionView->selectItem(index);
}

void MVEditFaxPageAdjustSizeToolbar::insertImageButtonClick()
{
    // Without a delegate, a click has no effect.
    if (m_delegate)
        m_delegate->editFaxPageAdjustSizeToolbarDidClickInsertImageButton(this);
}

void MVEditFaxPageAdjustSizeToolbar::selectLayer(int index)
{
    if (m_delegate)
        m_delegate->editFaxPageAdjustSizeToolbarDidSelectFaxContent(this, layers().value(index));
}

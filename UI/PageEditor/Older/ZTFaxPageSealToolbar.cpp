/*
 * Lays out the older editor's seal tool bar as one collection strip. The strip has a fixed height
 * for 80 px tiles and spans the row's full width.
 */
#include "PageEditor/Older/ZTFaxPageSealToolbar.h"

#include "PageEditor/ZTEditorCollectionView.h"

#include <QHBoxLayout>

ZTFaxPageSealToolbar::ZTFaxPageSealToolbar(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTFaxPageSealToolbar::initSubviews()
{
    m_selector = new ZTEditorCollectionView(this);
    m_selector->setItemSize(kSealItemSize);
    m_selector->setSpacing(8);
    // The height fits one 80 px tile plus 2 px.
    m_selector->setFixedHeight(kSealItemSize.height() + 2);
}

void ZTFaxPageSealToolbar::initConstraints()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    // A stretch factor of 1 lets the strip take the whole row width.
    row->addWidget(m_selector, 1, Qt::AlignVCenter);
}

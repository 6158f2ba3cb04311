/*
 * Lays out the older editor's size tool bar as one row. The left column holds the size title, the
 * size slider and the insert-picture button. The right part holds the layers title and the layer
 * strip, which takes the remaining width. initSubviews builds the controls, initConstraints places
 * them, and the text and style methods can be rerun when the language or appearance changes.
 */
#include "PageEditor/Older/ZTFaxPageResizeToolbar.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTEditorCollectionView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

ZTFaxPageResizeToolbar::ZTFaxPageResizeToolbar(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTFaxPageResizeToolbar::initSubviews()
{
    m_sizeLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    // The slider's range runs from 50 to 1728.
    m_slider = MVEditFaxPageToolbarStyle::makeSlider(50, 1728, this);
    // Tracking makes the size be reported continuously while the handle is dragged.
    m_slider->setTracking(true);
    m_slider->setFixedWidth(180);
    m_insertImageButton = new QPushButton(this);
    m_insertImageButton->setCursor(Qt::PointingHandCursor);
    // Without focus the button takes no keyboard focus away from the editor.
    m_insertImageButton->setFocusPolicy(Qt::NoFocus);
    m_layerLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_selector = new ZTEditorCollectionView(this);
    m_selector->setItemSize(kLayerItemSize);
    m_selector->setSpacing(8);
    // The height fits one 80 px tile plus 2 px. The minimum width keeps at least one tile, 84 px,
    // visible.
    m_selector->setFixedHeight(kLayerItemSize.height() + 2);
    m_selector->setMinimumWidth(kLayerItemSize.width() + 4);
}

void ZTFaxPageResizeToolbar::initConstraints()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    row->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    left->addStretch(1);
    left->addWidget(m_sizeLabel);
    left->addWidget(m_slider);
    left->addSpacing(4);
    // Left alignment keeps the button at its own width rather than stretching it to the slider's
    // width.
    left->addWidget(m_insertImageButton, 0, Qt::AlignLeft);
    left->addStretch(1);
    row->addLayout(left);
    row->addSpacing(40);
    auto *right = new QVBoxLayout;
    // The layers title sits 8 px from the top, with the stretch below it.
    right->addSpacing(8);
    right->addWidget(m_layerLabel);
    right->addStretch(1);
    row->addLayout(right);
    row->addSpacing(14);
    // A stretch factor of 1 lets the layer strip absorb all spare width, which is why the row ends
    // with no stretch.
    row->addWidget(m_selector, 1, Qt::AlignVCenter);
}

void ZTFaxPageResizeToolbar::updateLocalizableStrings()
{
    m_sizeLabel->setText(ZTLocalizedString(QStringLiteral("text_picture_size")));
    m_insertImageButton->setText(ZTLocalizedString(QStringLiteral("text_insert_picture")));
    m_layerLabel->setText(ZTLocalizedString(QStringLiteral("text_layers")));
}

void ZTFaxPageResizeToolbar::updateAppearance()
{
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_sizeLabel);
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_layerLabel);
}

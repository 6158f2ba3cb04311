/*
 * Lays out the older editor's drawing tool bar as one row. From left to right it holds the line
 * width title and slider, the five-tile tool strip, and the undo/redo segmented control.
 * initSubviews builds and sizes the controls, and initConstraints places them.
 * updateLocalizableStrings sets the label text and the tooltips of the segments and tool tiles.
 * updateAppearance reloads the icons and restyles the segmented control for light or dark mode.
 */
#include "PageEditor/Older/ZTFaxPageGraffitiToolbar.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/Older/ZTGraffitiTypeItem.h"
#include "PageEditor/ZTEditorCollectionView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Icon names for the segments: index 0 is undo, index 1 is redo.
const QStringList kActionImages{QStringLiteral("base_undo"), QStringLiteral("base_redo")};
// Tooltip keys for the tool tiles, taken in order by tile index.
const char *const kToolTitleKeys[] = {"text_line2", "text_straight_line", "text_rectanagle", "text_circle",
                                      "text_eraser"};

} // namespace

ZTFaxPageGraffitiToolbar::ZTFaxPageGraffitiToolbar(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTFaxPageGraffitiToolbar::initSubviews()
{
    m_actionControl = KKMake<ZTSegmentedControl>(this);
    // Momentary mode makes each segment act like a push button and not stay selected. For that
    // reason the normal icons are also used as the selected ones.
    m_actionControl->setImages(MVEditFaxPageSegmentIcons::normalIcons(kActionImages),
                               MVEditFaxPageSegmentIcons::normalIcons(kActionImages), ZTSegmentedControl::Momentary,
                               QColor::fromRgb(ZTColor::kAccent));
    m_actionControl->setFixedSize(72, 26);
    m_sizeTitleLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_sizeSlider = MVEditFaxPageToolbarStyle::makeSlider(1, 50, this);
    // Without tracking, the width is reported only when the handle is released.
    m_sizeSlider->setTracking(false);
    m_sizeSlider->setFixedWidth(180);
    m_typeSelector = new ZTEditorCollectionView(this);
    m_typeSelector->setItemSize(kToolItemSize);
    m_typeSelector->setSpacing(8);
    // Exactly five tiles fit: 5 × 48 + 4 gaps × 8 + 4 = 276 wide, and 48 + 2 = 50 high.
    m_typeSelector->setFixedSize(kToolCount * kToolItemSize.width() + (kToolCount - 1) * 8 + 4,
                                 kToolItemSize.height() + 2);
}

void ZTFaxPageGraffitiToolbar::initConstraints()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    row->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    left->addStretch(1);
    left->addWidget(m_sizeTitleLabel);
    left->addWidget(m_sizeSlider);
    left->addStretch(1);
    row->addLayout(left);
    row->addSpacing(40);
    row->addWidget(m_typeSelector, 0, Qt::AlignVCenter);
    row->addSpacing(40);
    row->addWidget(m_actionControl, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void ZTFaxPageGraffitiToolbar::updateLocalizableStrings()
{
    m_sizeTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_brush_size")));
    // Each segment is checked for presence before its tooltip is set.
    if (auto *undo = m_actionControl->itemAtIndex(0))
        undo->setToolTip(ZTLocalizedString(QStringLiteral("action_undo")));
    if (auto *redo = m_actionControl->itemAtIndex(1))
        redo->setToolTip(ZTLocalizedString(QStringLiteral("action_redo")));
    for (int i = 0; i < m_typeSelector->count(); ++i)
        m_typeSelector->itemAt(i)->setToolTip(ZTLocalizedString(QLatin1String(kToolTitleKeys[i % kToolCount])));
}

void ZTFaxPageGraffitiToolbar::updateAppearance()
{
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_sizeTitleLabel);
    // The icons are reloaded per segment because they depend on the current appearance.
    for (int i = 0; i < kActionImages.size(); ++i)
        m_actionControl->setImage(MVEditFaxPageSegmentIcons::normalIcon(kActionImages.at(i)),
                                  MVEditFaxPageSegmentIcons::normalIcon(kActionImages.at(i)), i);
    // Only light mode gets the accent as tint; dark mode uses its own style.
    if (KKIsLightAppearance())
        m_actionControl->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        m_actionControl->setUpDarkModeStyle();
}

/*
 * Lays out the older editor's text tool bar as one row. From left to right it holds the add-text
 * button, the font list, the size field with its stepper, the trait selector and the alignment
 * selector. initSubviews builds and sizes the controls, and initConstraints places them left to
 * right. updateLocalizableStrings sets the button text and the segment tooltips. updateAppearance
 * reloads both selectors' icons through styleSelector, so a change between light and dark mode is
 * picked up.
 */
#include "PageEditor/Older/ZTFaxPageTextToolbar.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/Button/ZTSCSubButton.h"
#include "Base/Button/ZTSegmentedControl.h"
#include "Base/Button/ZTStepper.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageSegmentIcons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Icon names for the trait segments, in segment order: bold, italic, underline.
const QStringList kFaxPageTextToolbarTraitImages{QStringLiteral("FontBold"), QStringLiteral("FontItalic"),
                                                 QStringLiteral("FontUnderline")};
// Tooltip keys for the trait segments, in the same order as their icons.
const QStringList kTraitTipKeys{QStringLiteral("text_bold"), QStringLiteral("text_italic"),
                                QStringLiteral("text_underline")};
// Icon names for the alignment segments, in segment order: left, centre, right.
const QStringList kFaxPageTextToolbarAlignmentImages{
    QStringLiteral("TextAlignmentLeft"), QStringLiteral("TextAlignmentCenter"), QStringLiteral("TextAlignmentRight")};
// Tooltip keys for the alignment segments, in the same order as their icons.
const QStringList kAlignmentTipKeys{QStringLiteral("text_align_left"), QStringLiteral("text_align_center"),
                                    QStringLiteral("text_align_right")};

// Gives each segment its normal and selected icon by index, then applies the light or dark style.
// Segments beyond the name list are left as they are.
void styleSelector(ZTSegmentedControl *control, const QStringList &images)
{
    for (int i = 0; i < images.size(); ++i)
        control->setImage(MVEditFaxPageSegmentIcons::normalIcon(images.at(i)),
                          MVEditFaxPageSegmentIcons::selectedIcon(images.at(i)), i);
    if (KKIsLightAppearance())
        control->setUpLightModeStyleWithTintColor(QColor::fromRgb(ZTColor::kAccent));
    else
        control->setUpDarkModeStyle();
    // The accent tint is set after the mode style, so dark mode also gets it.
    control->setTintColor(QColor::fromRgb(ZTColor::kAccent));
}

} // namespace

ZTFaxPageTextToolbar::ZTFaxPageTextToolbar(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTFaxPageTextToolbar::initSubviews()
{
    m_addButton = new QPushButton(this);
    m_addButton->setCursor(Qt::PointingHandCursor);
    m_addButton->setFocusPolicy(Qt::NoFocus);
    m_fontButton = new QComboBox(this);
    m_fontButton->setFixedWidth(190);
    // Without focus the list takes no keyboard focus away from the editor.
    m_fontButton->setFocusPolicy(Qt::NoFocus);
    m_fontSizeTextField = new QLineEdit(this);
    // The size can't be typed; it changes only through the stepper. The field is read-only and
    // takes no focus.
    m_fontSizeTextField->setReadOnly(true);
    m_fontSizeTextField->setAlignment(Qt::AlignCenter);
    m_fontSizeTextField->setFixedWidth(48);
    m_fontSizeTextField->setFocusPolicy(Qt::NoFocus);
    m_fontSizeStepper = new ZTStepper(this);
    // The stepper is limited to 10 through 250, in steps of 1.
    m_fontSizeStepper->setRange(kMinimumFontSize, kMaximumFontSize);
    m_fontSizeStepper->setIncrement(1);
    m_traitSelector = KKMake<ZTSegmentedControl>(this);
    m_traitSelector->setImages(MVEditFaxPageSegmentIcons::normalIcons(kFaxPageTextToolbarTraitImages),
                               MVEditFaxPageSegmentIcons::selectedIcons(kFaxPageTextToolbarTraitImages),
                               ZTSegmentedControl::SelectAny, QColor::fromRgb(ZTColor::kAccent));
    m_traitSelector->setFixedSize(96, 26);
    m_alignmentSelector = KKMake<ZTSegmentedControl>(this);
    m_alignmentSelector->setImages(MVEditFaxPageSegmentIcons::normalIcons(kFaxPageTextToolbarAlignmentImages),
                                   MVEditFaxPageSegmentIcons::selectedIcons(kFaxPageTextToolbarAlignmentImages),
                                   ZTSegmentedControl::SelectOne, QColor::fromRgb(ZTColor::kAccent));
    m_alignmentSelector->setFixedSize(96, 26);
}

void ZTFaxPageTextToolbar::initConstraints()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    row->setSpacing(0);
    row->addWidget(m_addButton, 0, Qt::AlignVCenter);
    // A 30 px gap separates adding a text from the formatting controls.
    row->addSpacing(30);
    row->addWidget(m_fontButton, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(m_fontSizeTextField, 0, Qt::AlignVCenter);
    // Only 2 px here, so the stepper reads as part of the size field.
    row->addSpacing(2);
    row->addWidget(m_fontSizeStepper, 0, Qt::AlignVCenter);
    row->addSpacing(20);
    row->addWidget(m_traitSelector, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(m_alignmentSelector, 0, Qt::AlignVCenter);
    // The final stretch keeps all controls packed at the left.
    row->addStretch(1);
}

void ZTFaxPageTextToolbar::updateLocalizableStrings()
{
    m_addButton->setText(ZTLocalizedString(QStringLiteral("text_add_text")));
    for (int i = 0; i < kTraitTipKeys.size(); ++i) {
        // Each segment is checked for presence before its tooltip is set.
        if (auto *item = m_traitSelector->itemAtIndex(i))
            item->setToolTip(ZTLocalizedString(kTraitTipKeys.at(i)));
    }
    for (int i = 0; i < kAlignmentTipKeys.size(); ++i) {
        if (auto *item = m_alignmentSelector->itemAtIndex(i))
            item->setToolTip(ZTLocalizedString(kAlignmentTipKeys.at(i)));
    }
}

void ZTFaxPageTextToolbar::updateAppearance()
{
    styleSelector(m_traitSelector, kFaxPageTextToolbarTraitImages);
    styleSelector(m_alignmentSelector, kFaxPageTextToolbarAlignmentImages);
}

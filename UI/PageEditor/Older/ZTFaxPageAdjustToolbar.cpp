/*
 * Lays out the older editor's darkness tool bar as one horizontal row: a left column holding the
 * darkness title, slider and lock check box, a right column holding the binarisation title, then
 * the thumbnail strip. The controls are built in initSubviews and placed in initConstraints. Texts
 * and label styles are applied separately, so they can be refreshed when the language or
 * appearance changes. contrastValue and setContrastValue convert between the slider's integer
 * steps and a 0.0 to 1.0 darkness value.
 */
#include "PageEditor/Older/ZTFaxPageAdjustToolbar.h"

#include "Base/Button/MVCheckBox.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"
#include "PageEditor/ZTEditorCollectionView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

ZTFaxPageAdjustToolbar::ZTFaxPageAdjustToolbar(QWidget *parent)
    : KKTemplateView(parent)
{
}

void ZTFaxPageAdjustToolbar::initSubviews()
{
    m_contrastTitleLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_contrastSlider = MVEditFaxPageToolbarStyle::makeSlider(0, kContrastSteps, this);
    // Every value re-binarises the page: it reports when released.
    m_contrastSlider->setTracking(false);
    // Fixed width so the slider keeps its size whatever the row's spare room.
    m_contrastSlider->setFixedWidth(180);
    m_lockButton = new MVCheckBox(this);
    // Checkable so the lock keeps an on/off state rather than acting as a plain button.
    m_lockButton->setCheckable(true);
    m_binaryTypeTitleLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_thumbView = new ZTEditorCollectionView(this);
    m_thumbView->setItemSize(kThumbItemSize);
    m_thumbView->setSpacing(8);
    // Room for exactly three tiles: 3 × 90 + 2 gaps × 8 + 4 = 290 wide, and 108 + 2 = 110 high.
    m_thumbView->setFixedSize(3 * kThumbItemSize.width() + 2 * 8 + 4, kThumbItemSize.height() + 2);
}

void ZTFaxPageAdjustToolbar::initConstraints()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    row->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    // Matching stretches above and below centre the left column's controls vertically in the row.
    left->addStretch(1);
    left->addWidget(m_contrastTitleLabel);
    left->addWidget(m_contrastSlider);
    left->addSpacing(4);
    left->addWidget(m_lockButton);
    left->addStretch(1);
    row->addLayout(left);
    row->addSpacing(40);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addSpacing(8);
    right->addWidget(m_binaryTypeTitleLabel);
    // The stretch below pushes the binarisation title to the top of its column, 8 px down.
    right->addStretch(1);
    row->addLayout(right);
    row->addSpacing(14);
    row->addWidget(m_thumbView, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void ZTFaxPageAdjustToolbar::updateLocalizableStrings()
{
    m_contrastTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_ink_concentration")));
    m_binaryTypeTitleLabel->setText(ZTLocalizedString(QStringLiteral("text_binaryzation")));
    m_lockButton->setText(ZTLocalizedString(QStringLiteral("text_lock")));
    m_lockButton->setToolTip(ZTLocalizedString(QStringLiteral("text_lock_darkness_value")));
}

void ZTFaxPageAdjustToolbar::updateAppearance()
{
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_contrastTitleLabel);
    MVEditFaxPageToolbarStyle::styleTitleLabel(m_binaryTypeTitleLabel);
}

double ZTFaxPageAdjustToolbar::contrastValue() const
{
    // Maps the integer step to a fraction, e.g. 350 / 1000 = 0.35.
    return double(m_contrastSlider->value()) / kContrastSteps;
}

void ZTFaxPageAdjustToolbar::setContrastValue(double value)
{
    // Blocking signals for this scope means the value is shown without the slider reporting it.
    const QSignalBlocker blocker(m_contrastSlider);
    // Rounds to the nearest step, e.g. 0.3456 × 1000 = 345.6 becomes 346.
    m_contrastSlider->setValue(int(std::lround(value * kContrastSteps)));
}

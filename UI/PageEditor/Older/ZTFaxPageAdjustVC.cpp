/*
 * Builds the darkness popup: a title and a slider in a small vertical layout. Because the slider
 * tracks, every value it takes while being dragged goes through contrastSliderValueChanged to the
 * delegate, if one is set. setContrastValue shows a value without reporting it.
 */
#include "PageEditor/Older/ZTFaxPageAdjustVC.h"

#include "Expand/Language/ZTLocalizedString.h"
#include "PageEditor/MVEditFaxPageToolbarStyle.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

ZTFaxPageAdjustVC::ZTFaxPageAdjustVC(QWidget *parent)
    : ZTPopupViewController(parent)
{
}

void ZTFaxPageAdjustVC::setUpUI()
{
    m_titleLabel = MVEditFaxPageToolbarStyle::makeTitleLabel(this);
    m_contrastSlider = MVEditFaxPageToolbarStyle::makeSlider(0, kSteps, this);
    // With tracking on, valueChanged fires on every step of a drag, not only on release.
    m_contrastSlider->setTracking(true);
    resize(220, 70);
}

void ZTFaxPageAdjustVC::initConstraints()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_contrastSlider);
}

void ZTFaxPageAdjustVC::initCallbacks()
{
    // The base class's callbacks are kept before the slider is connected.
    ZTPopupViewController::initCallbacks();
    connect(m_contrastSlider, &QSlider::valueChanged, this, [this] { contrastSliderValueChanged(); });
}

void ZTFaxPageAdjustVC::setUpLocalizableStrings()
{
    m_titleLabel->setText(ZTLocalizedString(QStringLiteral("text_ink_concentration")));
}

double ZTFaxPageAdjustVC::contrastValue() const
{
    // Turns the step into a fraction, e.g. 250 / 1000 = 0.25.
    return double(m_contrastSlider->value()) / kSteps;
}

void ZTFaxPageAdjustVC::setContrastValue(double value)
{
    const QSignalBlocker blocker(m_contrastSlider);
    // Rounds to the nearest step, e.g. 0.7777 becomes 778.
    m_contrastSlider->setValue(int(std::lround(value * kSteps)));
}

void ZTFaxPageAdjustVC::contrastSliderValueChanged()
{
    // With no delegate set, the change is dropped.
    if (m_delegate)
        m_delegate->adjustViewControllerContrastValueChanged(this, contrastValue());
}

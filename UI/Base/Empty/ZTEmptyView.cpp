/*
 * Shows an image above a line of text while the owner has no content, and hides both once it has.
 * Both parts are made hidden on first access, so owners may fill them before or after building,
 * and each is laid out as soon as it exists. Colours follow the appearance, and the light
 * background also depends on whether there is content.
 */
#include "Base/Empty/ZTEmptyView.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTImageView.h"
#include "Base/ZTLabel.h"

// The empty-state text on white: a grey that still reads (5.1:1).
static constexpr quint64 kEmptyTextLight = 0x6B6E76;

ZTEmptyView::ZTEmptyView(QWidget *parent)
    : ZTView(parent)
{
}

void ZTEmptyView::initSubviews()
{
    ZTView::initSubviews();
    emptyImageView();
    emptyLabel();
    layoutEmptyParts();
}

ZTImageView *ZTEmptyView::emptyImageView()
{
    if (!m_emptyImageView) {
        m_emptyImageView = new ZTImageView(this);
        m_emptyImageView->hide();
        layoutEmptyParts();
    }
    return m_emptyImageView;
}

ZTLabel *ZTEmptyView::emptyLabel()
{
    if (!m_emptyLabel) {
        m_emptyLabel = new ZTLabel(this);
        m_emptyLabel->setAlignment(Qt::AlignCenter);
        QFont font = m_emptyLabel->font();
        font.setPixelSize(16);
        font.setBold(true);
        m_emptyLabel->setFont(font);
        // Coloured for the current mode at creation; applyColors recolours it on each later
        // appearance change.
        m_emptyLabel->setTextColor(ZTAppearance::appearance()->isDarkMode() ? ZTColor::white(0.8)
                                                                            : ZTColorWithHex(kEmptyTextLight));
        m_emptyLabel->hide();
        layoutEmptyParts();
    }
    return m_emptyLabel;
}

void ZTEmptyView::setHasContent(bool hasContent)
{
    m_hasContent = hasContent;
    emptyImageView()->setVisible(!hasContent);
    emptyLabel()->setVisible(!hasContent);
    setUpAppearance(); // the background depends on it
}

void ZTEmptyView::setUpAppearanceLightMode()
{
    ZTView::setUpAppearanceLightMode();
    applyColors(false);
}

void ZTEmptyView::setUpAppearanceDarkMode()
{
    ZTView::setUpAppearanceDarkMode();
    applyColors(true);
}

void ZTEmptyView::applyColors(bool dark)
{
    emptyLabel()->setTextColor(dark ? ZTColor::white(0.8) : ZTColorWithHex(kEmptyTextLight));
    // The dark background is the same either way; in light mode an empty view is pure white and
    // one with content uses ZTColor::white(0.95).
    if (dark)
        setBackgroundColor(ZTColorWithHex(0x222222));
    else
        setBackgroundColor(m_hasContent ? ZTColor::white(0.95) : QColor(Qt::white));
}

void ZTEmptyView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutEmptyParts();
}

void ZTEmptyView::layoutEmptyParts()
{
    // The picture sits on the middle line, the text 10 points under it.
    const int centreX = width() / 2;
    const int centreY = height() / 2;
    // In a 400 x 300 view the image spans (160, 70) to (240, 150), its bottom on the middle line,
    // and the label starts at y 160 across the full width at its preferred height.
    if (m_emptyImageView)
        m_emptyImageView->setGeometry(centreX - kImageSide / 2, centreY - kImageSide, kImageSide, kImageSide);
    if (m_emptyLabel) {
        const int labelHeight = m_emptyLabel->sizeHint().height();
        m_emptyLabel->setGeometry(0, centreY + 10, width(), labelHeight);
    }
}

/*
 * Provides the shared pane base. It creates the rounded card, lets each pane give the card's frame
 * through contentFrame and stacks rows in the card at a fixed height. The layout reruns on every
 * resize, and the appearance hooks recolour the card and its shadow.
 */
#include "Settings/ZTSettingPaneView.h"

#include "Base/ZTColorFunctions.h"
#include "Base/ZTViewGeometry.h"
#include "Settings/ZTSettingRowView.h"

#include <QGraphicsDropShadowEffect>

ZTSettingPaneView::ZTSettingPaneView(QWidget *parent)
    : ZTView(parent)
{
    setResponseMode(0);
}

void ZTSettingPaneView::initSubviews()
{
    ZTView::initSubviews();
    m_contentView = KKMake<ZTRoundedFillView>(5, this);
}

ZTSettingRowView *ZTSettingPaneView::makeRow()
{
    return KKMake<ZTSettingRowView>(m_contentView);
}

QRect ZTSettingPaneView::contentFrame() const
{
    // By default the card has a 12-pixel margin above and below: in a 100-pixel pane it spans 12
    // to 88. A pane under 24 pixels high gets a zero-height card.
    return QRect(0, 12, width(), qMax(0, height() - 24));
}

void ZTSettingPaneView::layoutRows(const QList<ZTSettingRowView *> &rows, int top)
{
    // For example, three rows starting at top 0 land at 0, kHeight and 2 times kHeight, each as
    // wide as the card.
    int y = top;
    for (ZTSettingRowView *row : rows) {
        row->setGeometry(0, y, m_contentView->width(), ZTSettingRowView::kHeight);
        y += ZTSettingRowView::kHeight;
    }
}

void ZTSettingPaneView::layoutPane()
{
    m_contentView->setGeometry(contentFrame());
}

void ZTSettingPaneView::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutPane();
}

void ZTSettingPaneView::applyCardColours(bool dark)
{
    m_contentView->setFillColor(dark ? ZTDeviceColorWithHex(0x222222) : ZTDeviceColorWithHex(0xE7E7E7));
    QColor shadow(Qt::black);
    shadow.setAlphaF(dark ? 0.3 : 0.1);
    // An existing drop shadow is reused, so repeated appearance switches recolour it instead of
    // calling addShadowWithColor again.
    if (auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(m_contentView->graphicsEffect()))
        effect->setColor(shadow);
    else
        ZTViewGeometry::addShadowWithColor(m_contentView, shadow);
    m_contentView->update();
}

void ZTSettingPaneView::setUpAppearanceLightMode()
{
    setBackgroundColor(Qt::transparent);
    applyCardColours(false);
}

void ZTSettingPaneView::setUpAppearanceDarkMode()
{
    setBackgroundColor(Qt::transparent);
    applyCardColours(true);
}

/*
 * Gives the newer screens' base view a painted background colour, which updateAppearance refreshes
 * from the light/dark palette only when automatic mode is on.
 */
#include "Base/MVBaseView.h"

#include "Base/ZTColorFunctions.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

MVBaseView::MVBaseView(QWidget *parent)
    : KKTemplateView(parent)
{
}

void MVBaseView::setPaintedBackgroundColor(const QColor &color)
{
    // An invalid colour is stored as transparent, which turns painting off.
    m_background = color.isValid() ? color : QColor(Qt::transparent);
    update();
}

void MVBaseView::updateAppearance()
{
    if (m_autoBackgroundColor)
        setPaintedBackgroundColor(ZTColor::hexColorWithLight(ZTColor::kBackgroundLight, ZTColor::kBackgroundDark));
}

void MVBaseView::paintEvent(QPaintEvent *)
{
    // A fully transparent background skips painting entirely.
    if (m_background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

QGraphicsDropShadowEffect *MVBaseView::defaultShadow(QObject *parent)
{
    auto *shadow = new QGraphicsDropShadowEffect(parent);
    shadow->setColor(ZTColor::white(0.5, 0.2));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    return shadow;
}

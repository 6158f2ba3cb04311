/*
 * Fills its whole rect with a translucent colour picked by the appearance mode. It repaints when
 * the mode changes, so an existing separator changes colour in place.
 */
#include "Base/ZTSeparatorView.h"

#include "Base/ZTAppearance.h"
#include "Base/ZTColorFunctions.h"

#include <QPainter>

ZTSeparatorView::ZTSeparatorView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ZTAppearance::appearance(), &ZTAppearance::modeDidChange, this, qOverload<>(&QWidget::update));
}

QColor ZTSeparatorView::lineColor() const
{
    return ZTAppearance::appearance()->mode() == 0 ? ZTColor::white(0.0, 0.2) : ZTColor::white(1.0, 0.2);
}

void ZTSeparatorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), lineColor());
}

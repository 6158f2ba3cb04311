/*
 * Draws the HUD's indicator in one of three looks, chosen at paint time: a bar filled to the
 * value, a ring with a pie for determinate progress, or twelve spokes whose brightness rotates. A
 * timer advances the spoke phase while animation runs. The setters store state and request a
 * repaint; the setters that change the size hint also update geometry. Colours come from the
 * palette's window-text and highlight roles.
 */
#include "HUD/KKProgressIndicator.h"

#include "Animation/KKAnimations.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kSpokes = 12;
} // namespace

KKProgressIndicator::KKProgressIndicator(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    // The phase steps every 80 ms, so with 12 spokes one full turn takes 960 ms.
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % kSpokes;
        update();
    });
    // Mouse events pass through the indicator to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KKProgressIndicator::setIndicatorStyle(Style style)
{
    if (m_style == style)
        return;
    m_style = style;
    // Style and control size change sizeHint, so any layout holding the widget must be told.
    updateGeometry();
    update();
}

void KKProgressIndicator::setIndeterminate(bool indeterminate)
{
    if (m_indeterminate == indeterminate)
        return;
    m_indeterminate = indeterminate;
    update();
}

void KKProgressIndicator::setControlSize(ControlSize size)
{
    if (m_controlSize == size)
        return;
    m_controlSize = size;
    updateGeometry();
    update();
}

void KKProgressIndicator::setValue(double value)
{
    // Example: 1.4 is stored as 1 and -0.2 as 0.
    m_value = std::clamp(value, 0.0, 1.0);
    update();
}

void KKProgressIndicator::startAnimation()
{
    // The flag is set even when the timer stays off, so isAnimating reports the requested state.
    m_animating = true;
    // With animations off (tests, screenshots) the spinner stands still.
    if (KKAnimations::enabled())
        m_timer->start();
}

void KKProgressIndicator::stopAnimation()
{
    m_animating = false;
    m_timer->stop();
}

QSize KKProgressIndicator::sizeHint() const
{
    if (m_style == Bar)
        return QSize(200, m_controlSize == Small ? 10 : 14);
    return m_controlSize == Small ? QSize(16, 16) : QSize(32, 32);
}

void KKProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    QColor track = ink;
    track.setAlphaF(0.18);

    if (m_style == Bar) {
        // The bar is a 6-high strip centred vertically: at a height of 14 the box is inset by 4 at
        // the top and the bottom.
        const QRectF box = QRectF(rect()).adjusted(0.5, height() / 2.0 - 3, -0.5, -(height() / 2.0 - 3));
        painter.setPen(Qt::NoPen);
        painter.setBrush(track);
        painter.drawRoundedRect(box, 3, 3);
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawRoundedRect(QRectF(box.topLeft(), QSizeF(box.width() * m_value, box.height())), 3, 3);
        return;
    }

    const double side = std::min(width(), height());
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    if (!m_indeterminate) {
        // Round determinate progress: a ring with the done part filled as a pie.
        const QRectF ring = square.adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(ink, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // Qt angles are in sixteenths of a degree. The pie starts at 12 o'clock, and the negative
        // span runs clockwise: a value of 0.25 gives -1440, a quarter turn.
        painter.drawPie(ring.adjusted(3, 3, -3, -3), 90 * 16, -int(std::lround(360 * 16 * m_value)));
        return;
    }

    painter.translate(square.center());
    const double outer = side / 2;
    const double inner = outer * 0.45;
    // Example: a 32-side spinner gets a thickness of about 2.9, while a 16-side one is held at the
    // 1.5 minimum.
    const double thickness = std::max(1.5, side / 11);
    for (int i = 0; i < kSpokes; ++i) {
        QColor spoke = ink;
        // Age counts how many steps a spoke lags the current phase. At phase 3, spoke 2 has age 1
        // and alpha about 0.93, while spoke 4 has age 11 and alpha about 0.27.
        const int age = (m_phase - i + kSpokes) % kSpokes;
        spoke.setAlphaF(0.2 + 0.8 * (1.0 - double(age) / kSpokes));
        painter.setPen(QPen(spoke, thickness, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        // The outer end stops half a thickness short of the edge, so the round cap stays inside
        // the square.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + thickness / 2));
        painter.restore();
    }
}

/*
 * Paints a ring of kTicks radial lines starting at twelve o'clock. When determinate, it draws the
 * first litTicks(value) ticks in one colour. When indeterminate, it draws all of them, with
 * opacity fading behind the tick at m_step. While animating, a timer advances m_step every 80 ms,
 * so the darkest tick travels around the ring.
 */
#include "Base/Scroll/ZTRefreshSpinner.h"

#include "Animation/KKAnimations.h"

#include <QPainter>
#include <cmath>

ZTRefreshSpinner::ZTRefreshSpinner(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through to the control underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The step wraps to 0 after kTicks steps.
        m_step = (m_step + 1) % kTicks;
        update();
    });
}

int ZTRefreshSpinner::litTicks(double value)
{
    // The small epsilon stops a value landing exactly on a tick boundary from rounding up through
    // floating-point error: 0.5 lights 6 ticks, 0.51 lights 7, and 0 lights none.
    return static_cast<int>(std::ceil(std::clamp(value, 0.0, 1.0) * kTicks - 1e-9));
}

void ZTRefreshSpinner::setValue(double value)
{
    m_value = std::clamp(value, 0.0, 1.0);
    update();
}

void ZTRefreshSpinner::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    update();
}

void ZTRefreshSpinner::startAnimation()
{
    m_animating = true;
    // With animations off (tests, screenshots) the ticks stand still.
    if (KKAnimations::enabled())
        m_timer.start();
    update();
}

void ZTRefreshSpinner::stopAnimation()
{
    m_animating = false;
    m_timer.stop();
    update();
}

void ZTRefreshSpinner::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ZTRefreshSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // At a side of 2 pixels or less the outer radius would be zero or below, so nothing is drawn.
    if (side <= 2)
        return;
    painter.translate(width() / 2.0, height() / 2.0);
    const double outer = side / 2.0 - 1;
    // Ticks run from 45% of the outer radius out to it, with a pen of side/14 but at least 1.5
    // wide.
    const double inner = outer * 0.45;
    QPen pen(m_color, std::max(1.5, side / 14.0), Qt::SolidLine, Qt::RoundCap);
    const bool spinning = m_indeterminate;
    const int lit = spinning ? kTicks : litTicks(m_value);
    for (int i = 0; i < lit; ++i) {
        QColor color = m_color;
        if (spinning) {
            // The newest tick darkest, fading behind it.
            const int age = (m_step - i + kTicks) % kTicks;
            color.setAlphaF(std::max(0.2, 1.0 - age / double(kTicks)));
        }
        pen.setColor(color);
        painter.setPen(pen);
        // Tick 0 at -90 degrees points straight up; y grows downward in widget coordinates, so
        // rising angles go clockwise.
        const double angle = (i * 360.0 / kTicks - 90.0) * M_PI / 180.0;
        painter.drawLine(QPointF(std::cos(angle) * inner, std::sin(angle) * inner),
                         QPointF(std::cos(angle) * outer, std::sin(angle) * outer));
    }
}

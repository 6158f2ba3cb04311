/*
 * Draws a twelve-spoke spinner whose brightest spoke advances on a timer. The timer runs only
 * between a show and a hide event, and the widget starts hidden with a fixed size taken from its
 * size class.
 */
#include "Base/MVProgressIndicator.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int kSpokes = 12;
}

MVProgressIndicator::MVProgressIndicator(ControlSize size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    // At 80 ms a step and twelve spokes, one full turn takes 0.96 s.
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    setAttribute(Qt::WA_TranslucentBackground);
    // m_size is already set in the initializer list, so sizeHint returns the right size here.
    setFixedSize(sizeHint());
    // The spinner starts hidden, so the timer only starts when a caller shows it.
    hide();
}

QSize MVProgressIndicator::sizeHint() const
{
    switch (m_size) {
    case Regular:
        return {32, 32};
    case Mini:
        return {10, 10};
    default:
        return {16, 16};
    }
}

void MVProgressIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void MVProgressIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void MVProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QColor colour = palette().color(QPalette::WindowText);
    const double inner = side * 0.22, outer = side * 0.46;
    for (int i = 0; i < kSpokes; ++i) {
        // age counts how many steps ago a spoke was lit. With step 3, spoke 5 has age 10 and alpha
        // max(0.15, 1 − 10/12) ≈ 0.17, while spoke 3 has age 0 and is fully opaque.
        const int age = (m_step - i + kSpokes) % kSpokes;
        colour.setAlphaF(std::max(0.15, 1.0 - age / double(kSpokes)));
        // The stroke is a twelfth of the side and never thinner than 1.2, so a 16 side gives about
        // 1.33.
        painter.setPen(QPen(colour, std::max(1.2, side / 12.0), Qt::SolidLine, Qt::RoundCap));
        // Angles run clockwise from the top, since y grows downward, which is why the y coordinate
        // uses −cos.
        const double angle = i * 2 * M_PI / kSpokes;
        painter.drawLine(QPointF(std::sin(angle) * inner, -std::cos(angle) * inner),
                         QPointF(std::sin(angle) * outer, -std::cos(angle) * outer));
    }
}

/*
 * Holds an integer clamped to a range and shows two auto-repeating arrow buttons stacked in the
 * widget. setValue and setRange only clamp. A button click steps the value by one and emits
 * valueStepped only when the value actually moves.
 */
#include "Compose/ZTStepper.h"

#include <QToolButton>

ZTStepper::ZTStepper(QWidget *parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("stepUp"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("stepDown"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    connect(m_up, &QToolButton::clicked, this, &ZTStepper::stepUp);
    connect(m_down, &QToolButton::clicked, this, &ZTStepper::stepDown);
    setFixedSize(16, 26);
}

void ZTStepper::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum is raised to it, e.g. setRange(5, 2) gives 5..5; the current
    // value is then re-clamped.
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void ZTStepper::setValue(int value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
}

void ZTStepper::step(int delta)
{
    const int before = m_value;
    setValue(m_value + delta);
    // At a bound the step changes nothing, so nothing is emitted.
    if (m_value != before)
        emit valueStepped(m_value);
}

void ZTStepper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An odd height gives the extra pixel to the lower button: 25 splits into 12 and 13.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

/*
 * Builds a fixed 16×22 stepper from two stacked, auto-repeating arrow buttons. Their clicks call
 * stepBy with +1 or −1. stepBy scales the step by the increment, clamps it to the range and emits
 * valueChanged only when the value moves. setValue and setRange clamp silently and emit nothing.
 */
#include "Base/Button/ZTStepper.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

ZTStepper::ZTStepper(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("stepUp"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("stepDown"));
    m_down->setArrowType(Qt::DownArrow);
    for (auto *button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    setFixedSize(16, 22);
}

void ZTStepper::setValue(int value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
}

void ZTStepper::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range to the minimum alone, so std::clamp never
    // gets a low bound above its high bound.
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void ZTStepper::stepBy(int steps)
{
    const int next = std::clamp(m_value + steps * m_increment, m_minimum, m_maximum);
    // At either end the clamp returns the current value, so a held button keeps repeating but
    // emits nothing more.
    if (next == m_value)
        return;
    m_value = next;
    emit valueChanged(m_value);
}

#pragma once

#include <QWidget>

class QToolButton;

// An up/down stepper: one press steps the value by the increment within the
// range (no wrap-around), repeating while held.
class ZTStepper : public QWidget
{
    Q_OBJECT
public:
    explicit ZTStepper(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Kept within the range; reports nothing.
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setIncrement(int increment) { m_increment = increment; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }
    // One step as a click does it (reports a change).
    void stepBy(int steps);

signals:
    void valueChanged(int value);

private:
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_increment = 1;
};

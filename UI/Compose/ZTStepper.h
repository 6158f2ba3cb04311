#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrow buttons that step an integer within a range; the
// number itself is shown by a field beside it.
class ZTStepper : public QWidget
{
    Q_OBJECT
public:
    explicit ZTStepper(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Clamped to the range; emits nothing.
    void setValue(int value);
    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void stepUp() { step(1); }
    void stepDown() { step(-1); }

signals:
    // The user stepped.
    void valueStepped(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int delta);

    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
};

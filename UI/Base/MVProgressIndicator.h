#pragma once

#include <QTimer>
#include <QWidget>

// A small spinner that turns exactly while it is shown: showing starts it,
// hiding stops it. Made hidden.
class MVProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    enum ControlSize { Regular = 0, Small = 1, Mini = 2 };

    explicit MVProgressIndicator(ControlSize size = Small, QWidget *parent = nullptr);
    static MVProgressIndicator *defaultProgressIndicator(QWidget *parent = nullptr)
    {
        return new MVProgressIndicator(Small, parent);
    }

    bool isAnimating() const { return m_timer.isActive(); }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ControlSize m_size;
    QTimer m_timer;
    int m_step = 0;
};

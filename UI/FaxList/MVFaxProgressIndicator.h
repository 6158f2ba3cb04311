#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class MVImageView;
class MVProgressIndicator;

// The 24 x 24 synchronisation control of the fax page's toolbar: a refresh
// picture when idle (0), a spinner while connecting (1), a ring that fills
// with the pass's progress while synchronising (2). It follows the fax
// manager's pass notifications itself; a click inside sends its action.
class MVFaxProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    enum Status : unsigned { Idle = 0, Connecting = 1, Synchronizing = 2 };
    static constexpr int kSide = 24;
    static constexpr double kLineWidth = 3;

    explicit MVFaxProgressIndicator(QWidget *parent = nullptr);

    unsigned status() const { return m_status; }
    // A different value redraws; the same value does nothing.
    void setStatus(unsigned status);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    void updateTooltips();
    void showSucceeded() { setStatus(Idle); }
    void showFailed() { setStatus(Idle); }

    // The action of a click (the fax page's).
    void setAction(QObject *target, std::function<void(MVFaxProgressIndicator *)> action);

    MVImageView *statusImageView() const { return m_statusImageView; }
    QString statusImageName() const { return m_statusImageName; }
    MVProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    QWidget *progressView() const { return m_progressView; }
    // How many times the views were laid out for a status (tests).
    int updateCount() const { return m_updateCount; }

    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateSubviews();
    void liveSyncInboxFaxs();
    void syncInboxFaxsCompleted();

    unsigned m_status = Idle;
    double m_progress = 0;
    MVImageView *m_statusImageView = nullptr;
    QString m_statusImageName;
    MVProgressIndicator *m_progressIndicator = nullptr;
    QWidget *m_progressView = nullptr;
    QPointer<QObject> m_target;
    std::function<void(MVFaxProgressIndicator *)> m_action;
    int m_updateCount = 0;
};

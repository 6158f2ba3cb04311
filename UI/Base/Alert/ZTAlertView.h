#pragma once

#include "Base/Alert/ZTBaseAlertView.h"

#include <functional>
#include <limits>

class ZTButton;
class ZTLabel;

// The wait overlay: a turning spinner over a line of text inside one view.
// After its time-out a Cancel button appears under the box; it runs the
// cancel block once and fades the overlay out. The owner ends the wait with
// a success or failure state, which shows for 1.5 s and then goes. Time is
// read from ZTAlertClock, so tests drive the time-out and the end state.
class ZTAlertView : public ZTBaseAlertView
{
    Q_OBJECT
public:
    explicit ZTAlertView(QWidget *parent = nullptr);
    ~ZTAlertView() override;

    static ZTAlertView *animateAtView(QWidget *view);
    static ZTAlertView *animateAtView(QWidget *view, std::function<void()> cancelBlock);
    static ZTAlertView *animateAtView(QWidget *view, const QString &titleKey);
    // Seconds <= 0: the Cancel button never shows.
    static ZTAlertView *animateAtView(QWidget *view, const QString &titleKey, double timeoutSeconds,
                                      std::function<void()> timeoutHandle = {});

    ZTLabel *titleLabel() const { return m_titleLabel; }
    ZTButton *cancelButton() const { return m_cancelButton; }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }
    bool hasCancelBlock() const { return bool(m_cancelBlock); }

    // 30, 60, ... 360, 30, ...: the spinner's step angle in degrees.
    int angle() const { return m_angle; }
    static int nextAngle(int angle) { return angle + 30 >= 361 ? 30 : angle + 30; }
    double timeout() const { return m_timeout; }
    bool isAnimating() const { return m_animating; }
    // 0 turning, 1 success, 2 failure.
    int endState() const { return m_endState; }

    void startAnimation();
    void cancel();
    void stopAnimationWithTitle(const QString &title, bool success, std::function<void()> completion = {});
    void stopAnimationWithUnknwonError();
    void dismiss() override;

    // One spinner step (ten a second while turning).
    void loadingViewTransformRotation();

protected:
    void layoutBox() override;
    void setUpAppearanceLightMode() override;
    void setUpAppearanceDarkMode() override;

private:
    void scheduleTick();
    void stopTicking();
    void styleCancel(bool dark);

    ZTLabel *m_titleLabel = nullptr;
    QWidget *m_indicator = nullptr;
    ZTButton *m_cancelButton = nullptr;
    std::function<void()> m_cancelBlock;
    std::function<void()> m_timeoutHandle;
    int m_angle = 0;
    double m_timeout = std::numeric_limits<double>::max();
    bool m_animating = false;
    quint64 m_tickGeneration = 0;
    int m_endState = 0;
};

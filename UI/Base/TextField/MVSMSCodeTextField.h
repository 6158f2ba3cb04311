#pragma once

#include "Base/TextField/MVTextField.h"

#include <functional>

class QPushButton;
class QTimer;

// Verification-code entry with a send button at the right. After the owner
// starts the countdown the button is disabled and shows the seconds left
// ("60s" .. "1s"); after 60 s it reads the send text again. The countdown
// pauses while the field is hidden or removed and, shown again, resumes from
// its start time, so the button never stays disabled for good.
class MVSMSCodeTextField : public MVTextField
{
    Q_OBJECT
public:
    // Milliseconds since 1970; tests drive their own.
    using Clock = std::function<qint64()>;

    explicit MVSMSCodeTextField(QWidget *parent = nullptr);

    QPushButton *sendButton() const { return m_button; }
    bool isCountingDown() const { return m_countingDown; }
    // The owner's wish; the button is enabled only when no countdown runs.
    void setEnabledSendButton(bool enabled);
    bool isEnabledSendButton() const;
    bool isTimerRunning() const;

    void startCountDown();
    // One tick: the title shows the seconds left, or the countdown ends.
    void countDown();
    void closeTimer();

    void setClock(Clock clock) { m_clock = std::move(clock); }

signals:
    void sendButtonClicked(MVSMSCodeTextField *field);

protected:
    void initSubviews() override;
    void updateLocalizableStrings() override;
    void updateAppearance() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fitButton();
    void ensureTimer();

    QPushButton *m_button = nullptr;
    QTimer *m_timer = nullptr;
    Clock m_clock;
    qint64 m_startMs = 0;
    bool m_countingDown = false;
    bool m_enabledSendButton = false;
};

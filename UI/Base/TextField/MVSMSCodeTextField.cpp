/*
 * Builds the verification-code field: a flat send button in the right view, a one-second QTimer
 * and a replaceable clock. startCountDown records the clock's start time. Each countDown tick
 * recomputes the seconds left from that start time rather than counting ticks, so a pause while
 * hidden loses nothing. The button is enabled only when the owner wants it and no countdown runs.
 * fitButton resizes the right view after each text change.
 */
#include "Base/TextField/MVSMSCodeTextField.h"

#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QDateTime>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {
// The countdown length, 60 seconds, in milliseconds.
constexpr qint64 kCountDownMs = 60000;
}

MVSMSCodeTextField::MVSMSCodeTextField(QWidget *parent)
    : MVTextField(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

void MVSMSCodeTextField::initSubviews()
{
    MVTextField::initSubviews();
    m_button = new QPushButton;
    m_button->setObjectName(QStringLiteral("MVSMSCodeSendButton"));
    m_button->setFlat(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::PointingHandCursor);
    QFont font = m_button->font();
    font.setPixelSize(12);
    m_button->setFont(font);
    setRightView(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] { emit sendButtonClicked(this); });
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &MVSMSCodeTextField::countDown);
    // The send button starts disabled until the owner enables it.
    setEnabledSendButton(false);
}

void MVSMSCodeTextField::updateAppearance()
{
    MVTextField::updateAppearance();
    // Can run before initSubviews has made the button, so it returns early when there is none.
    if (!m_button)
        return;
    // Disabled, the button still shows the countdown the user waits on: the
    // placeholder's grey, which reads at 4.5:1 on the field's fill.
    m_button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                           " text-align: right; padding: 0; }"
                                           "QPushButton:disabled { color: %2; }")
                                .arg(ZTColor::accentTextColor().name(), placeholderColor().name()));
}

void MVSMSCodeTextField::updateLocalizableStrings()
{
    MVTextField::updateLocalizableStrings();
    // During a countdown the title keeps showing the seconds; countDown puts the send text back
    // when the countdown ends.
    if (!m_countingDown) {
        m_button->setText(ZTLocalizedString(QStringLiteral("text_send_code")));
        fitButton();
    }
}

void MVSMSCodeTextField::fitButton()
{
    const QFontMetrics metrics(m_button->font());
    // Wide enough for the send text and for any count, so the field does not jump.
    const int width = std::max(metrics.horizontalAdvance(m_button->text()),
                               metrics.horizontalAdvance(QStringLiteral("60s")));
    // For example, a send text 48 pixels wide against a 22-pixel "60s" gives a right view 50 wide,
    // and 4 taller than the font.
    setRightViewSize(QSizeF(width + 2, metrics.height() + 4));
}

void MVSMSCodeTextField::setEnabledSendButton(bool enabled)
{
    m_enabledSendButton = enabled;
    // The owner's wish is stored even while the button must stay disabled, so it can be applied
    // when the countdown ends.
    m_button->setEnabled(enabled && !m_countingDown);
}

bool MVSMSCodeTextField::isEnabledSendButton() const
{
    // Reports the button's real state, which is false during a countdown even if the owner wants
    // it enabled.
    return m_button->isEnabled();
}

bool MVSMSCodeTextField::isTimerRunning() const
{
    return m_timer->isActive();
}

void MVSMSCodeTextField::ensureTimer()
{
    if (!m_timer->isActive())
        m_timer->start();
}

void MVSMSCodeTextField::startCountDown()
{
    // A second start is ignored and does not reset the start time.
    if (m_countingDown)
        return;
    m_countingDown = true;
    m_button->setEnabled(false);
    m_startMs = m_clock();
    // While hidden, no timer runs; showEvent starts it later.
    if (isVisible())
        ensureTimer();
    // The immediate tick shows "60s" at once: elapsed 0 gives 60.0 seconds left.
    countDown();
}

void MVSMSCodeTextField::countDown()
{
    const qint64 elapsed = m_clock() - m_startMs;
    // At exactly 60000 ms the countdown still runs and shows "1s". Elapsed 1400 gives 58.6, shown
    // as "59s"; elapsed 59400 gives 0.6, shown as "1s".
    if (!m_countingDown || elapsed > kCountDownMs) {
        closeTimer();
        m_countingDown = false;
        // The owner's stored wish decides whether the button comes back enabled.
        m_button->setEnabled(m_enabledSendButton);
        m_button->setText(ZTLocalizedString(QStringLiteral("text_send_code")));
    } else {
        const double left = double(kCountDownMs - elapsed) / 1000.0;
        // Never "0s": the last second shows "1s" until the countdown ends.
        const int seconds = std::max(1, int(std::lround(left)));
        m_button->setText(QStringLiteral("%1s").arg(seconds));
    }
    fitButton();
}

void MVSMSCodeTextField::closeTimer()
{
    m_timer->stop();
}

void MVSMSCodeTextField::showEvent(QShowEvent *event)
{
    MVTextField::showEvent(event);
    // Resume from the start time: a countdown that ran out while hidden ends now.
    if (m_countingDown) {
        ensureTimer();
        countDown();
    }
}

void MVSMSCodeTextField::hideEvent(QHideEvent *event)
{
    MVTextField::hideEvent(event);
    // Only the timer stops. m_countingDown and m_startMs are kept, so showEvent can resume the
    // countdown.
    closeTimer();
}

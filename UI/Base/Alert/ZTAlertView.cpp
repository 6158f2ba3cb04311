/*
 * Runs a wait overlay inside one view. A self-rescheduling 100 ms tick turns the spinner and
 * watches the deadline. Once the deadline passes, the tick shows Cancel and fires the time-out
 * handle one time. stopAnimationWithTitle swaps the spinner for a success or failure mark, then
 * dismisses 1.5 s later. All timing goes through ZTAlertClock, so a manual clock drives the ticks
 * and the end delay. A generation counter makes sure that any stop, dismiss or reschedule leaves
 * just the newest tick chain alive.
 */
#include "Base/Alert/ZTAlertView.h"

#include "Base/Alert/ZTAlertClock.h"
#include "Base/ZTButton.h"
#include "Base/ZTLabel.h"
#include "Base/ZTTextHelpers.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace {

// The spinner (twelve fading spokes turned by the step angle) and the two
// end-state marks, drawn in the text colour of the mode.
class ZTWaitIndicator : public QWidget
{
public:
    using QWidget::QWidget;
    int angle = 0;
    int state = 0; // 0 spinner, 1 success, 2 failure
    QColor color = Qt::black;

protected:
    // Draws twelve spokes 30 degrees apart, or a circled mark for states 1 and 2.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        // In the 60×60 box that layoutBox gives, the radius is 26, so the spokes run from about
        // 11.7 to 23.4 pixels out from the centre.
        const double radius = std::min(width(), height()) / 2.0 - 4;
        if (state == 0) {
            painter.translate(centre);
            painter.rotate(angle);
            for (int i = 0; i < 12; ++i) {
                QColor spoke = color;
                // The alpha rises with each spoke, from about 0.22 on the first to 1.0 on the
                // twelfth, which gives the fading tail.
                spoke.setAlphaF(0.15 + 0.85 * (i + 1) / 12.0);
                painter.setPen(QPen(spoke, 3.5, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
                painter.rotate(30);
            }
            return;
        }
        const QColor mark = state == 1 ? QColor(0x34, 0xA8, 0x53) : QColor(0xE0, 0x3E, 0x3E);
        painter.setPen(QPen(mark, 3));
        painter.drawEllipse(centre, radius * 0.8, radius * 0.8);
        painter.setPen(QPen(mark, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double r = radius * 0.8;
        if (state == 1) {
            QPainterPath tick;
            tick.moveTo(centre + QPointF(-r * 0.45, 0.0));
            tick.lineTo(centre + QPointF(-r * 0.1, r * 0.35));
            tick.lineTo(centre + QPointF(r * 0.5, -r * 0.35));
            painter.drawPath(tick);
        } else {
            painter.drawLine(centre + QPointF(-r * 0.35, -r * 0.35), centre + QPointF(r * 0.35, r * 0.35));
            painter.drawLine(centre + QPointF(-r * 0.35, r * 0.35), centre + QPointF(r * 0.35, -r * 0.35));
        }
    }
};

} // namespace

ZTAlertView::ZTAlertView(QWidget *parent)
    : ZTBaseAlertView(parent)
{
    m_indicator = new ZTWaitIndicator(box());
    m_titleLabel = new ZTLabel(box());
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(ZTTextHelpers::systemFont(15));
    m_titleLabel->setText(ZTLocalizedString(QStringLiteral("tips_please_wait")));
    m_cancelButton = new ZTButton(this);
    m_cancelButton->setFont(ZTTextHelpers::systemFont(13));
    m_cancelButton->setTitle(ZTLocalizedString(QStringLiteral("action_cancel")), ZTButtonStateNormal);
    m_cancelButton->setCornerRadius(5);
    m_cancelButton->setBorderWidth(1);
    m_cancelButton->hide();
    // The button stays hidden until the time-out check in loadingViewTransformRotation shows it.
    m_cancelButton->addTarget(this, [this](ZTButton *) { cancel(); });
    // A wait asks nothing, so the alert centre never answers it.
}

ZTAlertView::~ZTAlertView()
{
    // Bumps the generation, so a tick that is still queued after destruction does nothing.
    stopTicking();
}

ZTAlertView *ZTAlertView::animateAtView(QWidget *view)
{
    return animateAtView(view, QStringLiteral("tips_please_wait"), 10);
}

ZTAlertView *ZTAlertView::animateAtView(QWidget *view, std::function<void()> cancelBlock)
{
    ZTAlertView *alert = animateAtView(view);
    if (alert)
        alert->setCancelBlock(std::move(cancelBlock));
    return alert;
}

ZTAlertView *ZTAlertView::animateAtView(QWidget *view, const QString &titleKey)
{
    return animateAtView(view, titleKey, 10);
}

ZTAlertView *ZTAlertView::animateAtView(QWidget *view, const QString &titleKey, double timeoutSeconds,
                                        std::function<void()> timeoutHandle)
{
    auto *alert = createAtView<ZTAlertView>(view);
    if (!alert)
        return nullptr;
    alert->m_titleLabel->setText(titleKey.isEmpty() ? QString() : ZTLocalizedString(titleKey));
    alert->setAlertText(alert->m_titleLabel->text());
    // A non-positive time-out uses the largest double as the deadline, so the now() check in the
    // tick can never pass.
    alert->m_timeout = timeoutSeconds > 0 ? ZTAlertClock::now() + timeoutSeconds
                                          : std::numeric_limits<double>::max();
    // Called once when the time-out passes, as the Cancel button appears.
    alert->m_timeoutHandle = std::move(timeoutHandle);
    alert->present();
    alert->startAnimation();
    return alert;
}

void ZTAlertView::startAnimation()
{
    if (m_animating)
        return;
    m_animating = true;
    scheduleTick();
}

void ZTAlertView::scheduleTick()
{
    // Each call starts a new generation; an older tick that is still queued sees a mismatch and
    // stops, so two chains never run at once.
    const quint64 generation = ++m_tickGeneration;
    QPointer<ZTAlertView> self(this);
    ZTAlertClock::singleShot(100, this, [self, generation] {
        if (!self || !self->m_animating || self->m_tickGeneration != generation)
            return;
        // The step may run the time-out handle, which can end the wait; the pointer and the flag
        // are checked again before the next tick is queued.
        self->loadingViewTransformRotation();
        if (self && self->m_animating)
            self->scheduleTick();
    });
}

void ZTAlertView::stopTicking()
{
    m_animating = false;
    ++m_tickGeneration;
}

void ZTAlertView::loadingViewTransformRotation()
{
    // The angle goes 30, 60, …, 360, then back to 30.
    m_angle = nextAngle(m_angle);
    auto *indicator = static_cast<ZTWaitIndicator *>(m_indicator);
    indicator->angle = m_angle;
    indicator->update();
    // The isHidden check lets this branch run only the first time the deadline is passed while the
    // button is still hidden.
    if (ZTAlertClock::now() > m_timeout && m_cancelButton->isHidden()) {
        m_cancelButton->show();
        m_cancelButton->raise();
        if (m_timeoutHandle) {
            // The handle is moved out before it runs, so it runs only once, even if it starts
            // another step.
            auto handle = std::move(m_timeoutHandle);
            handle();
        }
    }
}

void ZTAlertView::cancel()
{
    // A second press during the fade-out does nothing, and the block does not run twice.
    if (isDismissing())
        return;
    if (m_cancelBlock) {
        // The block is taken out of the member before it runs, so it can never run again.
        auto block = std::move(m_cancelBlock);
        m_cancelBlock = nullptr;
        block();
    }
    stopTicking();
    dismiss();
}

void ZTAlertView::stopAnimationWithTitle(const QString &title, bool success, std::function<void()> completion)
{
    // A stop with no ticking running still just bumps the generation, which is harmless.
    stopTicking();
    m_endState = success ? 1 : 2;
    static_cast<ZTWaitIndicator *>(m_indicator)->state = m_endState;
    m_indicator->update();
    m_cancelButton->hide();
    m_titleLabel->setText(title);
    setAlertText(title);
    layoutBox();
    letKeyboardGo();
    QPointer<ZTAlertView> self(this);
    // The completion runs after dismiss, so it finds the overlay already on its way out.
    ZTAlertClock::singleShot(1500, this, [self, completion = std::move(completion)] {
        if (!self)
            return;
        self->dismiss();
        if (completion)
            completion();
    });
}

void ZTAlertView::stopAnimationWithUnknwonError()
{
    stopAnimationWithTitle(ZTLocalizedString(QStringLiteral("tips_unknown_error")), false);
}

void ZTAlertView::dismiss()
{
    stopTicking();
    ZTBaseAlertView::dismiss();
}

void ZTAlertView::layoutBox()
{
    ZTBaseAlertView::layoutBox();
    const QRect boxRect = box()->geometry();
    const int w = boxRect.width();
    const int h = boxRect.height();
    // The title strip is 35 high, or 0 without text. Example: a 120×120 box with text puts the
    // indicator at (30, 12) and the title at y 85.
    const int t = m_titleLabel->text().isEmpty() ? 0 : 35;
    m_indicator->setGeometry((w - 60) / 2, (h - 60 - t) / 2, 60, 60);
    m_titleLabel->setGeometry(0, h - t, w, t);
    // The button is centred across the whole overlay; bottom() + 1 is the box's lower edge, and 20
    // is added below it.
    m_cancelButton->setGeometry((width() - 80) / 2, boxRect.bottom() + 1 + 20, 80, 30);
}

void ZTAlertView::styleCancel(bool dark)
{
    // Used on the dimmed background outside the box: light grey in dark mode, mostly opaque white
    // in light mode; both go full white on hover.
    const QColor normal = dark ? QColor(Qt::lightGray) : QColor(255, 255, 255, 217);
    m_cancelButton->setTitleColor(normal, ZTButtonStateNormal);
    m_cancelButton->setTitleColor(Qt::white, ZTButtonStateHover);
    m_cancelButton->setBorderColor(normal, ZTButtonStateNormal);
    m_cancelButton->setBorderColor(Qt::white, ZTButtonStateHover);
    m_cancelButton->updateView();
}

void ZTAlertView::setUpAppearanceLightMode()
{
    ZTBaseAlertView::setUpAppearanceLightMode();
    static_cast<ZTWaitIndicator *>(m_indicator)->color = Qt::black;
    m_titleLabel->setTextColor(Qt::black);
    styleCancel(false);
}

void ZTAlertView::setUpAppearanceDarkMode()
{
    ZTBaseAlertView::setUpAppearanceDarkMode();
    static_cast<ZTWaitIndicator *>(m_indicator)->color = Qt::white;
    m_titleLabel->setTextColor(Qt::white);
    styleCancel(true);
}

/*
 * Draws a 24-point toolbar control whose look follows `m_status`: Idle shows a refresh picture,
 * Connecting shows a centred spinner, and Synchronizing shows a downloading picture under a ring
 * that fills clockwise with `m_progress`. The control listens to the fax manager's pass
 * notifications itself. Each live-progress notification sets Synchronizing and reads the manager's
 * progress, and the completion notification returns the control to Idle. `setStatus` lays out the
 * subviews and tooltip again only when the value changes. A press dims the picture, and a release
 * inside the control calls the stored action while its target is still alive.
 */
#include "FaxList/MVFaxProgressIndicator.h"

#include "Base/MVImageView.h"
#include "Base/MVProgressIndicator.h"
#include "Base/ZTColorFunctions.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"
#include "Service/Manager/ZTFaxManager.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The ring: a faint track and the fill from the top, clockwise, `progress` of the way.
class ProgressRing : public QWidget
{
public:
    explicit ProgressRing(MVFaxProgressIndicator *owner) : QWidget(owner), m_owner(owner)
    {
        // The ring is only a drawing over the control, so clicks fall through to the indicator's
        // own mouse handlers.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The circle is inset by half the pen width so the stroke stays inside the widget. With a
        // side of 24 and a width of 3, the circle is 21 wide and starts at 1.5.
        const double inset = MVFaxProgressIndicator::kLineWidth / 2;
        const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(QColor(128, 128, 128, 51), MVFaxProgressIndicator::kLineWidth));
        painter.drawEllipse(circle);
        // Out-of-range values are clamped for drawing only. At 0 or below, only the faint track is
        // painted.
        const double progress = std::clamp(m_owner->progress(), 0.0, 1.0);
        if (progress <= 0)
            return;
        painter.setPen(QPen(ZTColorWithHex(0xCC0072), MVFaxProgressIndicator::kLineWidth, Qt::SolidLine, Qt::FlatCap));
        // Qt angles: 1/16 degree, counter-clockwise from three o'clock.
        painter.drawArc(circle, 90 * 16, -int(progress * 360 * 16));
    }

private:
    MVFaxProgressIndicator *m_owner;
};

} // namespace

MVFaxProgressIndicator::MVFaxProgressIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    m_progressIndicator = MVProgressIndicator::defaultProgressIndicator(this);
    m_statusImageView = new MVImageView(this);
    m_statusImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_progressView = new ProgressRing(this);
    m_progressView->setGeometry(0, 0, kSide, kSide);
    m_progressView->hide();
    // Centres the spinner at its own size. For example, a 16-point spinner lands at (24 - 16) / 2
    // = 4.
    const QSize spinner = m_progressIndicator->sizeHint();
    m_progressIndicator->setGeometry((kSide - spinner.width()) / 2, (kSide - spinner.height()) / 2, spinner.width(),
                                     spinner.height());
    m_progressIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture keeps a 2-point margin, so it is 20 x 20.
    m_statusImageView->setGeometry(2, 2, kSide - 4, kSide - 4);

    ZTObject::observeNotification(this, kZTFaxManagerWillSyncInboxFaxsNotification, [](const ZTNotification &) {});
    ZTObject::observeNotification(this, kZTFaxManagerBeginSyncInboxFaxsNotification, [](const ZTNotification &) {});
    ZTObject::observeNotification(this, kZTFaxManagerLiveSyncInboxFaxsNotification,
                                  [this](const ZTNotification &) { liveSyncInboxFaxs(); });
    ZTObject::observeNotification(this, kZTFaxManagerSyncInboxFaxsCompletedNotification,
                                  [this](const ZTNotification &) { syncInboxFaxsCompleted(); });
    // This first layout already counts once, so `updateCount()` is 1 right after construction.
    updateSubviews();
}

void MVFaxProgressIndicator::setStatus(unsigned status)
{
    // Repeated live-progress notifications keep the status at Synchronizing, so they redraw only
    // the ring and skip this layout.
    if (status == m_status)
        return;
    m_status = status;
    updateSubviews();
}

void MVFaxProgressIndicator::setProgress(double progress)
{
    // There is no equality check and no clamp here. Every call repaints the ring, and `paintEvent`
    // clamps the value.
    m_progress = progress;
    m_progressView->update();
}

void MVFaxProgressIndicator::updateSubviews()
{
    ++m_updateCount;
    m_progressIndicator->setVisible(m_status == Connecting);
    // The picture shows whenever the spinner is hidden, so it shows in both Idle and
    // Synchronizing.
    m_statusImageView->setVisible(m_progressIndicator->isHidden());
    m_progressView->setVisible(m_status == Synchronizing);
    m_statusImageName = m_status == Synchronizing ? QStringLiteral("base_downloading_center") : QStringLiteral("base_refresh");
    m_statusImageView->setImage(MVImageView::imageNamed(m_statusImageName));
    updateTooltips();
}

void MVFaxProgressIndicator::updateTooltips()
{
    switch (m_status) {
    case Idle:
        setToolTip(ZTLocalizedString(QStringLiteral("action_refresh")));
        break;
    case Connecting:
        setToolTip(ZTLocalizedString(QStringLiteral("text_connecting")));
        break;
    case Synchronizing:
        setToolTip(ZTLocalizedString(QStringLiteral("tips_synchronizing_fax_tooltip")));
        break;
    default:
        // An unknown status keeps whatever tooltip was set before.
        break; // left as it was
    }
}

void MVFaxProgressIndicator::liveSyncInboxFaxs()
{
    // The status is set first, so the ring is visible before it repaints. Without a manager, the
    // previous progress stays.
    setStatus(Synchronizing);
    if (ZTFaxManager *manager = ZTFaxManager::manager())
        setProgress(manager->syncProgress());
}

void MVFaxProgressIndicator::syncInboxFaxsCompleted()
{
    // A completion that arrives while not synchronising, such as during Connecting, just returns
    // to Idle. Without a manager, the pass counts as succeeded.
    if (m_status != Synchronizing) {
        setStatus(Idle);
        return;
    }
    ZTFaxManager *manager = ZTFaxManager::manager();
    if (manager && manager->allSyncFailed())
        showFailed();
    else
        showSucceeded();
}

void MVFaxProgressIndicator::setAction(QObject *target, std::function<void(MVFaxProgressIndicator *)> action)
{
    // `m_target` is a QPointer. Once the target is destroyed, it reads null and clicks no longer
    // run the action.
    m_target = target;
    m_action = std::move(action);
}

void MVFaxProgressIndicator::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_statusImageView->isVisible()) {
        // The effect is parented to the picture. Setting a new graphics effect deletes the
        // previous one, so repeated presses do not pile effects up.
        auto *effect = new QGraphicsOpacityEffect(m_statusImageView);
        effect->setOpacity(0.8);
        m_statusImageView->setGraphicsEffect(effect);
    }
    event->accept();
}

void MVFaxProgressIndicator::mouseReleaseEvent(QMouseEvent *event)
{
    // Clearing the effect deletes it and restores full opacity, whatever the release position.
    m_statusImageView->setGraphicsEffect(nullptr);
    // A release outside the control, after dragging away, cancels the click.
    if (rect().contains(event->position().toPoint()) && m_target && m_action)
        m_action(this);
    event->accept();
}

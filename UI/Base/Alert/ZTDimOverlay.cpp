/*
 * Implements the shared overlay. The constructor builds the rounded ZTAlertBox child, and attachTo
 * parents the overlay to a host and follows the host's resizes through an event filter. Showing
 * lays out, raises, takes a KKKeyboardHold and focus, fades in and registers once with
 * ZTAlertCenter. Dismissing unregisters, drops the filter and the hold, lets clicks through, then
 * hides and deletes after the fade. Subclass hooks (layoutBox, the colour getters,
 * dimmedAreaClicked) feed setBoxRect, applyColours and mousePressEvent, and the shake offset is
 * added on top of the stored box rectangle.
 */
#include "Base/Alert/ZTDimOverlay.h"

#include "Animation/KKAnimations.h"
#include "Base/Alert/ZTAlertCenter.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTEasing.h"
#include "Base/ZTViewAnimation.h"
#include "Base/KKKeyboardHold.h"

#include <QApplication>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

// The rounded box: fill, 1-point border, then the owner's drawing.
class ZTAlertBox : public ZTDrawView
{
public:
    using ZTDrawView::ZTDrawView;
    // Set by applyColours from the overlay's colour hooks.
    QColor fill;
    QColor border;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-point inset keeps the 1-point border stroke, centred on the path, inside the
        // widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        painter.fillPath(path, fill);
        // The clip stops the owner's drawing from spilling over the rounded corners; clipping is
        // lifted before the border so its stroke is not cut in half.
        painter.setClipPath(path);
        if (handle()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            handle()(painter, QRectF(rect()));
            painter.restore();
        }
        painter.setClipping(false);
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }
};

} // namespace

ZTDimOverlay::ZTDimOverlay(QWidget *parent)
    : ZTView(parent)
{
    // The box keeps its own clicks (mode 1); the overlay swallows the rest.
    m_box = new ZTAlertBox(this);
    m_box->build();
    setResponseMode(ResponseSwallow);
    setFocusPolicy(Qt::StrongFocus);
}

ZTDimOverlay::~ZTDimOverlay()
{
    // m_keyboardHold is a QPointer, so this is a no-op when no hold exists or it was already
    // deleted.
    delete m_keyboardHold;
    // An overlay destroyed without dismissOverlay still leaves the alert centre.
    if (m_registered)
        ZTAlertCenter::shared().remove(this);
}

void ZTDimOverlay::attachTo(QWidget *host)
{
    if (!host)
        return;
    m_host = host;
    setParent(host);
    setGeometry(host->rect());
    // The filter lets eventFilter follow later resizes of the host.
    host->installEventFilter(this);
    raise();
    layoutBox();
}

bool ZTDimOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // After a host resize, cover the host again and raise above any children added since.
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        raise();
    }
    return ZTView::eventFilter(watched, event);
}

bool ZTDimOverlay::focusNextPrevChild(bool next)
{
    QList<QWidget *> chain;
    // StrongFocus, set in the constructor, includes tab focus, so the overlay itself is normally
    // the first stop.
    if (focusPolicy() & Qt::TabFocus)
        chain << this;
    // findChildren is recursive, so views inside the box count too; the order is object-tree
    // order, not screen position.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->isVisibleTo(this) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            chain << child;
    }
    // Returning true even with an empty chain keeps Tab from moving focus out of the overlay.
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype size = chain.size();
    // Example: with 3 entries at index 0, Backtab gives (0 - 1 + 3) % 3 = 2, the last entry; focus
    // outside the chain (index -1) starts at entry 0.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : -1) + size) % size;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ZTDimOverlay::letKeyboardGo()
{
    delete m_keyboardHold;
}

void ZTDimOverlay::showOverlay(bool animated)
{
    layoutBox();
    show();
    raise();
    if (!m_keyboardHold && !m_dismissing)
        m_keyboardHold = new KKKeyboardHold(m_host ? m_host.data() : parentWidget(), this);
    setFocus(Qt::OtherFocusReason);
    if (animated && KKAnimations::enabled())
        ZTViewAnimation::animateOpacity(this, fadeInSeconds(), 0.0, 1.0);
    // Registration happens once, so repeated showOverlay calls add no duplicates.
    if (!m_registered) {
        m_registered = true;
        ZTAlertCenter::shared().add(this, m_alertText, m_answer);
    }
}

void ZTDimOverlay::dismissOverlay(bool animated)
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    if (m_registered) {
        m_registered = false;
        ZTAlertCenter::shared().remove(this);
    }
    if (m_host)
        m_host->removeEventFilter(this);
    delete m_keyboardHold;
    // From here clicks fall through to what lies under the fading overlay.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The fade completes later; the QPointer keeps finish from touching an overlay that is already
    // destroyed.
    QPointer<ZTDimOverlay> self(this);
    auto finish = [self](bool = true) {
        if (!self)
            return;
        self->hide();
        self->deleteLater();
    };
    if (animated && KKAnimations::enabled())
        ZTViewAnimation::animateOpacity(this, fadeOutSeconds(), ZTViewAnimation::opacity(this), 0.0, finish);
    else
        finish();
}

void ZTDimOverlay::shake()
{
    // Counted even with animations off, so shakeCount records each refusal either way.
    ++m_shakeCount;
    if (!KKAnimations::enabled())
        return;
    // Four even legs through -10, 10, -10 and back, 0.5 s in all.
    static constexpr int kStops[] = {0, -10, 10, -10, 0};
    QPointer<ZTDimOverlay> self(this);
    ZTViewAnimation::animateValue(this, 0.5, 0.0, 4.0, ZTEaseLinear, 20, [self](double t) {
        if (!self)
            return;
        // Example: t = 2.5 is leg 2 with f = 0.5, giving 10 + (-10 - 10) * 0.5 = 0; t = 4 clamps
        // to leg 3 with f = 1, giving kStops[4] = 0.
        const int leg = std::min(int(t), 3);
        const double f = t - leg;
        self->m_shakeOffset = int(std::lround(kStops[leg] + (kStops[leg + 1] - kStops[leg]) * f));
        // Re-applying the stored rect moves only the widget and leaves m_boxRect unshifted.
        self->setBoxRect(self->m_boxRect);
    });
}

QRect ZTDimOverlay::centredBox(QSize overlay, QSize box)
{
    // Integer halving puts an odd extra point on the right or bottom, e.g. overlay 301 and box 300
    // give x = 0; a smaller overlay gives a negative origin.
    return QRect((overlay.width() - box.width()) / 2, (overlay.height() - box.height()) / 2, box.width(),
                 box.height());
}

void ZTDimOverlay::setAlertText(const QString &text)
{
    m_alertText = text;
    // If not yet registered, the text reaches the centre in showOverlay.
    if (m_registered)
        ZTAlertCenter::shared().setText(this, text);
}

void ZTDimOverlay::layoutBox()
{
    setBoxRect(centredBox(size(), QSize(280, 125)));
}

void ZTDimOverlay::setBoxRect(const QRect &rect)
{
    m_boxRect = rect;
    m_box->setGeometry(rect.translated(m_shakeOffset, 0));
    update();
}

void ZTDimOverlay::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutBox();
}

void ZTDimOverlay::applyColours(bool dark)
{
    setBackgroundColor(dimColor(dark));
    // The cast holds because the constructor always creates m_box as a ZTAlertBox.
    auto *box = static_cast<ZTAlertBox *>(m_box);
    box->fill = boxColor(dark);
    box->border = boxBorderColor(dark);
    box->update();
    update();
}

void ZTDimOverlay::setUpAppearanceLightMode()
{
    applyColours(false);
}

void ZTDimOverlay::setUpAppearanceDarkMode()
{
    applyColours(true);
}

void ZTDimOverlay::paintEvent(QPaintEvent *event)
{
    ZTView::paintEvent(event);
    // A soft black shadow around the box.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box(m_box->geometry());
    // Five rings, each a point wider and shifted a point down, with alpha 12, 10, 8, 6, 4, so the
    // stacked shadow fades outward and sits below the box.
    for (int i = 1; i <= 5; ++i) {
        QPainterPath ring;
        ring.addRoundedRect(box.adjusted(-i, -i + 1, i, i + 1), 5 + i, 5 + i);
        painter.fillPath(ring, QColor(0, 0, 0, 14 - 2 * i));
    }
}

void ZTDimOverlay::mousePressEvent(QMouseEvent *event)
{
    ZTView::mousePressEvent(event);
    // Accepting keeps the press from reaching the host under the overlay.
    event->accept();
    // Presses inside the box are not dimmed-area clicks, and a dismissing overlay reports none.
    if (!m_dismissing && !m_box->geometry().contains(event->position().toPoint()))
        dimmedAreaClicked();
}

/*
 * Shows a progress HUD that covers a host widget, or floats as its own frameless tool window when
 * there is no host, and centres a rounded panel holding an indicator, a title, details and an
 * optional custom view. Class-wide settings such as durations, default style, default background
 * colour and scheduler live in one static shared by every HUD. Setters do not lay out at once:
 * setNeedsLayout coalesces them into one zero-delay relayout, which measures the parts through
 * KKProgressHUDLayout, sizes the panel and then centres it in the host or places the window.
 * Showing goes through addedTo, and hiding goes through hideAnimated and then remove, which
 * deletes the HUD later.
 */
#include "HUD/KKProgressHUD.h"

#include "Base/KKKeyboardHold.h"

#include "Animation/KKAnimations.h"
#include "Appearance/KKAppearanceManager.h"
#include "HUD/KKHUDPanelView.h"
#include "HUD/KKProgressIndicator.h"
#include "Navigation/KKViewOpacity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {

// These values are shared by every HUD. The default style is applied in addedTo, and the durations
// are read each time an animation starts, so changes reach later HUDs and later animations.
struct ClassSettings
{
    double showAnimationDuration = 0.2;
    double scaleAnimationDuration = 0.1;
    int defaultStyle = KKProgressHUDStyleBlur;
    QColor defaultBackgroundColor;
    KKProgressHUD::Scheduler scheduler;
};

// The function-local static is built on first use and lives until the program exits.
ClassSettings &settings()
{
    static ClassSettings shared;
    return shared;
}

// An installed scheduler replaces the timer entirely. Otherwise a single shot runs on qApp with a
// negative delay clamped to 0, so the timer outlives any HUD and its callback must guard itself.
void schedule(int milliseconds, std::function<void()> fn)
{
    if (settings().scheduler) {
        settings().scheduler(milliseconds, std::move(fn));
        return;
    }
    QTimer::singleShot(std::max(0, milliseconds), qApp, std::move(fn));
}

// Plain text shows markup literally. Mouse transparency lets clicks fall through the labels to the
// HUD, which swallows them.
QLabel *makeLabel(QWidget *parent, int pixelSize)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A zero offset spreads the shadow evenly around the panel, and each panel gets its own effect
// object.
void addShadow(QWidget *panel)
{
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    panel->setGraphicsEffect(shadow);
}

} // namespace

KKProgressHUD::KKProgressHUD(QWidget *parent)
    : KKTemplateView(parent)
{
}

double KKProgressHUD::showAnimationDuration() { return settings().showAnimationDuration; }
void KKProgressHUD::setShowAnimationDuration(double seconds) { settings().showAnimationDuration = seconds; }
double KKProgressHUD::scaleAnimationDuration() { return settings().scaleAnimationDuration; }
void KKProgressHUD::setScaleAnimationDuration(double seconds) { settings().scaleAnimationDuration = seconds; }
int KKProgressHUD::defaultStyle() { return settings().defaultStyle; }
void KKProgressHUD::setDefaultStyle(int style) { settings().defaultStyle = style; }
QColor KKProgressHUD::defaultBackgroundColor() { return settings().defaultBackgroundColor; }
void KKProgressHUD::setDefaultBackgroundColor(const QColor &color) { settings().defaultBackgroundColor = color; }
void KKProgressHUD::setScheduler(Scheduler scheduler) { settings().scheduler = std::move(scheduler); }

// Both panels exist at all times and only one is visible per style. The parts start in the blur
// panel and setStyle moves them, while the event filters on the panels turn content changes into
// relayouts.
void KKProgressHUD::initSubviews()
{
    m_blurView = new KKHUDPanelView(this);
    m_solidColorView = new KKHUDPanelView(this);
    addShadow(m_blurView);
    addShadow(m_solidColorView);
    m_blurView->installEventFilter(this);
    m_solidColorView->installEventFilter(this);
    m_progressIndicator = new KKProgressIndicator(m_blurView);
    m_label = makeLabel(m_blurView, 16);
    m_detailsLabel = makeLabel(m_blurView, 14);
    setStyle(KKProgressHUDStyleBlur);
}

// The solid panel's fill is refreshed here only in the solid style, because setStyle sets it on
// every switch. The details text uses the HUD's window text colour at 80% alpha.
void KKProgressHUD::updateAppearance()
{
    // The blurred panel of the platform is a translucent one here.
    // Nearly opaque, so the host's contents do not show through as text would.
    const bool light = KKIsLightAppearance();
    m_blurView->setFillColor(light ? QColor(252, 252, 252, 248) : QColor(58, 58, 62, 248));
    m_blurView->setBorderColor(light ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 28));
    if (m_style == KKProgressHUDStyleSolidColor)
        m_solidColorView->setFillColor(getBackgroundColor());
    QPalette details = m_detailsLabel->palette();
    QColor text = palette().color(QPalette::WindowText);
    text.setAlphaF(0.8);
    details.setColor(QPalette::WindowText, text);
    m_detailsLabel->setPalette(details);
}

QWidget *KKProgressHUD::containerView() const
{
    // Any style other than Blur yields the solid panel.
    return m_style == KKProgressHUDStyleBlur ? static_cast<QWidget *>(m_blurView) : m_solidColorView;
}

QColor KKProgressHUD::getBackgroundColor() const
{
    // The precedence is the HUD's own colour, then the class default, then a near-opaque white or
    // black chosen by appearance.
    if (m_backgroundColor.isValid())
        return m_backgroundColor;
    if (settings().defaultBackgroundColor.isValid())
        return settings().defaultBackgroundColor;
    return KKIsLightAppearance() ? QColor::fromRgbF(1, 1, 1, 0.95) : QColor::fromRgbF(0, 0, 0, 0.9);
}

void KKProgressHUD::setStyle(int style)
{
    // Reparenting below keeps the visibility each part had before, so a part hidden on purpose
    // stays hidden and a shown one is shown again. An unset custom view is null and is skipped.
    m_style = style;
    m_blurView->setVisible(style == KKProgressHUDStyleBlur);
    m_solidColorView->setVisible(style == KKProgressHUDStyleSolidColor);
    m_solidColorView->setFillColor(getBackgroundColor());
    QWidget *container = containerView();
    for (QWidget *part : {static_cast<QWidget *>(m_progressIndicator), static_cast<QWidget *>(m_label),
                          static_cast<QWidget *>(m_detailsLabel), m_customView.data()}) {
        if (part && part->parentWidget() != container) {
            const bool shown = !part->isHidden();
            part->setParent(container);
            part->setVisible(shown);
        }
    }
    setNeedsLayout();
}

void KKProgressHUD::setBackgroundColor(const QColor &color)
{
    // Setting a colour always switches to the solid style; an invalid colour still switches, but
    // the fill falls back through getBackgroundColor.
    m_backgroundColor = color;
    setStyle(KKProgressHUDStyleSolidColor);
}

void KKProgressHUD::setMode(int mode)
{
    m_mode = mode;
    setNeedsLayout();
    // Only modes that show work running hold the keyboard, so a mode change may take or release
    // the hold.
    updateKeyboardHold();
}

void KKProgressHUD::setCustomView(QWidget *view)
{
    // Passing the current view again skips this branch, and the view is simply reparented and
    // shown.
    if (m_customView && m_customView != view) {
        // Replaced, not deleted: the caller may still hold it.
        m_customView->hide();
        m_customView->removeEventFilter(this);
    }
    m_customView = view;
    if (view) {
        view->setParent(containerView());
        // The filter makes text or visibility changes inside the custom view trigger a relayout.
        view->installEventFilter(this);
        view->show();
    }
    setNeedsLayout();
}

double KKProgressHUD::progress() const
{
    return m_progressIndicator->value();
}

void KKProgressHUD::setProgress(double progress)
{
    m_progressIndicator->setValue(progress);
}

void KKProgressHUD::setProgress(double progress, bool animated)
{
    // Without animation, or with animations disabled, the value is set directly.
    if (!animated || !KKAnimations::enabled()) {
        setProgress(progress);
        return;
    }
    // Each animated call starts its own 250 ms glide from the current value to the target clamped
    // to [0,1], and the animation deletes itself when stopped.
    auto *glide = new QPropertyAnimation(m_progressIndicator, "value", this);
    glide->setDuration(250);
    glide->setStartValue(m_progressIndicator->value());
    glide->setEndValue(std::clamp(progress, 0.0, 1.0));
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void KKProgressHUD::setPadding(double padding) { m_padding = padding; setNeedsLayout(); }
void KKProgressHUD::setMinimumMargin(double margin) { m_minimumMargin = margin; setNeedsLayout(); }
void KKProgressHUD::setInteritemSpacing(double spacing) { m_interitemSpacing = spacing; setNeedsLayout(); }
void KKProgressHUD::setPreferredMaxLayoutWidth(double width) { m_preferredMaxLayoutWidth = width; setNeedsLayout(); }
void KKProgressHUD::setSquare(bool square) { m_square = square; setNeedsLayout(); }
void KKProgressHUD::setCenterOffset(const QPointF &offset) { m_centerOffset = offset; setNeedsLayout(); }

KKProgressHUDLayout::Measure KKProgressHUD::measureFor(QLabel *label) const
{
    // A label takes part only when it sits in the current panel, has text and is not hidden.
    // Otherwise an empty Measure is returned, and layoutContainerViewSubviews leaves that label
    // out and keeps its old geometry.
    const bool takesPart = label && label->parentWidget() == containerView() && !label->text().isEmpty()
                           && !label->isHidden();
    if (!takesPart)
        return {};
    return [label](double maxWidth) {
        const QFontMetricsF metrics(label->font());
        // The text wraps in a tall box; maxWidth below 1 is raised to 1, and the result is never
        // wider than maxWidth and is rounded up to whole pixels.
        const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1.0, maxWidth), 1e6),
                                                Qt::AlignHCenter | Qt::TextWordWrap, label->text());
        return QSizeF(std::ceil(std::min(box.width(), std::max(1.0, maxWidth))), std::ceil(box.height()));
    };
}

void KKProgressHUD::layoutContainerViewSubviews()
{
    // Clearing the flag first makes a queued deferred relayout a no-op after a direct one from a
    // resize or show.
    m_layoutPending = false;
    KKProgressHUDLayout::Input input;
    input.mode = m_mode;
    input.padding = m_padding;
    input.interitemSpacing = m_interitemSpacing;
    input.square = m_square;
    // Only an embedded HUD passes the host's width; an own window lays out with no host width.
    input.maxLayoutWidth = KKProgressHUDLayout::widthLimit(
        m_preferredMaxLayoutWidth,
        !m_ownWindow && parentWidget() ? std::optional<double>(parentWidget()->width()) : std::nullopt,
        m_minimumMargin);

    QWidget *container = containerView();
    KKProgressIndicator *indicator = m_progressIndicator;
    // This relies on the mode order. Modes from Indeterminate through LoadingText spin
    // indeterminately, LoadingText uses the small size, and DeterminateBar draws a bar.
    if (m_mode >= KKProgressHUDModeIndeterminate && m_mode <= KKProgressHUDModeDeterminateBar) {
        if (indicator->parentWidget() != container)
            indicator->setParent(container);
        indicator->setIndicatorStyle(m_mode == KKProgressHUDModeDeterminateBar ? KKProgressIndicator::Bar
                                                                               : KKProgressIndicator::Spinning);
        indicator->setIndeterminate(m_mode <= KKProgressHUDModeLoadingText);
        if (m_mode <= KKProgressHUDModeLoadingText)
            indicator->startAnimation();
        else
            indicator->stopAnimation();
        indicator->setControlSize(m_mode == KKProgressHUDModeLoadingText ? KKProgressIndicator::Small
                                                                         : KKProgressIndicator::Regular);
        indicator->show();
        input.indicator = QSizeF(indicator->sizeHint());
    } else {
        indicator->stopAnimation();
        indicator->hide();
        // Text mode hides the custom view as well, while other indicator-free modes keep it.
        if (m_mode == KKProgressHUDModeText && m_customView)
            m_customView->hide();
    }

    // LoadingText never includes the custom view or the details label.
    if (m_mode != KKProgressHUDModeLoadingText && m_customView && !m_customView->isHidden()
        && m_customView->parentWidget() == container) {
        QSizeF size = m_customView->size();
        // For a button, a valid sizeHint is taken in place of its current size; any other custom
        // view keeps the size its owner gave it.
        if (qobject_cast<QAbstractButton *>(m_customView) && m_customView->sizeHint().isValid())
            size = m_customView->sizeHint();
        input.customView = size;
    }
    input.title = measureFor(m_label);
    if (m_mode != KKProgressHUDModeLoadingText)
        input.details = measureFor(m_detailsLabel);

    const KKProgressHUDLayout::Result result = KKProgressHUDLayout::layout(input);
    // Only the parts that were given a measure or a size are placed.
    container->resize(result.panel.toSize());
    if (input.indicator)
        indicator->setGeometry(result.indicator.toRect());
    if (input.customView)
        m_customView->setGeometry(result.customView.toRect());
    if (input.title)
        m_label->setGeometry(result.title.toRect());
    if (input.details)
        m_detailsLabel->setGeometry(result.details.toRect());
}

void KKProgressHUD::layoutContainerView()
{
    QWidget *container = containerView();
    // The panel is centred with x moving right and y moving up. For example, a 400×300 HUD with a
    // 100×80 panel and offset (0,20) gives x = 150 and y = 110 − 20 = 90.
    const double x = (width() - container->width()) / 2.0 + m_centerOffset.x();
    // Like the offset's origin, a positive y moves the panel up.
    const double y = (height() - container->height()) / 2.0 - m_centerOffset.y();
    container->move(int(std::lround(x)), int(std::lround(y)));
}

void KKProgressHUD::placeOwnWindow()
{
    // The window takes the panel's size, is centred horizontally and is raised by 20% of the
    // screen height, with a fixed area used when there is no screen. For example, on a 1920×1080
    // screen a 200×100 panel lands at x = 860 and y = 490 − 216 = 274.
    const QSize wanted = containerView()->size();
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    const int x = area.x() + (area.width() - wanted.width()) / 2;
    const int y = int(area.y() + (area.height() - wanted.height()) / 2.0 - 0.2 * area.height());
    setGeometry(QRect(QPoint(x, y), wanted));
    // The panel fills the window from its origin.
    containerView()->move(0, 0);
}

void KKProgressHUD::relayout()
{
    layoutContainerViewSubviews();
    if (m_ownWindow)
        placeOwnWindow();
    else
        layoutContainerView();
}

void KKProgressHUD::setNeedsLayout()
{
    // Any number of setters within one event-loop turn produce a single relayout.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_layoutPending)
            relayout();
    });
}

void KKProgressHUD::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    // An own window is sized by placeOwnWindow, not by resizes.
    if (!m_ownWindow)
        relayout();
}

bool KKProgressHUD::event(QEvent *event)
{
    // Polish and Show lay out synchronously, so the panel has its geometry before it is painted.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        relayout();
    return KKTemplateView::event(event);
}

bool KKProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    // The host's resize keeps the HUD covering it. Layout requests and visibility changes from the
    // panels or the custom view schedule a relayout, while the host's own are ignored.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !m_ownWindow) {
        // Covers the host whatever its size.
        setGeometry(parentWidget()->rect());
    } else if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ShowToParent
               || event->type() == QEvent::HideToParent) {
        // A text, font or visibility changed inside the panel.
        if (watched != parentWidget())
            setNeedsLayout();
    }
    return KKTemplateView::eventFilter(watched, event);
}

// Accepting the presses keeps them from reaching the widgets under the HUD.
void KKProgressHUD::mousePressEvent(QMouseEvent *event) { event->accept(); }
void KKProgressHUD::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void KKProgressHUD::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void KKProgressHUD::addedTo(QWidget *host, bool animated)
{
    // A HUD that was already shown leaves its old host first.
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
        setParent(nullptr);
    }
    if (!host) {
        // Without a host the HUD floats on top and never takes focus. It neither fades in, holds
        // the keyboard nor sets m_shown.
        m_ownWindow = true;
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                       | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setStyle(settings().defaultStyle);
        layoutContainerViewSubviews();
        placeOwnWindow();
        show();
        return;
    }

    m_ownWindow = false;
    // A HUD of the same class or a subclass already on the host is removed without animation.
    if (KKProgressHUD *former = HUDForView(host, *metaObject()); former && former != this)
        former->hideAnimated(false);
    setParent(host);
    host->installEventFilter(this);
    // No control under the HUD keeps the keyboard.
    if (QWidget *focus = host->window()->focusWidget())
        focus->clearFocus();
    // Any style set before this call gives way to the class default.
    setStyle(settings().defaultStyle);
    setGeometry(host->rect());
    relayout();
    raise();
    show();
    m_shown = true;
    updateKeyboardHold();
    // The fade runs from 0 to 1 over showAnimationDuration, converted to milliseconds.
    if (animated && KKAnimations::enabled()) {
        QPropertyAnimation *fade =
            KKViewOpacity::animation(this, 0.0, 1.0, int(std::lround(settings().showAnimationDuration * 1000)));
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

KKProgressHUD *KKProgressHUD::HUDForView(QWidget *host, const QMetaObject &metaObject)
{
    if (!host)
        return nullptr;
    // Children are scanned from the last one, so the most recently added matching HUD is found;
    // inherits also matches subclasses.
    const QObjectList children = host->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->metaObject()->inherits(&metaObject))
            return static_cast<KKProgressHUD *>(*it);
    }
    return nullptr;
}

void KKProgressHUD::hideHUDForView(QWidget *host, bool animated, const QMetaObject &metaObject)
{
    if (KKProgressHUD *hud = HUDForView(host, metaObject))
        hud->hideAnimated(animated);
}

// Only a HUD that shows work running holds the keyboard: a command under it
// must not run twice. A message (a text, a success image) hides by itself and
// leaves the keys to the page, so the user can type on at once.
void KKProgressHUD::updateKeyboardHold()
{
    // The hold is created once while the HUD is waiting, shown, not hiding and embedded in a host;
    // in every other state it is deleted.
    const bool waiting = m_mode >= KKProgressHUDModeIndeterminate && m_mode <= KKProgressHUDModeDeterminateBar;
    QWidget *host = parentWidget();
    if (waiting && m_shown && !m_hiding && host && !m_ownWindow) {
        if (!m_keyboardHold)
            m_keyboardHold = new KKKeyboardHold(host, this);
    } else {
        delete m_keyboardHold;
    }
}

void KKProgressHUD::remove()
{
    delete m_keyboardHold;
    if (QWidget *host = parentWidget())
        host->removeEventFilter(this);
    // An own window is also closed. deleteLater lets remove run from the fade's finished signal
    // while that animation is still running.
    hide();
    if (m_ownWindow)
        close();
    setParent(nullptr);
    deleteLater();
}

void KKProgressHUD::hideAnimated(bool animated)
{
    // Repeated hides are ignored once a hide has begun, including one still fading.
    if (m_hiding)
        return;
    // A HUD on its way out no longer holds the keyboard.
    delete m_keyboardHold;
    if (!animated || !KKAnimations::enabled()) {
        m_hiding = true;
        remove();
        return;
    }
    m_hiding = true;
    // The fade starts from the current opacity, so a HUD hidden during its own fade-in does not
    // jump.
    QPropertyAnimation *fade = KKViewOpacity::animation(this, KKViewOpacity::opacity(this), 0.0,
                                                        int(std::lround(settings().showAnimationDuration * 1000)));
    connect(fade, &QPropertyAnimation::finished, this, &KKProgressHUD::remove);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void KKProgressHUD::hideAnimated(bool animated, double delaySeconds, std::function<void()> completion)
{
    // A zero delay hides at once and runs the completion synchronously. A negative delay is
    // scheduled with 0 ms, so it runs later.
    if (delaySeconds == 0) {
        hideAnimated(animated);
        if (completion)
            completion();
        return;
    }
    // The completion runs when the hide starts, even when the HUD went first.
    QPointer<KKProgressHUD> guarded(this);
    const int milliseconds = delaySeconds < 0 ? 0 : int(delaySeconds * 1000);
    schedule(milliseconds, [guarded, animated, completion] {
        if (guarded)
            guarded->hideAnimated(animated);
        if (completion)
            completion();
    });
}

KKProgressHUD *KKProgressHUD::showHUDAddedTo(QWidget *host, int mode, const QString &title, bool animated)
{
    KKProgressHUD *made = hud();
    made->setMode(mode);
    // A null title leaves the label as it is, while an empty one clears it.
    if (!title.isNull())
        made->label()->setText(title);
    made->addedTo(host, animated);
    return made;
}

KKProgressHUD *KKProgressHUD::showHUDAddedTo(QWidget *host, bool animated)
{
    return showHUDAddedTo(host, KKProgressHUDModeIndeterminate, QString(), animated);
}

KKProgressHUD *KKProgressHUD::showTextHUDAddedTo(QWidget *host, const QString &title, double hideAfterDelay,
                                                 bool animated)
{
    KKProgressHUD *made = showHUDAddedTo(host, KKProgressHUDModeText, title, animated);
    // The hide is scheduled right after showing.
    made->hideAnimated(animated, hideAfterDelay);
    return made;
}

KKProgressHUD *KKProgressHUD::showTextHUDAddedTo(QWidget *host, const QString &title)
{
    // The delay comes from the title's length.
    return showTextHUDAddedTo(host, title, KKProgressHUDLayout::autoHideDelay(title.size()), true);
}

KKProgressHUD *KKProgressHUD::showLoadingTextHUDAddedTo(QWidget *host, const QString &title, bool animated)
{
    KKProgressHUD *made = showHUDAddedTo(host, KKProgressHUDModeLoadingText, title, animated);
    // Set after showing, these tighter values take effect through the deferred relayout.
    made->setPadding(10);
    made->setInteritemSpacing(5);
    return made;
}

/*
 * A base page view that can follow its parent's size and paint a background colour. It passes or
 * swallows mouse events by response mode, can grey out its controls, and owns a navigation bar
 * that is built on first use. Pushed views cover the whole view and slide in from the right.
 * Popping slides the top view, or the view itself, out to the right and deletes it when the
 * animation ends. The bar is laid out on every resize, raised above later children except the
 * pushed view, and restyled through setUpAppearance.
 */
#include "Base/ZTView.h"

#include "Base/KKPage.h"
#include "Base/ZTAppearance.h"
#include "Base/ZTButton.h"
#include "Base/ZTColorFunctions.h"
#include "Base/ZTDrawView.h"
#include "Base/ZTDrawing.h"
#include "Base/ZTLabel.h"
#include "Base/ZTNavigationBarLayout.h"
#include "Base/ZTTextHelpers.h"
#include "Base/ZTViewAnimation.h"
#include "Expand/Language/ZTLocalizedString.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

ZTView::ZTView(QWidget *parent)
    : KKTemplateView(parent)
{
}

ZTView::~ZTView() = default;

void ZTView::setFillsSuperview(bool fills)
{
    // Repeating the current value returns early, so the filter is never installed twice.
    if (fills == m_fillsSuperview)
        return;
    m_fillsSuperview = fills;
    if (QWidget *superview = parentWidget()) {
        if (fills) {
            // The parent is watched for resizes, and eventFilter copies its rect each time.
            // Without a parent, only the flag is set.
            superview->installEventFilter(this);
            setGeometry(superview->rect());
        } else {
            superview->removeEventFilter(this);
        }
    }
}

bool ZTView::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on; watching the parent never consumes its events.
    if (m_fillsSuperview && watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return KKTemplateView::eventFilter(watched, event);
}

void ZTView::setBackgroundColor(const QColor &color)
{
    // An invalid colour is stored as transparent, which paintEvent then skips.
    m_backgroundColor = color.isValid() ? color : QColor(Qt::transparent);
    update();
}

void ZTView::setResponseMode(unsigned mode)
{
    m_responseMode = mode;
}

// Walks the tree depth-first, calling the block on each widget before its children. A child that
// is a window is skipped together with everything under it.
void ZTView::enumerateSubviewsUsingBlock(const std::function<void(QWidget *)> &block, QWidget *view) const
{
    if (!block)
        return;
    const QWidget *root = view ? view : this;
    for (QObject *child : root->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        block(widget);
        enumerateSubviewsUsingBlock(block, widget);
    }
}

namespace {

bool isControl(QWidget *widget)
{
    return qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractSlider *>(widget)
        || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QComboBox *>(widget)
        || qobject_cast<QLineEdit *>(widget) || qobject_cast<QLabel *>(widget);
}

} // namespace

void ZTView::setUserInteractionDisabled(bool disabled)
{
    m_userInteractionDisabled = disabled;
    // The view stops taking mouse events itself, and each descendant below is disabled or faded.
    setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
    const double alpha = disabled ? 0.5 : 1.0;
    enumerateSubviewsUsingBlock([&](QWidget *widget) {
        if (auto *text = qobject_cast<QTextEdit *>(widget)) {
            // Text editors become read-only rather than disabled and are faded to half opacity.
            text->setReadOnly(disabled);
            ZTViewAnimation::setOpacity(text, alpha);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            plain->setReadOnly(disabled);
            ZTViewAnimation::setOpacity(plain, alpha);
        } else if (isControl(widget)) {
            // Labels count as controls too, so they are disabled and also faded to half opacity.
            widget->setEnabled(!disabled);
            // Labels grey out; editable fields and buttons show their own disabled look.
            if (qobject_cast<QLabel *>(widget))
                ZTViewAnimation::setOpacity(widget, alpha);
        }
    });
}

void ZTView::removeFromSuperview()
{
    // Detaching is all: the owner may add the view again, or delete it.
    QWidget *superview = parentWidget();
    if (!superview)
        return;
    hide();
    superview->removeEventFilter(this);
    setParent(nullptr);
    // The block is called through a copy, so it can clear or replace m_removeBlock while it runs.
    if (m_removeBlock) {
        const auto block = m_removeBlock;
        block();
    }
}

// Mouse handling by response mode.

void ZTView::handleByMode(QEvent *event)
{
    // An ignored event goes on to the parent widget, which is how every mode other than
    // ResponseSwallow lets clicks fall through.
    if (m_responseMode == ResponseSwallow)
        event->accept();
    else
        event->ignore(); // plain widgets and mode 2 hand the event to the parent
}

void ZTView::mousePressEvent(QMouseEvent *event)
{
    // A click anywhere in the view can take focus away from the window's focused widget, which
    // ends editing in a field.
    if (m_resignFirstResponderIfMouseDown) {
        if (QWidget *focus = window()->focusWidget())
            focus->clearFocus();
    }
    handleByMode(event);
}

void ZTView::mouseReleaseEvent(QMouseEvent *event)
{
    handleByMode(event);
}

void ZTView::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleByMode(event);
}

void ZTView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves with a button held are drags; plain moves are handled as by any widget.
    if (event->buttons() != Qt::NoButton)
        handleByMode(event);
    else
        event->ignore();
}

void ZTView::wheelEvent(QWheelEvent *event)
{
    handleByMode(event);
}

void ZTView::paintEvent(QPaintEvent *)
{
    // A fully transparent background is not painted at all.
    if (m_backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

void ZTView::updateLocalizableStrings()
{
    if (m_backButton)
        m_backButton->setToolTip(ZTLocalizedString(QStringLiteral("tips_navigation_back")));
    // The back button's tooltip is refreshed first, then the view's own strings.
    setUpLocalizableStrings();
}

// Appearance.

void ZTView::setUpAppearance()
{
    if (ZTAppearance::appearance()->mode() != 0)
        setUpAppearanceDarkMode();
    else
        setUpAppearanceLightMode();
}

void ZTView::paintNavigationBar(QPainter &painter, const QRectF &bounds)
{
    const bool dark = ZTAppearance::appearance()->isDarkMode();
    if (m_navigationBarBargradation) {
        if (dark)
            ZTDrawing::drawLinearGradient(painter, bounds, ZTDeviceColorWithHex(0x323232),
                                          ZTDeviceColorWithHex(0x2A2A2A));
        else
            ZTDrawing::drawLinearGradient(painter, bounds, ZTDeviceColorWithHex(0xE5E5E5),
                                          ZTDeviceColorWithHex(0xD2D1D1));
    }
    const double y = bounds.height() - 0.5;
    // A 1-pixel line at height minus 0.5 is centred on the last pixel row: with a 50-pixel bar, y
    // = 49.5 covers row 49 only.
    ZTDrawing::drawLine(painter, 0, y, bounds.width(), y, 1, dark ? QColor(Qt::black) : ZTColorWithHex(0xECEDF0));
}

void ZTView::setUpAppearanceLightMode()
{
    if (!m_navigationBar)
        return;
    // With the gradient on, the bar is made transparent so that the painted gradient shows.
    m_navigationBar->setBackgroundColor(m_navigationBarBargradation ? QColor(Qt::transparent) : QColor(Qt::white));
    m_titleLabel->setTextColor(ZTColorWithHex(0x555555));
    m_backButton->setImage(ZTIconNamed(QStringLiteral("BackButtonGray")), ZTButtonStateNormal);
    m_navigationBar->update();
}

void ZTView::setUpAppearanceDarkMode()
{
    if (!m_navigationBar)
        return;
    m_navigationBar->setBackgroundColor(m_navigationBarBargradation ? QColor(Qt::transparent)
                                                                    : ZTColorWithHex(0x353535));
    m_titleLabel->setTextColor(Qt::white);
    m_backButton->setImage(ZTIconNamed(QStringLiteral("BackButton")), ZTButtonStateNormal);
    m_navigationBar->update();
}

// The navigation bar.

ZTDrawView *ZTView::navigationBar()
{
    // The bar and its children are built once, on first use, and then reused.
    if (m_navigationBar)
        return m_navigationBar;
    m_navigationBar = KKMake<ZTDrawView>();
    m_navigationBar->setResponseMode(ResponseSwallow);
    m_navigationBar->drawHandle([this](QPainter &painter, const QRectF &bounds) { paintNavigationBar(painter, bounds); });

    m_titleLabel = new ZTLabel(m_navigationBar);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(ZTTextHelpers::systemFont(14));
    m_titleLabel->setText(m_navigationBarTitle);

    m_backButton = new ZTButton(m_navigationBar);
    m_backButton->setImagePosition(ZTButton::ImageOnly);
    m_backButton->setImageScaling(ZTButton::ScaleProportionallyUpOrDown);
    // The back button pops this view itself, not a pushed top view.
    m_backButton->addTarget(this, [this](ZTButton *) { popView(); });

    // Right buttons set before the bar existed are moved into it now; buttons already deleted are
    // skipped.
    for (const QPointer<QWidget> &button : std::as_const(m_rightBarButtons)) {
        if (button)
            button->setParent(m_navigationBar);
    }
    m_navigationBar->setVisible(m_hasNavigationBar);
    m_backButton->setVisible(m_hasBackButton);
    for (const QPointer<QWidget> &button : std::as_const(m_rightBarButtons)) {
        if (button)
            button->show();
    }
    setUpAppearance();
    m_backButton->setToolTip(ZTLocalizedString(QStringLiteral("tips_navigation_back")));
    // setParent hides a widget, so visibility is set again right after reparenting.
    m_navigationBar->setParent(this);
    m_navigationBar->setVisible(m_hasNavigationBar);
    m_navigationBar->raise();
    layoutNavigationBar();
    return m_navigationBar;
}

ZTLabel *ZTView::navigationBarTitleLabel()
{
    // Builds the bar if needed, so the label is never null here; backButton below does the same.
    navigationBar();
    return m_titleLabel;
}

ZTButton *ZTView::backButton()
{
    navigationBar();
    return m_backButton;
}

void ZTView::setHasNavigationBar(bool has)
{
    m_hasNavigationBar = has;
    // Turning the bar on builds it; turning it off while none exists builds nothing.
    if (has || m_navigationBar)
        navigationBar()->setVisible(has);
    layoutNavigationBar();
}

QList<QWidget *> ZTView::rightBarButtons() const
{
    QList<QWidget *> buttons;
    for (const QPointer<QWidget> &button : m_rightBarButtons) {
        if (button)
            buttons << button;
    }
    return buttons;
}

void ZTView::setRightBarButtons(const QList<QWidget *> &buttons)
{
    for (const QPointer<QWidget> &old : std::as_const(m_rightBarButtons)) {
        // Old buttons that are not in the new list are hidden, not deleted; their parent does not
        // change.
        if (old && !buttons.contains(old.data()))
            old->hide();
    }
    m_rightBarButtons.clear();
    for (QWidget *button : buttons)
        m_rightBarButtons << button;
    // Without a bar, the buttons are only stored, and navigationBar() moves them in when it builds
    // the bar.
    if (m_navigationBar) {
        for (QWidget *button : buttons) {
            button->setParent(m_navigationBar);
            button->show();
        }
    }
    layoutNavigationBar();
}

void ZTView::setNavigationBarTitle(const QString &title)
{
    m_navigationBarTitle = title;
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

void ZTView::setHasBackButton(bool has)
{
    m_hasBackButton = has;
    // Before the bar exists, only the flag is stored; navigationBar() applies it when it builds
    // the button.
    if (m_navigationBar)
        m_backButton->setVisible(has);
}

double ZTView::navigationBarHeight() const
{
    if (!m_hasNavigationBar)
        return 0;
    // A height below 1 means unset and gives 50: 0 or 0.5 give 50, and 44 gives 44.
    return m_navigationBarHeight < 1 ? 50 : m_navigationBarHeight;
}

void ZTView::setNavigationBarHeight(double height)
{
    m_navigationBarHeight = height;
    layoutNavigationBar();
}

void ZTView::setNavigationBarBargradation(bool gradient)
{
    m_navigationBarBargradation = gradient;
    // Re-applies the appearance, which chooses between a transparent and a plain bar background.
    if (m_navigationBar)
        setUpAppearance();
}

QRect ZTView::contentRect() const
{
    // The bar's height, or 0 without a bar, is cut off the top.
    const int top = int(navigationBarHeight());
    return rect().adjusted(0, top, 0, 0);
}

void ZTView::layoutNavigationBar()
{
    if (!m_hasNavigationBar || !m_navigationBar)
        return;
    const QList<QWidget *> buttons = rightBarButtons();
    const ZTNavigationBarLayout layout =
        ZTNavigationBarLayout::layout(width(), navigationBarHeight(), int(buttons.size()));
    m_navigationBar->setGeometry(layout.bar.toRect());
    m_backButton->setGeometry(layout.backButton.toRect());
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setGeometry(layout.rightButtons[std::size_t(i)].toRect());
    m_titleLabel->setGeometry(layout.title.toRect());
}

void ZTView::layoutTopView()
{
    // A pushed view covers the whole view, bar included.
    if (m_topView)
        m_topView->setGeometry(rect());
}

void ZTView::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    layoutNavigationBar();
    layoutTopView();
}

void ZTView::childEvent(QChildEvent *event)
{
    KKTemplateView::childEvent(event);
    // The bar stays in front of views added later, except a pushed view.
    if (event->type() == QEvent::ChildAdded && m_hasNavigationBar && m_navigationBar
        && event->child() != m_navigationBar && event->child() != m_topView.data() && event->child()->isWidgetType())
        m_navigationBar->raise();
}

// Pushed views.

void ZTView::pushView(QWidget *view)
{
    if (!view)
        return;
    m_topView = view;
    view->setParent(this);
    layoutTopView();
    view->show();
    view->raise();
    if (auto *pushed = qobject_cast<ZTView *>(view)) {
        // The pushed view swallows mouse events, so clicks do not fall through to the page beneath
        // it. It also gets a bar with a back button, in the same style.
        pushed->setResponseMode(ResponseSwallow);
        pushed->setNavigationBarBargradation(m_navigationBarBargradation);
        pushed->setHasNavigationBar(true);
        pushed->setHasBackButton(true);
        const QPoint end = pushed->pos();
        // Starts one width to the right at the same height and slides to its final place over 0.2.
        ZTViewAnimation::animatePosition(pushed, 0.2, QPointF(pushed->width(), end.y()), end);
    }
}

void ZTView::pushViewControll(KKPage *page)
{
    if (!page)
        return;
    m_topViewController = page;
    // Only a page that is also a ZTView shows the page title in its bar.
    if (auto *view = qobject_cast<ZTView *>(page))
        view->setNavigationBarTitle(page->title());
    pushView(page);
}

void ZTView::popTopViewController()
{
    QWidget *top = m_topView;
    if (!top) {
        m_topViewController = nullptr;
        return;
    }
    auto *view = qobject_cast<ZTView *>(top);
    // A plain widget has no slide animation; it is removed and scheduled for deletion at once.
    if (!view) {
        top->hide();
        top->setParent(nullptr);
        top->deleteLater();
        m_topViewController = nullptr;
        return;
    }
    QPointer<ZTView> self(this);
    QPointer<ZTView> guard(view);
    // Both pointers are checked when the slide ends, since this view or the pushed one may have
    // been deleted during the 0.3 animation.
    ZTViewAnimation::animatePosition(view, 0.3, view->pos(), QPointF(width(), view->y()), [self, guard](bool) {
        if (!self)
            return;
        // A popped view belonged to the stack it was pushed on: it goes.
        if (guard) {
            guard->removeFromSuperview();
            guard->deleteLater();
        }
        self->m_topViewController = nullptr;
    });
}

void ZTView::popView()
{
    // Repeated clicks on Back while the slide runs start no second animation.
    if (m_closing)
        return;
    m_closing = true;
    // Slides out to the parent's right edge, or the view's own width when it has no parent.
    const double endX = parentWidget() ? parentWidget()->width() : width();
    QPointer<ZTView> self(this);
    ZTViewAnimation::animatePosition(this, 0.3, pos(), QPointF(endX, y()), [self](bool) {
        if (!self)
            return;
        // The flag stays set: the view is on its way out, a later call must not pop it again.
        // It belonged to the stack it was pushed on, so it goes.
        self->removeFromSuperview();
        self->deleteLater();
    });
}

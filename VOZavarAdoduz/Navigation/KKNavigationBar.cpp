/*
 * Builds a navigation bar out of stacked child widgets: three interchangeable backgrounds, a
 * container that holds the back button, the left and right items and the title view, and a
 * separator on top. KKNavigationBarLayout computes the geometry. layoutBarSubviews gathers the
 * bar's size, padding, heights and each placed item's requested size, gets rectangles back and
 * applies them in the same order. Setters record state and call setNeedsLayout, which folds any
 * number of requests into one layout on the next event-loop turn, while resize and show lay out at
 * once. An event filter on the container, items and title turns their size-changing events into
 * such requests.
 */
#include "Navigation/KKNavigationBar.h"

#include "Navigation/KKNavigationBarBackButton.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <limits>

KKNavigationBar::KKNavigationBar(QWidget *parent)
    : KKTemplateView(parent)
{
}

void KKNavigationBar::initSubviews()
{
    // Bottom to top: the three backgrounds, the container, the separator.
    m_blurView = new QWidget(this);
    m_blurView->setObjectName(QStringLiteral("KKNavigationBarBlurView"));
    m_blurView->setAutoFillBackground(true);
    m_blurView->hide();
    m_solidColorView = new QWidget(this);
    m_solidColorView->setObjectName(QStringLiteral("KKNavigationBarSolidColorView"));
    m_solidColorView->hide();
    m_imageView = new QLabel(this);
    m_imageView->setScaledContents(true);
    m_imageView->hide();
    m_containerView = new QWidget(this);
    // The filter lets the container's own layout requests and visibility changes reach
    // setNeedsLayout.
    m_containerView->installEventFilter(this);
    m_separator = new QWidget(this);
    m_separator->setAutoFillBackground(true);
    QPalette separatorPalette = m_separator->palette();
    separatorPalette.setColor(QPalette::Window, QColor(0, 0, 0, 26));
    m_separator->setPalette(separatorPalette);

    m_backButton = new KKNavigationBarBackButton(m_containerView);
    m_backButton->installEventFilter(this);

    m_titleLabel = new QLabel(m_containerView);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(14);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // The label ignores the mouse, so clicks fall through to the container beneath it.
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // setTitleView reparents the label into the container and filters it; setBarStyle then shows
    // the solid background and fixes the stacking order.
    setTitleView(m_titleLabel);
    setBarStyle(SolidColor);
}

void KKNavigationBar::updateAppearance()
{
    // No blur behind widgets here: a translucent window colour stands in.
    QPalette blur = m_blurView->palette();
    QColor window = palette().color(QPalette::Window);
    // Keeps the window colour at 0.9 opacity, so what lies behind the bar shows through faintly.
    window.setAlphaF(0.9);
    blur.setColor(QPalette::Window, window);
    m_blurView->setPalette(blur);
}

void KKNavigationBar::setBarStyle(int style)
{
    m_barStyle = style;
    // Exactly one background is visible for the three known styles. Any other value hides all
    // three, and backgroundView then answers null.
    m_blurView->setVisible(style == Blur);
    m_solidColorView->setVisible(style == SolidColor);
    m_imageView->setVisible(style == Image);
    // Bottom to top whatever was raised since: blur, solid colour, image, container, separator.
    m_imageView->lower();
    m_solidColorView->lower();
    m_blurView->lower();
    m_containerView->raise();
    m_separator->raise();
}

QWidget *KKNavigationBar::backgroundView() const
{
    switch (m_barStyle) {
    case SolidColor:
        return m_solidColorView;
    case Blur:
        return m_blurView;
    case Image:
        return m_imageView;
    default:
        return nullptr;
    }
}

void KKNavigationBar::setBarPosition(int position)
{
    m_barPosition = position;
    // updateGeometry is needed because position, height and padding feed sizeHint; setNeedsLayout
    // is needed because they move the items.
    updateGeometry();
    setNeedsLayout();
}

double KKNavigationBar::barHeight() const
{
    // In the title-bar position the bar reports its actual height, not the stored one.
    return m_barPosition == KKNavigationBarLayout::TitleBar ? double(height()) : m_barHeight;
}

void KKNavigationBar::setBarHeight(double height)
{
    m_barHeight = height;
    updateGeometry();
    setNeedsLayout();
}

void KKNavigationBar::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    updateGeometry();
    setNeedsLayout();
}

void KKNavigationBar::setInteritemSpacing(double spacing)
{
    // Spacing only moves items and never changes the intrinsic height, so no updateGeometry is
    // needed.
    m_interitemSpacing = spacing;
    setNeedsLayout();
}

void KKNavigationBar::styleButton(QWidget *item)
{
    if (auto *back = qobject_cast<KKNavigationBarBackButton *>(item)) {
        back->setBordered(m_mellowStyleButtons);
    } else if (auto *button = qobject_cast<QPushButton *>(item)) {
        // Flat square buttons, or bordered rounded ones in the mellow style.
        button->setFlat(!m_mellowStyleButtons);
    } else if (auto *tool = qobject_cast<QToolButton *>(item)) {
        tool->setAutoRaise(!m_mellowStyleButtons);
    } else {
        // Widgets of other types are left untouched and keep their size; styled ones are resized
        // to their new hint below.
        return;
    }
    item->adjustSize();
}

void KKNavigationBar::setMellowStyleButtons(bool mellow)
{
    m_mellowStyleButtons = mellow;
    styleButton(m_backButton);
    for (QWidget *item : leftBarButtonItems())
        styleButton(item);
    for (QWidget *item : rightBarButtonItems())
        styleButton(item);
    // Lays out at once rather than through setNeedsLayout, so the restyled sizes are placed before
    // this returns.
    layoutBarSubviews();
}

QString KKNavigationBar::backButtonTitle() const
{
    return m_backButton->text();
}

void KKNavigationBar::setBackButtonTitle(const QString &title)
{
    // An empty title leaves the chevron alone; otherwise it stands left of the title.
    m_backButton->setText(title);
    setNeedsLayout();
}

QList<QWidget *> KKNavigationBar::alive(const QList<QPointer<QWidget>> &items)
{
    // QPointer turns deleted items into nulls. Dropping them lets the item lists outlive buttons
    // that their owners delete.
    QList<QWidget *> result;
    for (const QPointer<QWidget> &item : items) {
        if (item)
            result.append(item.data());
    }
    return result;
}

void KKNavigationBar::replaceItems(QList<QPointer<QWidget>> &list, const QList<QWidget *> &items)
{
    for (QWidget *former : alive(list)) {
        // A replaced item leaves the bar but lives on (a caller may swap two
        // kept buttons); it stays the bar's child until taken, so nothing leaks.
        if (former->parentWidget() == m_containerView && !items.contains(former)) {
            former->hide();
            former->removeEventFilter(this);
        }
    }
    list.clear();
    for (QWidget *item : items) {
        // Null entries are skipped.
        if (!item)
            continue;
        list.append(item);
        // Only items coming from elsewhere are reparented and shown. An item already in the
        // container keeps its visibility, so one the caller hid stays hidden and takes no space.
        if (item->parentWidget() != m_containerView) {
            item->setParent(m_containerView);
            item->show();
        }
        item->installEventFilter(this);
    }
    setNeedsLayout();
}

void KKNavigationBar::setLeftBarButtonItems(const QList<QWidget *> &items)
{
    replaceItems(m_leftItems, items);
}

void KKNavigationBar::setRightBarButtonItems(const QList<QWidget *> &items)
{
    replaceItems(m_rightItems, items);
}

void KKNavigationBar::setLeftBarButtonItem(QWidget *item)
{
    // A null item clears that side.
    setLeftBarButtonItems(item ? QList<QWidget *>{item} : QList<QWidget *>{});
}

void KKNavigationBar::setRightBarButtonItem(QWidget *item)
{
    setRightBarButtonItems(item ? QList<QWidget *>{item} : QList<QWidget *>{});
}

void KKNavigationBar::setTitleView(QWidget *view)
{
    // Setting the same view again skips the hide and only reapplies parent, filter and show.
    if (m_titleView && m_titleView != view) {
        // A replaced title view leaves the bar but lives on, the bar's child
        // until its owner takes it back.
        m_titleView->hide();
        m_titleView->removeEventFilter(this);
    }
    m_titleView = view;
    if (view) {
        // setParent hides a widget, which is why show follows.
        view->setParent(m_containerView);
        view->installEventFilter(this);
        view->show();
    }
    setNeedsLayout();
}

void KKNavigationBar::setTitle(const QString &title)
{
    // This text only reaches the screen while the built-in label is the title view; setting a
    // custom title view hides the label.
    m_titleLabel->setText(title);
    setNeedsLayout();
}

void KKNavigationBar::setBackgroundColor(const QColor &color)
{
    // Invalid or fully transparent colours turn filling off, so the solid background paints
    // nothing and what lies beneath shows.
    m_solidColorView->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    QPalette palette = m_solidColorView->palette();
    palette.setColor(QPalette::Window, color);
    m_solidColorView->setPalette(palette);
    m_solidColorView->update();
}

void KKNavigationBar::setBackgroundImage(const QPixmap &image)
{
    m_imageView->setPixmap(image);
}

QSize KKNavigationBar::intrinsicContentSizeForWidth(int width) const
{
    // The width is taken as given and only the height is computed. It is rounded up so a
    // fractional height is never clipped: 44.2 becomes 45.
    const double height =
        KKNavigationBarLayout::intrinsicHeight(m_barPosition, m_padding, m_barHeight, titleBarHeight());
    return QSize(width, int(std::ceil(height)));
}

QSize KKNavigationBar::sizeHint() const
{
    // With no parent, the width of the hint is 0.
    return intrinsicContentSizeForWidth(parentWidget() ? parentWidget()->width() : 0);
}

QSizeF KKNavigationBar::requestedSize(QWidget *item)
{
    // Back buttons measure themselves against an unbounded box. Other widgets offer sizeHint, and
    // an invalid hint counts as zero size.
    if (auto *back = qobject_cast<KKNavigationBarBackButton *>(item))
        return back->sizeThatFits(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QSize hint = item->sizeHint();
    return hint.isValid() ? QSizeF(hint) : QSizeF(0, 0);
}

void KKNavigationBar::layoutBarSubviews()
{
    // Clearing the flag first lets a pending timer see that this pass already ran and skip its
    // own.
    m_layoutPending = false;
    KKNavigationBarLayout::Input input;
    input.barSize = size();
    input.position = m_barPosition;
    input.padding = m_padding;
    input.barHeight = m_barHeight;
    input.interitemSpacing = m_interitemSpacing;
    input.titleBarHeight = titleBarHeight();

    // Hidden items, and items moved out of the container, take no space.
    auto placed = [this](QWidget *item) { return item && !item->isHidden() && item->parentWidget() == m_containerView; };
    QList<QWidget *> left;
    // When placed, the back button is always the first left item.
    if (placed(m_backButton))
        left.append(m_backButton);
    for (QWidget *item : leftBarButtonItems()) {
        if (placed(item))
            left.append(item);
    }
    QList<QWidget *> right;
    for (QWidget *item : rightBarButtonItems()) {
        if (placed(item))
            right.append(item);
    }
    // The widget lists and the size vectors share indices, which is how the result rectangles are
    // matched back to widgets below.
    for (QWidget *item : left)
        input.leftItems.push_back(requestedSize(item));
    for (QWidget *item : right)
        input.rightItems.push_back(requestedSize(item));
    if (m_titleView) {
        QSizeF title = requestedSize(m_titleView);
        // The title width is rounded up, so the title view never gets a width just short of what
        // its text needs.
        title.setWidth(std::ceil(title.width()));
        input.title = title;
    }

    const KKNavigationBarLayout::Result result = KKNavigationBarLayout::layout(input);
    // The separator is placed even when the layout reports nothing laid out; in that case the
    // other widgets keep their former geometry.
    m_separator->setGeometry(result.separator.toRect());
    if (!result.laidOut)
        return;
    for (QWidget *background : {m_blurView, m_solidColorView, static_cast<QWidget *>(m_imageView)})
        background->setGeometry(result.background.toRect());
    // toAlignedRect rounds outward, so the container covers every fractional pixel of its
    // rectangle, while the items use toRect.
    m_containerView->setGeometry(result.container.toAlignedRect());
    for (qsizetype i = 0; i < left.size(); ++i)
        left[i]->setGeometry(result.leftItems[size_t(i)].toRect());
    for (qsizetype i = 0; i < right.size(); ++i)
        right[i]->setGeometry(result.rightItems[size_t(i)].toRect());
    // A title view that its owner moved to another parent is left where it is.
    if (m_titleView && m_titleView->parentWidget() == m_containerView)
        m_titleView->setGeometry(result.title.toRect());
}

void KKNavigationBar::setNeedsLayout()
{
    // Only one request is pending at a time; further calls before the timer fires are absorbed.
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    // The timer is tied to this bar, so it does not fire after the bar is destroyed. The flag
    // check drops it when a direct layout has already run.
    QTimer::singleShot(0, this, [this] {
        if (m_layoutPending)
            layoutBarSubviews();
    });
}

void KKNavigationBar::resizeEvent(QResizeEvent *event)
{
    KKTemplateView::resizeEvent(event);
    // Resize and show lay out synchronously, so the items match the new size before the next
    // paint.
    layoutBarSubviews();
}

void KKNavigationBar::showEvent(QShowEvent *event)
{
    KKTemplateView::showEvent(event);
    layoutBarSubviews();
}

bool KKNavigationBar::eventFilter(QObject *watched, QEvent *event)
{
    // Items and the title ask for room when their text, font or visibility changes.
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::FontChange:
        setNeedsLayout();
        break;
    default:
        break;
    }
    // This filter only observes and hands every event on to the base filter.
    return KKTemplateView::eventFilter(watched, event);
}

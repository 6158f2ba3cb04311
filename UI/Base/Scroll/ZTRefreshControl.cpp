/*
 * Drives a pull control for its scroll view, which feeds it the pull distance through
 * setPullingOffset. That call shows the control once the pull is positive and fills the spinner in
 * proportion to the height. beginRefreshing turns the spinner, widens the scroll view's top or
 * bottom inset by the height so the gap stays open, then runs the block. endRefreshing undoes
 * those steps and hides the control. The refreshing flag makes repeated begin or end calls do
 * nothing.
 */
#include "Base/Scroll/ZTRefreshControl.h"

#include "Base/Scroll/ZTRefreshSpinner.h"
#include "Base/Scroll/ZTScrollView.h"
#include "Base/ZTColorFunctions.h"

#include <QPointer>
#include <cmath>

ZTRefreshControl::ZTRefreshControl(QWidget *parent)
    : ZTView(parent)
{
    setResponseMode(ResponseDefault);
}

ZTRefreshControl *ZTRefreshControl::refreshControlWithBlock(std::function<void()> block)
{
    auto *control = KKMake<ZTRefreshControl>();
    control->setBlock(std::move(block));
    return control;
}

void ZTRefreshControl::initSubviews()
{
    ZTView::initSubviews();
    // A height set before the subviews are built is kept; only zero falls back to 40.
    if (m_height == 0)
        m_height = 40;
    m_loadingView = new ZTRefreshSpinner(this);
    layoutSpinner();
}

void ZTRefreshControl::setUpAppearanceLightMode()
{
    ZTView::setUpAppearanceLightMode();
    if (m_loadingView)
        m_loadingView->setColor(ZTColorWithHex(0x808080));
}

void ZTRefreshControl::setUpAppearanceDarkMode()
{
    ZTView::setUpAppearanceDarkMode();
    if (m_loadingView)
        m_loadingView->setColor(ZTColorWithHex(0xB0B0B0));
}

void ZTRefreshControl::resizeEvent(QResizeEvent *event)
{
    ZTView::resizeEvent(event);
    layoutSpinner();
}

void ZTRefreshControl::layoutSpinner()
{
    if (!m_loadingView)
        return;
    // The spinner is a square 80% of the control's height, rounded up: a height of 40 gives a side
    // of 32.
    const int side = static_cast<int>(std::ceil(m_height * 0.8));
    m_loadingView->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

ZTScrollView *ZTRefreshControl::scrollView() const
{
    // Only the direct parent counts, and only while it still names this control as its header or
    // footer; otherwise the result is null.
    auto *view = qobject_cast<ZTScrollView *>(parentWidget());
    if (view && (view->refreshHeader() == this || view->refreshFooter() == this))
        return view;
    return nullptr;
}

void ZTRefreshControl::setPullingOffset(double offset)
{
    // A disabled control ignores pulls, keeping its last offset and visibility.
    if (m_disable)
        return;
    m_pullingOffset = offset;
    // The percent is offset / height clamped to 0..1: on a height of 40, a pull of 20 gives 0.5, a
    // pull of 60 gives 1, and a zero height always gives 0.
    const double percent = m_height > 0 ? offset / m_height : 0;
    m_pullingPercent = std::clamp(percent, 0.0, 1.0);
    // Visible exactly while the percent is above zero; the comparison skips redundant setVisible
    // calls.
    const bool hide = m_pullingPercent <= 0;
    if (isHidden() != hide)
        setVisible(!hide);
    if (m_loadingView)
        m_loadingView->setValue(m_pullingPercent);
}

void ZTRefreshControl::setDisable(bool disable)
{
    m_disable = disable;
    if (m_loadingView)
        m_loadingView->setVisible(!disable);
    // Disabling mid-refresh ends the refresh, which also takes back the inset it added.
    if (disable && m_refreshing)
        endRefreshing();
}

void ZTRefreshControl::beginRefreshing()
{
    if (m_refreshing || m_disable)
        return;
    m_refreshing = true;
    // With a positive height this fills the spinner and shows the control before it starts
    // turning.
    setPullingOffset(m_height);
    m_loadingView->setIndeterminate(true);
    m_loadingView->startAnimation();
    if (ZTScrollView *view = scrollView()) {
        // The inset grows by the height on the control's own side, so the scroll view's resting
        // range keeps the gap open while loading.
        QMarginsF insets = view->contentInsets();
        if (view->refreshHeader() == this)
            insets.setTop(insets.top() + m_height);
        else
            insets.setBottom(insets.bottom() + m_height);
        view->setContentInsets(insets);
    }
    // A copy: the block may replace itself or end the refresh.
    if (auto block = m_block)
        block();
}

void ZTRefreshControl::endRefreshing()
{
    if (!m_refreshing)
        return;
    // An offset of 0 gives a percent of 0, which empties the spinner and hides an enabled control.
    setPullingOffset(0);
    m_loadingView->stopAnimation();
    m_loadingView->setIndeterminate(false);
    // Cleared before the insets shrink, so the scroll that the shrink causes is treated by the
    // scroll view as a pull on an idle control.
    m_refreshing = false;
    if (ZTScrollView *view = scrollView()) {
        QMarginsF insets = view->contentInsets();
        if (view->refreshHeader() == this) {
            // Floored at 0 so that an inset changed meanwhile cannot go negative; the header's gap
            // closes animated, the footer's at once.
            insets.setTop(std::max(0.0, insets.top() - m_height));
            view->setContentInsets(insets, true);
        } else {
            insets.setBottom(std::max(0.0, insets.bottom() - m_height));
            view->setContentInsets(insets, false);
        }
    }
    // Hidden explicitly as well, because a disabled control's setPullingOffset changes nothing.
    hide();
}

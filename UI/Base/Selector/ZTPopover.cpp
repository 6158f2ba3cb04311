/*
 * A frameless popup window that frames one content widget with a rounded, bordered ground and
 * places itself beside an anchor rectangle on screen. setContentSize sizes the window to the
 * content plus the border, and setContentViewController reparents the content and fits it.
 * showRelativeToRect picks the origin through originFor and then shows the window. A close asks
 * the delegate first unless performClose started it, then reports through the delegate and the
 * didClose signal; the window then deletes itself.
 */
#include "Base/Selector/ZTPopover.h"

#include "Appearance/KKAppearanceManager.h"
#include "Base/ZTColorFunctions.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {
constexpr int kGap = 4;
constexpr double kRadius = 6;
} // namespace

ZTPopover::ZTPopover(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // Any close, by the owner or by a click outside the popup, deletes the window and its content.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(KKAppearanceManager::shared(), &KKAppearanceManager::appearanceDidChange, this,
            [this] { update(); });
}

void ZTPopover::setContentViewController(QWidget *content)
{
    // Setting the same widget again would otherwise schedule it for deletion.
    if (m_content == content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        content->setParent(this);
        layoutContent();
        content->show();
    }
}

void ZTPopover::setContentSize(QSize size)
{
    m_contentSize = size;
    resize(size + QSize(2 * kBorder, 2 * kBorder));
}

QPoint ZTPopover::originFor(const QRect &anchor, QSize size, int edge, const QRect &screen)
{
    const auto place = [&](int e) {
        switch (e) {
        case LeftEdge:
            return QPoint(anchor.left() - kGap - size.width(), anchor.center().y() + 1 - size.height() / 2);
        case RightEdge:
            return QPoint(anchor.right() + 1 + kGap, anchor.center().y() + 1 - size.height() / 2);
        case TopEdge:
            return QPoint(anchor.center().x() + 1 - size.width() / 2, anchor.top() - kGap - size.height());
        default:
            // Below an anchor spanning x 100 to 149 with its bottom at 219, a 200-wide popover
            // gets x (124 + 1) - 100 = 25 and y 219 + 1 + 4 = 224.
            return QPoint(anchor.center().x() + 1 - size.width() / 2, anchor.bottom() + 1 + kGap);
        }
    };
    const auto fits = [&](QPoint origin) { return screen.isEmpty() || screen.contains(QRect(origin, size)); };
    // The table is indexed by the edge value, so its order must follow the edge enumeration; edges
    // outside 0 to 3 fall back to the bottom.
    static const int opposite[] = {RightEdge, BottomEdge, LeftEdge, TopEdge};
    const int preferred = edge >= 0 && edge <= 3 ? edge : int(BottomEdge);
    QPoint origin = place(preferred);
    // The opposite edge is used only when the preferred one overflows the screen and the opposite
    // one fits.
    if (!fits(origin) && fits(place(opposite[preferred])))
        origin = place(opposite[preferred]);
    if (!screen.isEmpty()) {
        // qMax keeps the upper bound at least the lower, so a popover wider or taller than the
        // screen is pinned to the screen's left or top edge.
        origin.setX(qBound(screen.left(), origin.x(), qMax(screen.left(), screen.right() + 1 - size.width())));
        origin.setY(qBound(screen.top(), origin.y(), qMax(screen.top(), screen.bottom() + 1 - size.height())));
    }
    return origin;
}

void ZTPopover::showRelativeToRect(const QRect &rect, QWidget *view, int preferredEdge)
{
    QRect anchor = rect;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (view) {
        // Without a view, the rectangle is taken as already global and the primary screen is used.
        anchor = QRect(view->mapToGlobal(rect.topLeft()), rect.size());
        if (view->screen())
            screen = view->screen();
    }
    const QRect available = screen ? screen->availableGeometry() : QRect();
    move(originFor(anchor, size(), preferredEdge, available));
    m_shown = true;
    show();
    raise();
    if (m_content)
        m_content->setFocus();
}

void ZTPopover::performClose()
{
    m_closingByOwner = true;
    close();
}

void ZTPopover::closeEvent(QCloseEvent *event)
{
    // The delegate can veto only a close that performClose did not start.
    if (!m_closingByOwner && m_delegate && m_delegate->popoverShouldClose
        && !m_delegate->popoverShouldClose(this)) {
        event->ignore();
        return;
    }
    m_shown = false;
    event->accept();
    if (m_delegate && m_delegate->popoverDidClose)
        m_delegate->popoverDidClose(this);
    emit didClose(this);
}

void ZTPopover::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void ZTPopover::layoutContent()
{
    if (!m_content)
        return;
    const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    m_content->setGeometry(inner);
    // The content keeps inside the rounded corners.
    QPainterPath shape;
    // The corner radius shrinks by the border width so the content's corners follow the inside of
    // the drawn outline.
    shape.addRoundedRect(QRectF(0, 0, inner.width(), inner.height()), kRadius - kBorder, kRadius - kBorder);
    m_content->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void ZTPopover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = ZTColor::hexColorWithLight(0xFFFFFF, 0x262626);
    const QColor border = ZTColor::hexColorWithLight(0xD0D0D0, 0x3A3A3A);
    painter.setPen(QPen(border, kBorder));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

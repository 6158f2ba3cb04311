/*
 * Draws and sizes the navigation bar's back button: a painted left chevron, or the button's icon
 * in its place, an optional title cut to fit, and a translucent rounded fill for hover, press and
 * the bordered style. The bar asks sizeThatFits for the button's frame, and sizeHint is the same
 * call with no limit. The tool tip is set once at construction and set again on each
 * language-change notification, so it follows the interface language without the bar doing
 * anything.
 */
#include "Navigation/KKNavigationBarBackButton.h"

#include "Expand/Language/ZTHelper.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Foundation/ZTDefaultNotificationCenter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr int kWidth = 32;
constexpr int kHeight = 28;
} // namespace

KKNavigationBarBackButton::KKNavigationBarBackButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Most bars show the chevron alone: its tool tip names it for the pointer
    // and for screen readers, whichever bar holds it, in the language shown.
    nameInCurrentLanguage();
    ZTObject::observeNotification(this, kZTLanguageChangeNotification,
                                  [this](const ZTNotification &) { nameInCurrentLanguage(); });
}

void KKNavigationBarBackButton::nameInCurrentLanguage()
{
    setToolTip(ZTLocalizedString(QStringLiteral("tips_navigation_back")));
}

void KKNavigationBarBackButton::setBordered(bool bordered)
{
    if (m_bordered == bordered)
        return;
    m_bordered = bordered;
    update();
}

QSize KKNavigationBarBackButton::sizeThatFits(QSize proposed) const
{
    // Each side is capped by the proposal first. A proposal of 20 x 40 gives 20 x 28. The bordered
    // style then widens it to 28 x 28, which goes past the proposed width.
    QSize size(std::min(kWidth, proposed.width()), std::min(kHeight, proposed.height()));
    if (m_bordered)
        size.setWidth(std::max(size.width(), size.height()));
    return size;
}

QSize KKNavigationBarBackButton::sizeHint() const
{
    // With no limit, the hint is 32 x 28 in both styles: bordered takes max(32, 28), so the width
    // stays 32.
    return sizeThatFits(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void KKNavigationBarBackButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void KKNavigationBarBackButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void KKNavigationBarBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the 1-pixel frame on pixel centres, so antialiasing does not
    // blur it across two rows.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    if (m_bordered || m_hovered || isDown()) {
        QColor fill = ink;
        // Pressed gives alpha 0.18 and hovered gives 0.09. A bordered button at rest gets a
        // transparent fill, so only its outline shows.
        fill.setAlphaF(isDown() ? 0.18 : (m_hovered ? 0.09 : 0.0));
        painter.setBrush(fill);
        QColor line = ink;
        line.setAlphaF(m_bordered ? 0.25 : 0.0);
        painter.setPen(m_bordered ? QPen(line, 1) : Qt::NoPen);
        painter.drawRoundedRect(box, 5, 5);
    }

    // The chevron, then the title when there is one.
    const bool hasTitle = !text().isEmpty();
    const double chevronWidth = 6;
    // With a title, the chevron starts 8 px from the left edge. Alone, it is centred: in the 32 px
    // width, 16 - 3 = 13.
    const double cx = hasTitle ? 8 : width() / 2.0 - chevronWidth / 2.0;
    const double cy = height() / 2.0;
    if (!icon().isNull()) {
        // A bar that brings its own arrow image: drawn in place of the chevron.
        const QSize side(20, 20);
        const QPixmap arrow = icon().pixmap(side, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The 20 x 20 icon sits 2 px from the left when there is a title. Otherwise it is centred,
        // at (32 - 20) / 2 = 6 in the default width.
        const double x = hasTitle ? 2 : (width() - side.width()) / 2.0;
        painter.drawPixmap(QPointF(x, cy - side.height() / 2.0), arrow);
    } else {
        QPainterPath chevron;
        chevron.moveTo(cx + chevronWidth, cy - 6);
        chevron.lineTo(cx, cy);
        chevron.lineTo(cx + chevronWidth, cy + 6);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
    }
    if (hasTitle) {
        painter.setPen(ink);
        // The text starts 5 px past the chevron's tip: 8 + 6 + 5 = 19. That stays true when an
        // icon replaces the chevron. At 32 px wide this leaves 13 px, so most titles are elided on
        // the right.
        const QRectF textBox(cx + chevronWidth + 5, 0, width() - (cx + chevronWidth + 5), height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideRight, int(textBox.width())));
    }
}

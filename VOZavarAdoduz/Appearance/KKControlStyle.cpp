/*
 * Wraps the platform style through QProxyStyle and takes over only check box and radio indicators
 * and scroll bars, handing every other element to the base. The colours come from the palette
 * being drawn: the edge comes from KKIndicatorOutline, and the fills and handle come from
 * KKColorContrast mixes. Nothing changes until install() has put the proxy on a widget
 * application.
 */
#include "Appearance/KKControlStyle.h"

#include "Appearance/KKColorContrast.h"
#include "Appearance/KKIndicatorOutline.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

KKControlStyle::KKControlStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void KKControlStyle::install()
{
    // A core-only application has no widget style to wrap.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // This guard makes repeated calls harmless while the proxy is still in place.
    if (qobject_cast<KKControlStyle *>(QApplication::style()))
        return;
    // A fresh copy of the same style: the application deletes the one it had.
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    // The proxy takes ownership of the base it wraps.
    QApplication::setStyle(new KKControlStyle(base));
}

QColor KKControlStyle::indicatorOutline(const QPalette &palette)
{
    // The same edge as the marks the screens draw from images.
    return KKIndicatorOutline::color(palette);
}

QColor KKControlStyle::scrollHandle(const QPalette &palette)
{
    // A control's part: 3:1 against the track, as an outline wants.
    const QColor window = palette.color(QPalette::Window);
    // The handle starts at least a fifth of the way from the window towards the text colour. It is
    // darker on a light window and lighter on a dark one, and it becomes the text colour itself if
    // no step reaches 3:1.
    return KKColorContrast::mixUntil(window, palette.color(QPalette::WindowText), 3.0, {window});
}

void KKControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    const bool check = element == PE_IndicatorCheckBox;
    const bool radio = element == PE_IndicatorRadioButton;
    // Any other element, and any call without an option or painter, is drawn by the base style.
    if ((!check && !radio) || !option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette &palette = option->palette;
    const QStyle::State state = option->state;
    // The highlighted edge needs focus gained from the keyboard, so a mouse click doesn't colour
    // the outline.
    const bool keyboardFocus = (state & State_HasFocus) && (state & State_KeyboardFocusChange);
    QColor fill = palette.color(QPalette::Base);
    if (state & State_Sunken)
        fill = KKColorContrast::mix(fill, palette.color(QPalette::WindowText), 0.15);
    const QColor outline = keyboardFocus ? palette.color(QPalette::Highlight) : indicatorOutline(palette);
    QColor mark = palette.color(QPalette::Text);
    if (!(state & State_Enabled))
        mark = palette.color(QPalette::Disabled, QPalette::Text);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Square and centred in the given rectangle, on half pixels so the 1 px
    // edge is crisp.
    const int side = std::min(option->rect.width(), option->rect.height());
    // Worked example: a 20×16 rect gives side 16 and a box at x+2.5, y+0.5, 15 px square.
    const QRectF box(option->rect.x() + (option->rect.width() - side) / 2 + 0.5,
                     option->rect.y() + (option->rect.height() - side) / 2 + 0.5, side - 1, side - 1);
    painter->setPen(QPen(outline, 1));
    painter->setBrush(fill);
    if (radio) {
        // An odd diameter puts the centre on a pixel's centre; a smoothed
        // 1 px ring covers its edge pixels only in part, so the ring is a
        // little heavier and keeps its outline's contrast on the screen.
        const QRectF circle = (side % 2 == 0 ? box.adjusted(0, 0, -1, -1) : box).adjusted(0.25, 0.25, -0.25, -0.25);
        painter->setPen(QPen(outline, 1.5));
        painter->drawEllipse(circle);
        if (state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            // The dot is inset by 30% of the side on each edge: with side 16 the inset is 4.8,
            // which leaves a dot 3.9 px across.
            const double inset = side * 0.3;
            painter->drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
        }
    } else {
        painter->drawRoundedRect(box, 2, 2);
        // The check mark lives inside a 22% inset; with side 16 that is 3.52 px from each edge.
        const QRectF inner = box.adjusted(side * 0.22, side * 0.22, -side * 0.22, -side * 0.22);
        // The stroke is side/8 but never thinner than 1.5, so side 16 gives 2 px.
        QPen pen(mark, std::max(1.5, side / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // The partial state is tested first, so a dash wins even when State_On is also set.
        if (state & State_NoChange) {
            painter->drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.right(), inner.center().y()));
        } else if (state & State_On) {
            QPainterPath tick;
            tick.moveTo(inner.left(), inner.top() + inner.height() * 0.55);
            tick.lineTo(inner.left() + inner.width() * 0.38, inner.bottom());
            tick.lineTo(inner.right(), inner.top());
            painter->drawPath(tick);
        }
    }
    painter->restore();
}

void KKControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar || !painter) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The arrows as the platform draws them; the track and the handle flat,
    // the handle set off from the track in either appearance.
    QStyleOptionSlider arrows(*bar);
    // Only the arrow sub-controls are kept, so the base draws its arrows but not its own groove or
    // handle.
    arrows.subControls &= (SC_ScrollBarAddLine | SC_ScrollBarSubLine);
    const QRect groove = subControlRect(control, bar, SC_ScrollBarGroove, widget);
    const QRect handle = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    const QPalette &palette = bar->palette;
    painter->save();
    // The whole bar is flattened to the window colour before the arrows are drawn over it.
    painter->fillRect(bar->rect, palette.color(QPalette::Window));
    painter->restore();
    if (arrows.subControls)
        QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillRect(groove, palette.color(QPalette::Window));
    // The handle is drawn only when it is requested, has a valid rect, and the range isn't empty.
    // A bar with nothing to scroll shows its track alone.
    if ((bar->subControls & SC_ScrollBarSlider) && handle.isValid() && bar->maximum > bar->minimum) {
        QColor colour = scrollHandle(palette);
        if (bar->activeSubControls & SC_ScrollBarSlider)
            colour = KKColorContrast::mix(colour, palette.color(QPalette::WindowText), 0.2);
        const bool horizontal = bar->orientation == Qt::Horizontal;
        // The inset is 3 px across the bar and 1 px along it. A vertical handle 15 px wide becomes
        // 9 px, so its radius is 4.5 and its ends are round.
        const QRectF shape = QRectF(handle).adjusted(horizontal ? 1 : 3, horizontal ? 3 : 1, horizontal ? -1 : -3,
                                                     horizontal ? -3 : -1);
        const double radius = std::min(shape.width(), shape.height()) / 2;
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRoundedRect(shape, radius, radius);
    }
    painter->restore();
}

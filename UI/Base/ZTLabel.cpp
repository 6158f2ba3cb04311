/*
 * A single-line label that paints its own text, with an optional background fill, a text colour
 * that dims when disabled, and eliding at the right to fit the contents width. Wrapped text and
 * pixmaps fall back to QLabel's own painting, which is why setTextColor also writes the colour
 * into the palette.
 */
#include "Base/ZTLabel.h"

#include <QPainter>
#include <QStyle>

ZTLabel::ZTLabel(QWidget *parent)
    : ZTLabel(QString(), parent)
{
}

ZTLabel::ZTLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    // Its own ink, also inside buttons (whose children would take ButtonText).
    setForegroundRole(QPalette::WindowText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumWidth(0);
    // An ignored width lets layouts shrink the label below its text; paintEvent then elides
    // whatever no longer fits.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ZTLabel::setBackgroundColor(const QColor &color)
{
    // An invalid colour becomes transparent, and paintEvent's alpha check then skips the fill.
    m_backgroundColor = color.isValid() ? color : QColor(Qt::transparent);
    update();
}

void ZTLabel::setTextColor(const QColor &color)
{
    m_textColor = color;
    // Wrapped text and pictures are drawn by QLabel itself, from the palette.
    if (color.isValid()) {
        QPalette ink = palette();
        ink.setColor(QPalette::Active, QPalette::WindowText, color);
        ink.setColor(QPalette::Inactive, QPalette::WindowText, color);
        QColor disabled = color;
        // The disabled state gets the same colour at half its alpha, matching the dimming that
        // paintEvent applies.
        disabled.setAlphaF(color.alphaF() * 0.5);
        ink.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
        setPalette(ink);
    }
    update();
}

QString ZTLabel::displayedText(int width) const
{
    // A negative width is clamped to 0.
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, width));
}

void ZTLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColor);
    if (wordWrap() || !pixmap().isNull()) {
        // Only one painter may be active on a widget, so this one ends before QLabel opens its
        // own; the background already painted stays.
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QColor colour = m_textColor.isValid() ? m_textColor : palette().color(QPalette::WindowText);
    // A colour set on the label is dimmed to half alpha when disabled; without one, the palette's
    // disabled colour is used.
    if (!isEnabled() && m_textColor.isValid())
        colour.setAlphaF(colour.alphaF() * 0.5);
    else if (!isEnabled())
        colour = palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(colour);
    painter.setFont(font());
    // TextSingleLine keeps line breaks in the text from spreading it over several lines.
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, displayedText(area.width()));
}

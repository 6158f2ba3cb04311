/*
 * Keeps a QLabel to one line of plain text that gives up its width to the layout and, when
 * squeezed, paints its text cut at the tail with an ellipsis. The size hint, the elided text and
 * the paint event all measure against the contents rect less the margins.
 */
#include "Convenience/KKLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

KKLabel::KKLabel(QWidget *parent)
    : KKLabel(QString(), parent)
{
}

KKLabel::KKLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize KKLabel::minimumSizeHint() const
{
    // Width 0 lets a layout shrink the label to nothing, while the height stays QLabel's so one
    // line still fits.
    return QSize(0, QLabel::minimumSizeHint().height());
}

QString KKLabel::displayedText() const
{
    // The indent counts only when positive, and the room is clamped at 0 so a label narrower than
    // its margins never passes a negative width.
    const int room = contentsRect().width() - 2 * margin() - (indent() > 0 ? indent() : 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
}

void KKLabel::paintEvent(QPaintEvent *event)
{
    // QLabel paints as usual when wrapping, when the whole text fits or when a pixmap is shown;
    // only an overflowing single line is drawn here, elided.
    if (wordWrap() || fontMetrics().horizontalAdvance(text()) <= contentsRect().width() - 2 * margin()
        || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), option.palette,
                          isEnabled(), displayedText(), foregroundRole());
}

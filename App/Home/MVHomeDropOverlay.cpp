/*
 * A full-size overlay shown over its parent during a file drag. It paints a translucent backdrop,
 * a dashed rounded border and a centred picture-and-title pair. showFor() stores what to draw,
 * covers the parent and asks for a repaint.
 */
#include "Home/MVHomeDropOverlay.h"

#include "Appearance/KKAppearanceManager.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

MVHomeDropOverlay::MVHomeDropOverlay(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through to the widgets beneath, so the overlay never takes clicks away
    // from them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MVHomeDropOverlay::showFor(const QString &imageName, const QString &title)
{
    m_imageName = imageName;
    m_title = title;
    // Takes the parent's whole rectangle, so a later parent resize is not followed until showFor()
    // is called again.
    setGeometry(parentWidget() ? parentWidget()->rect() : rect());
    show();
    // Raised so it is drawn above every sibling.
    raise();
    update();
}

void MVHomeDropOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = KKIsLightAppearance();
    // Alpha 215 out of 255 dims the window behind it without hiding it.
    painter.fillRect(rect(), light ? QColor(255, 255, 255, 215) : QColor(20, 20, 22, 215));

    const QColor ink = light ? QColor(0x55, 0x55, 0x5A) : QColor(0xC8, 0xC8, 0xCC);
    QPen pen(ink, 3, Qt::CustomDashLine);
    // Qt measures dash patterns in units of the pen width, so with a width of 3 this gives
    // 10-pixel dashes and 5-pixel gaps.
    pen.setDashPattern({10.0 / 3, 5.0 / 3});
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(30, 30, -30, -30), 18, 18);

    // Picture to the left of the title, the pair centred, 10 between them.
    QFont font = painter.font();
    font.setPixelSize(25);
    painter.setFont(font);
    const int textWidth = painter.fontMetrics().horizontalAdvance(m_title);
    const int imageSide = 48;
    const int total = imageSide + 10 + textWidth;
    // Worked example: a title 100 wide gives a total of 48 + 10 + 100 = 158, and in a 600-wide
    // overlay x = 221, so the text starts at 279.
    const int x = (width() - total) / 2;
    const int y = height() / 2;
    QIcon(QStringLiteral(":/images/%1.svg").arg(m_imageName)).paint(&painter, x, y - imageSide / 2, imageSide, imageSide);
    painter.setPen(ink);
    // The text box is 40 tall, centred on the middle line, with 4 pixels of slack so the measured
    // width does not clip the last glyph.
    painter.drawText(QRect(x + imageSide + 10, y - 20, textWidth + 4, 40), Qt::AlignVCenter | Qt::AlignLeft, m_title);
}

/*
 * Draws an initials picture: a filled circle on a clear square canvas with the text centred on it
 * in bold white, the text's pixel size two fifths of the side.
 */
#include "Imaging/ZTInitialsPicture.h"

#include <QFont>
#include <QPainter>

namespace ZTInitialsPicture {

ZTImage imageWithText(const QString &text, const QColor &background, int side)
{
    if (side < 1)
        return ZTImage();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background.isValid() ? background : QColor(0x9E, 0x9E, 0x9E));
    painter.drawEllipse(QRectF(0, 0, side, side));
    if (!text.isEmpty()) {
        QFont font;
        // Integer division: a side of 50 gives 20-pixel text, and a side of 2 gives 0, which qMax
        // raises to 1.
        font.setPixelSize(qMax(1, side * 2 / 5));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
    }
    // The painter has to finish with the image before the image is moved into the result.
    painter.end();
    return ZTImage(std::move(image));
}

} // namespace ZTInitialsPicture

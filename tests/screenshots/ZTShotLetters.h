#pragma once

// The letters the tour's faxes are made of: a bold heading over a rule, lines
// of text and a framed signature box, at the sizes the screens are fed (a
// received fine page, a picture dropped onto the compose page), and a stamp.

#include "Imaging/ZTImage.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

// How every letter starts: a bold heading with its baseline at `at`, a black
// rule under it, and the body's font left on the painter.
inline void shotLetterHead(QPainter &painter, const QString &heading, QPoint at, int headingSize, const QRect &rule,
                           int bodySize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(headingSize);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(at, heading);
    painter.fillRect(rule, Qt::black);
    font.setPixelSize(bodySize);
    font.setBold(false);
    painter.setFont(font);
}

// The order confirmation most of the tour's servers send.
inline QStringList shotOrderLetterLines()
{
    return {QStringLiteral("Dear customer,"),
            QString(),
            QStringLiteral("please find the confirmation of your order below."),
            QStringLiteral("Delivery is planned for the first week of next month."),
            QString(),
            QStringLiteral("Item                     Qty     Price"),
            QStringLiteral("Toner cartridge TN-241    4     196.00"),
            QStringLiteral("Paper A4, 80 g, box       10     249.50"),
            QStringLiteral("Fax line surge filter      2      38.90")};
}

// A fine fax page (1728 x 2200). A page to be edited gets a grey photo-like
// block, where the binarisation styles differ, and its signature box lower.
struct ZTShotLetter
{
    QString heading;
    QStringList lines = shotOrderLetterLines();
    bool forEditing = false;

    QImage render() const
    {
        QImage page(1728, 2200, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        if (forEditing)
            painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        shotLetterHead(painter, heading, {150, 260}, 64, {150, 300, 1428, 6}, 40);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(150, 420 + i * 64, lines.at(i));
        const QRect signature = forEditing ? QRect(150, 1650, 1428, 300) : QRect(150, 1200, 1428, 600);
        if (forEditing) {
            QLinearGradient gradient(150, 1100, 900, 1500);
            gradient.setColorAt(0, QColor(40, 40, 40));
            gradient.setColorAt(1, QColor(220, 220, 220));
            painter.fillRect(150, 1100, 750, 420, gradient);
        }
        painter.drawRect(signature);
        painter.drawText(signature.x() + 40, signature.y() + 80, QStringLiteral("Signature:"));
        return page;
    }
};

// A picture of a letter as dropped onto the compose page (1240 x 1754), one
// line of `line` per row, given the row.
template <class LineText>
QImage shotComposeLetter(const QString &heading, LineText line)
{
    QImage letter(1240, 1754, QImage::Format_RGB32);
    letter.fill(Qt::white);
    QPainter painter(&letter);
    shotLetterHead(painter, heading, {110, 190}, 48, {110, 220, 1020, 5}, 30);
    for (int row = 0; row < 14; ++row)
        painter.drawText(110, 320 + row * 56, line(row));
    painter.drawRect(110, 1200, 1020, 360);
    painter.end();
    return letter;
}

// A round ink stamp with one word, as stored seals look.
inline ZTImage shotStamp(const QString &word, int pixelSize)
{
    QImage image(220, 220, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 9));
    painter.drawEllipse(QRectF(12, 12, 196, 196));
    painter.setPen(QPen(Qt::black, 4));
    painter.drawEllipse(QRectF(34, 34, 152, 152));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 220, 220), Qt::AlignCenter, word);
    return ZTImage(image);
}

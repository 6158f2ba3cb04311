/*
 * Writes sample documents into a folder for the compose tests: a white picture with a black block,
 * a text file, an A4 PDF with a numbered label and a box on each page, and an encrypted PDF made
 * by running qpdf over a plain copy. Each helper returns the path it wrote. The picture, text and
 * encrypted helpers return an empty string when saving or the tool fails, while writePDF returns
 * its path unchecked.
 */
#pragma once

#include "support/ZTTestTools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

// Documents as a user would pick them to fax, written into a folder.
namespace ZTComposeTestFiles {

inline QString writePicture(const QString &folder, const QString &name, QSize size = QSize(400, 300))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The block starts one eighth in from the left and top edges and spans half the width and a
    // third of the height; for the default 400x300 picture it is 200x100 at (50,37).
    painter.fillRect(QRect(size.width() / 8, size.height() / 8, size.width() / 2, size.height() / 3), Qt::black);
    painter.end();
    const QString path = QDir(folder).filePath(name);
    // QImage::save with no format takes it from the file suffix, so the name passed in decides
    // PNG, JPEG and so on.
    return image.save(path) ? path : QString();
}

inline QString writeText(const QString &folder, const QString &name, const QByteArray &text)
{
    const QString path = QDir(folder).filePath(name);
    return ZTTestTools::writeFile(path, text) ? path : QString();
}

inline QString writePDF(const QString &folder, const QString &name, int pages)
{
    const QString path = QDir(folder).filePath(name);
    QPdfWriter writer(path);
    // At 72 dpi one painter unit is one point, so an A4 page is about 595x842 units and the text
    // at (60,80) and the 400x200 box both fit inside it.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The writer already has a first page, so newPage is called only between pages; calling it
        // on the first pass would leave a blank page in front.
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(60, 80), QStringLiteral("Page %1").arg(page + 1));
        painter.drawRect(QRectF(60, 120, 400, 200));
    }
    // The painter was declared after the writer and is destroyed first at scope end, which ends
    // painting and finishes the file before the caller opens the path.
    return path;
}

// An encrypted copy made with qpdf; null when qpdf is missing or fails.
inline QString writeEncryptedPDF(const QString &folder, const QString &name, int pages, const QString &password)
{
    // The plain copy gets a "plain-" prefix so it does not collide with the encrypted output,
    // which takes the requested name in the same folder.
    const QString plain = writePDF(folder, QStringLiteral("plain-") + name, pages);
    const QString locked = QDir(folder).filePath(name);
    const QString qpdf = ZTTestTools::toolPath(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        return {};
    // In qpdf's --encrypt syntax `password` is the user password, "owner" the owner password and
    // 256 the key length; the input and output files follow the "--".
    const auto run = ZTTestTools::runTool(
        qpdf, {QStringLiteral("--encrypt"), password, QStringLiteral("owner"), QStringLiteral("256"),
               QStringLiteral("--"), plain, locked});
    return run.exitCode == 0 ? locked : QString();
}

} // namespace ZTComposeTestFiles

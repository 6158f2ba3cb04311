/*
 * Draws a transmission report as one kWidth × kHeight RGB image on white. The centred title comes
 * first, then one row per field, then the fax's first page fitted into a box that starts at y 600,
 * with a 1-pixel frame. rows builds the parallel title and value lists in drawing order, using
 * formatted for counts. pageRect computes the page box. createImage returns a null image when the
 * first page is null or empty, or when the report image cannot be allocated.
 */
#include "FaxViewer/ZTTransmissionReport.h"

#include "Expand/Language/ZTDateFormatters.h"
#include "Expand/Language/ZTLocalizedString.h"
#include "Model/Fax/ZTFaxModel.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ZTTransmissionReport {

QRectF pageRect(double w, double h)
{
    // The box is kWidth - 300 wide. It runs from y 600 to 100 above the bottom.
    const double boxWidth = kWidth - 300, boxHeight = kHeight - 600 - 100;
    double drawnWidth, drawnHeight;
    // The page fills whichever side is the tighter fit and is centred along the other. For a 1000
    // × 1400 box, a 1728 × 2200 page (ratio 1.27 < 1.4) is drawn 1000 × 1273 and moved down by
    // (1400 - 1273) / 2 ≈ 63.5.
    if (h / w > boxHeight / boxWidth) {
        drawnHeight = boxHeight;
        drawnWidth = w * boxHeight / h;
    } else {
        drawnWidth = boxWidth;
        drawnHeight = h * boxWidth / w;
    }
    return {(kWidth - drawnWidth) / 2, 600 + (boxHeight - drawnHeight) / 2, drawnWidth, drawnHeight};
}

// A key's text used as a format: its %1, %2 (or C-style %ld) filled in order.
static QString formatted(const char *key, std::initializer_list<qlonglong> numbers)
{
    QString text = ZTLocalizedString(key);
    // The nth number goes into "%n" when the text has it, and otherwise into the first remaining
    // "%ld". For example, "%ld / %ld" filled with {3, 5} gives "3 / 5".
    int n = 1;
    for (qlonglong number : numbers) {
        const QString marker = QStringLiteral("%%1").arg(n++);
        if (text.contains(marker))
            text.replace(marker, QString::number(number));
        else
            text.replace(text.indexOf(QLatin1String("%ld")), 3, QString::number(number));
    }
    return text;
}

void rows(const ZTFaxModel &fax, const QDateTime &now, QStringList &titles, QStringList &values)
{
    // Both lists are cleared first. They always end up with the same length, one entry per row, in
    // drawing order.
    titles.clear();
    values.clear();
    auto add = [&](const char *key, const QString &value) {
        titles << ZTLocalizedString(key);
        values << value;
    };
    add("IDS_TRANS_REPORT_REPORT_TIME", ZTLongDateTimeString(now));
    add("IDS_TRANS_REPORT_PID", QStringLiteral("Merova  [%1]").arg(fax.deviceHexID()));
    add("IDS_TRANS_REPORT_TID", QString::number(fax.taskID()));
    // The fax time is read as seconds since the epoch.
    add("IDS_TRANS_REPORT_SENT_TIME", ZTLongDateTimeString(QDateTime::fromSecsSinceEpoch(qint64(fax.dateTime()))));
    add("IDS_TRANS_REPORT_TO", fax.receiver());
    add("IDS_TRANS_REPORT_FAX_NUM", fax.phoneNumber());
    add("IDS_TRANS_REPORT_DURATION", formatted("IDS_TRANS_REPORT_SEC", {qlonglong(fax.spendTime())}));
    add("IDS_TRANS_REPORT_PAGES_SENT", formatted("IDS_TRANS_REPORT_OAGES_TOTAL", {fax.sendedPage(), fax.totalPage()}));
    add("IDS_TRANS_REPORT_RESULT", fax.getStatusString());
}

QImage createImage(const ZTFaxModel &fax, const QImage &firstPage, const QDateTime &now)
{
    const double w = firstPage.width(), h = firstPage.height();
    if (firstPage.isNull() || w <= 0 || h <= 0)
        return {};
    QImage report(kWidth, kHeight, QImage::Format_RGB32);
    // A failed allocation of the report image also gives a null result.
    if (report.isNull())
        return {};
    report.fill(Qt::white);
    QPainter painter(&report);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::black);

    QStringList titles, values;
    rows(fax, now, titles, values);

    // Plain text only: whatever a server sent is drawn as characters, never markup.
    QFont titleFont;
    titleFont.setPixelSize(45);
    painter.setFont(titleFont);
    const QString title = ZTLocalizedString("IDS_TRANS_REPORT_TITLE");
    const QFontMetricsF titleMetrics(titleFont);
    // The title width is capped at kWidth for centring, and the text is elided to the same width.
    // It is drawn from y 75.
    const double titleWidth = qMin(titleMetrics.horizontalAdvance(title), double(kWidth));
    const QString shownTitle = titleMetrics.elidedText(title, Qt::ElideRight, kWidth);
    painter.drawText(QRectF((kWidth - titleWidth) / 2, 75, titleWidth + 1, titleMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     shownTitle);

    QFont rowFont;
    rowFont.setPixelSize(32);
    painter.setFont(rowFont);
    const QFontMetricsF rowMetrics(rowFont);
    double widest = 0;
    // The widest title sets the value column through valueX, so every value starts at the same x.
    for (const QString &t : std::as_const(titles))
        widest = qMax(widest, rowMetrics.horizontalAdvance(t));
    const double V = valueX(widest);
    for (int i = 0; i < titles.size(); ++i) {
        const double y = rowY(i);
        painter.drawText(QRectF(150, y, V - 150, rowMetrics.height()), Qt::AlignLeft | Qt::AlignTop, titles.at(i));
        // Each value is elided to end 20 pixels before the right edge.
        const QString value = rowMetrics.elidedText(values.at(i), Qt::ElideRight, kWidth - V - 20);
        painter.drawText(QRectF(V, y, kWidth - V, rowMetrics.height()), Qt::AlignLeft | Qt::AlignTop, value);
    }

    const QRectF box = pageRect(w, h);
    painter.drawImage(box, firstPage);
    // Antialiasing is turned off so that the 1-pixel frame around the page lands on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    // Painting is ended before the image is returned.
    painter.end();
    return report;
}

} // namespace ZTTransmissionReport

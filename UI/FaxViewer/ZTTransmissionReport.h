#pragma once

#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QStringList>

class ZTFaxModel;

// The transmission report of a sent fax: one fax-sized page (1728 x 2200)
// with a title, nine rows of facts and a reduced copy of the first page.
namespace ZTTransmissionReport {
inline constexpr int kWidth = 1728;
inline constexpr int kHeight = 2200;

// Where the first page is drawn for a page of w x h pixels.
QRectF pageRect(double w, double h);
// Where the values start, given the widest row title.
inline double valueX(double widestTitle) { return widestTitle + 150 + 70; }
inline double rowY(int row) { return 175 + 40 * row; }

// The nine titles and values, in drawing order. Texts come from the fax as
// plain text; number rows are filled with QString::arg.
void rows(const ZTFaxModel &fax, const QDateTime &now, QStringList &titles, QStringList &values);

// The report, or a null image when the page has no pixels.
QImage createImage(const ZTFaxModel &fax, const QImage &firstPage, const QDateTime &now = QDateTime::currentDateTime());
} // namespace ZTTransmissionReport

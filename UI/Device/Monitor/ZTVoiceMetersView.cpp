/*
 * Turns a list of min/max level values into vertical bars and paints them in one colour across the
 * widget's full height. Each setter stores its value and schedules a repaint. paintEvent
 * recomputes the bars through bars() on every paint, reusing the waveform view's join and scaling
 * so both views shape the same values alike.
 */
#include "Device/Monitor/ZTVoiceMetersView.h"

#include "Device/Monitor/ZTVoiceWaveformView.h"

#include <QPainter>
#include <cmath>

ZTVoiceMetersView::ZTVoiceMetersView(QWidget *parent)
    : QWidget(parent)
{
}

// Walks from the newest value at the right edge leftwards one lineWidth per bar; index 0 serves
// only as the older neighbour of index 1.
QList<QLineF> ZTVoiceMetersView::bars(const QList<ZTAudioVolume> &meters, QSizeF size, double lineWidth)
{
    QList<QLineF> result;
    // With no margins the middle and the half height are equal: a 100-point view gives 50 and 50,
    // so a full positive value reaches y 100 and a full negative one y 0.
    const double c = size.height() / 2;
    const double a = size.height() / 2;
    double x = size.width();
    // Caps the bar count near the width: a 100-wide view with 1-point bars allows trunc(99) + 1 =
    // 100 bars.
    const qint64 limit = qint64(std::max(std::trunc(size.width() - lineWidth), 0.0)) + 1;
    for (qsizetype i = meters.size() - 1; i >= 1 && result.size() < limit; --i) {
        qint64 lo = meters.at(i).minValue;
        qint64 hi = meters.at(i).maxValue;
        ZTVoiceWaveformView::join(lo, hi, meters.at(i - 1));
        const double yHi = ZTVoiceWaveformView::heightOfValue(hi, c, a);
        double yLo = ZTVoiceWaveformView::heightOfValue(lo, c, a);
        // A flat stretch is stretched one point downward so it still draws.
        if (std::abs(yLo - yHi) < 1)
            yLo -= 1;
        result.append(QLineF(x, yHi, x, yLo));
        x -= lineWidth;
    }
    return result;
}

void ZTVoiceMetersView::setMeters(const QList<ZTAudioVolume> &meters)
{
    m_meters = meters;
    update();
}

void ZTVoiceMetersView::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void ZTVoiceMetersView::setLineWidth(double width)
{
    m_lineWidth = width;
    update();
}

void ZTVoiceMetersView::paintEvent(QPaintEvent *)
{
    const QList<QLineF> lines = bars(m_meters, size(), m_lineWidth);
    if (lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QPen(m_lineColor, m_lineWidth));
    const double h = height();
    for (const QLineF &line : lines)
        painter.drawLine(QLineF(line.x1(), h - line.y1(), line.x2(), h - line.y2()));
}

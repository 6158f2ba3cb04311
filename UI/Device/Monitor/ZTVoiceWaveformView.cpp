/*
 * Scales 16-bit min/max level values into vertical bars, joins each bar to its older neighbour,
 * and draws them all as one path. render() recomputes the cached bars from the stored values,
 * current size, line width, margin height and visible-only flag, then schedules a repaint. Every
 * setter that changes the geometry and resizeEvent call render(), while a colour change only
 * repaints. paintEvent draws the cached m_bars and never recomputes them.
 */
#include "Device/Monitor/ZTVoiceWaveformView.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

ZTVoiceWaveformView::ZTVoiceWaveformView(QWidget *parent)
    : QWidget(parent)
{
    // The widget fills no background of its own, so whatever lies behind it shows between the
    // bars.
    setAttribute(Qt::WA_TranslucentBackground);
}

double ZTVoiceWaveformView::heightOfValue(qint64 value, double middle, double halfHeight)
{
    // Maps the range -32767..32767 onto middle ± halfHeight: with middle 100 and halfHeight 70,
    // value 16384 gives about 135 and -32767 gives 30.
    return middle + double(value) / 32767.0 * halfHeight;
}

// Example: a bar of lo 100, hi 200 beside an older one of min 300, max 400 keeps lo 100 and has hi
// raised to 300. It now reaches the older bar's bottom, so no gap shows between them.
void ZTVoiceWaveformView::join(qint64 &lo, qint64 &hi, const ZTAudioVolume &older)
{
    if (lo > older.maxValue)
        lo = older.maxValue;
    if (older.minValue > hi)
        hi = older.minValue;
}

QList<QLineF> ZTVoiceWaveformView::bars(const QList<ZTAudioVolume> &volumes, QSizeF size, double lineWidth,
                                        double graduationHeight, bool drawVisibleOnly)
{
    QList<QLineF> result;
    // An empty list or a non-positive width yields no bars; a width of zero would otherwise make
    // the visible count below divide by zero.
    if (volumes.isEmpty() || lineWidth <= 0)
        return result;
    const double c = size.height() / 2;
    // graduationHeight is kept free at the top and the bottom: a 200-point view with 30 gives c
    // 100 and a 70, so bars stay between y 30 and 170.
    const double a = (size.height() - 2 * graduationHeight) / 2;
    // Centres the newest bar half a line from the right edge, so the flat-capped pen ends exactly
    // at the edge.
    double x = size.width() - lineWidth / 2;
    // Example: a 100-wide view with 2-point lines holds 50 whole bars.
    const qint64 visible = qint64(std::trunc(size.width() / lineWidth));
    for (qsizetype i = volumes.size() - 1; i >= 0; --i) {
        qint64 lo = volumes.at(i).minValue;
        qint64 hi = volumes.at(i).maxValue;
        if (i > 0)
            join(lo, hi, volumes.at(i - 1));
        const double yHi = heightOfValue(hi, c, a);
        double yLo = heightOfValue(lo, c, a);
        // A silent stretch still shows a one-point bar.
        if (std::abs(yLo - yHi) < 1)
            yLo += 1;
        result.append(QLineF(x, yHi, x, yLo));
        // With drawVisibleOnly the loop stops after visible + 1 bars; in the 100/2 example the
        // last one sits at x -1, across the left edge. Without the flag every value becomes a bar,
        // most of them off-screen.
        if (result.size() - 1 >= visible && drawVisibleOnly)
            break;
        x -= lineWidth;
    }
    return result;
}

void ZTVoiceWaveformView::setVolumes(const QList<ZTAudioVolume> &volumes)
{
    m_volumes = volumes;
    render();
}

void ZTVoiceWaveformView::setLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void ZTVoiceWaveformView::setLineWidth(double width)
{
    m_lineWidth = width;
    render();
}

void ZTVoiceWaveformView::setGraduationHeight(double height)
{
    m_graduationHeight = height;
    render();
}

void ZTVoiceWaveformView::setDrawVisibleOnly(bool visibleOnly)
{
    m_drawVisibleOnly = visibleOnly;
    render();
}

void ZTVoiceWaveformView::render()
{
    // Bars depend on size, width, margin and the flag, so any change to one of them must come
    // through here before the next paint.
    m_bars = bars(m_volumes, size(), m_lineWidth, m_graduationHeight, m_drawVisibleOnly);
    update();
}

void ZTVoiceWaveformView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cached bars were computed for the old size, so they are rebuilt once the new size is
    // set.
    render();
}

void ZTVoiceWaveformView::paintEvent(QPaintEvent *)
{
    if (m_bars.isEmpty())
        return;
    QPainter painter(this);
    QPainterPath path;
    const double h = height();
    for (const QLineF &bar : std::as_const(m_bars)) {
        // The bars are kept with y upwards; the widget's y runs downwards.
        path.moveTo(bar.x1(), h - bar.y1());
        path.lineTo(bar.x2(), h - bar.y2());
    }
    // A flat cap keeps each bar from reaching past its ends by half the pen width; rounded or
    // square caps would lengthen every bar.
    painter.setPen(QPen(m_lineColor, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(path);
}

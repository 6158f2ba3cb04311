#pragma once

#include "Device/Monitor/ZTAudioVolume.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QWidget>

// The voice monitor's waveform: one thin vertical bar per level value,
// the newest at the right edge and older ones to the left, so a growing list
// scrolls leftwards. Consecutive bars are joined so the line never breaks.
class ZTVoiceWaveformView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTVoiceWaveformView(QWidget *parent = nullptr);

    // The bars of the values in a view of that size, newest first, in
    // coordinates whose y grows upwards from the bottom edge.
    static QList<QLineF> bars(const QList<ZTAudioVolume> &volumes, QSizeF size, double lineWidth,
                              double graduationHeight, bool drawVisibleOnly);
    // y of a sample value: the middle plus the value's share of the half height.
    static double heightOfValue(qint64 value, double middle, double halfHeight);
    // Lowers lo to the older neighbour's maximum, raises hi to its minimum, so bars touch.
    static void join(qint64 &lo, qint64 &hi, const ZTAudioVolume &older);

    const QList<ZTAudioVolume> &volumes() const { return m_volumes; }
    void setVolumes(const QList<ZTAudioVolume> &volumes);
    // The bars now drawn.
    const QList<QLineF> &renderedBars() const { return m_bars; }

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double graduationHeight() const { return m_graduationHeight; }
    void setGraduationHeight(double height);
    bool drawVisibleOnly() const { return m_drawVisibleOnly; }
    void setDrawVisibleOnly(bool visibleOnly);

    void render();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ZTAudioVolume> m_volumes;
    QList<QLineF> m_bars;
    QColor m_lineColor{0xFB, 0x21, 0x25};
    double m_lineWidth = 1;
    double m_graduationHeight = 30;
    bool m_drawVisibleOnly = true;
};

#pragma once

#include "Device/Monitor/ZTAudioVolume.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QWidget>

// An older level display: the same joined bars as the waveform, drawn over
// the view's whole height with no margins, the oldest value never drawn as
// a bar of its own.
class ZTVoiceMetersView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTVoiceMetersView(QWidget *parent = nullptr);

    // Bars newest first, y upwards from the bottom edge.
    static QList<QLineF> bars(const QList<ZTAudioVolume> &meters, QSizeF size, double lineWidth);

    const QList<ZTAudioVolume> &meters() const { return m_meters; }
    void setMeters(const QList<ZTAudioVolume> &meters);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ZTAudioVolume> m_meters;
    QColor m_lineColor{0xFB, 0x21, 0x25};
    double m_lineWidth = 1;
};

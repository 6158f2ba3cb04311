#pragma once

#include <QScrollBar>

// The kit lists' scroll bar: the platform style's geometry and behaviour,
// drawn as a rounded grey handle on a quiet track, so the handle stands out
// from the track in the light appearance as well as in the dark one.
class KKScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit KKScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Where the handle is drawn (the style's slider, inset from the track's edges).
    QRect handleRect() const;
    static QColor trackColor(bool light);
    static QColor handleColor(bool light, bool active);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};

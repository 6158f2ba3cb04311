#pragma once

#include <QLineF>
#include <QRectF>
#include <QWidget>

// What a drop zone shows over its content while files are dragged over it:
// a large dashed rounded frame and a title, or a plus without a title.
class ZTDragDecorateView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTDragDecorateView(QWidget *parent = nullptr);

    bool hasBorder() const { return m_hasBorder; }
    void setHasBorder(bool has);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    static QRectF borderRect(double w, double h) { return QRectF(30, 30, w - 60, h - 60); }
    // The plus: length, line width and its two strokes.
    struct Plus
    {
        double length;
        double lineWidth;
        QLineF horizontal;
        QLineF vertical;
    };
    static Plus plus(double w, double h);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_hasBorder = true;
    QString m_title;
};

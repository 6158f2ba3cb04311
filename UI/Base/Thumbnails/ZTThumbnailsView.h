#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

// A fax's pages as a row of small pictures from the left: every page gets a
// box of one size, filled and framed in one colour, with the page shrunk to
// fit (never enlarged) and centred inside. Boxes that would not fit wholly
// into the width are left out. Boxes stand on the bottom edge.
class ZTThumbnailsView : public QWidget
{
    Q_OBJECT
public:
    explicit ZTThumbnailsView(QWidget *parent = nullptr);
    ~ZTThumbnailsView() override;

    QList<QImage> images() const { return m_images; }
    void setImages(const QList<QImage> &images);
    double interval() const { return m_interval; }
    void setInterval(double interval);
    double itemSpacing() const { return m_interval; }
    void setItemSpacing(double spacing) { setInterval(spacing); }
    QColor imageBGColor() const { return m_imageBGColor; }
    void setImageBGColor(const QColor &color) { m_imageBGColor = color; }
    // Width to height of a box when no box size is set.
    double ratio() const { return m_ratio; }
    void setRatio(double ratio) { m_ratio = ratio; }
    // (0, 0) until set or first drawn; then floor(ratio x height) by height.
    QSizeF imageBGSize() const { return m_imageBGSize; }
    void setImageBGSize(const QSizeF &size);
    QSizeF itemSize() const { return m_imageBGSize; }
    void setItemSize(const QSizeF &size) { setImageBGSize(size); }

    // The boxes drawn for `count` images in a view of `bounds` (top-left
    // coordinates): from x 0, spaced by `interval`, only those wholly inside.
    static QList<QRectF> boxRects(const QSizeF &bounds, const QSizeF &box, double interval, qsizetype count);
    // An image of `width` x `height` pixels shrunk to fit `rect`, sides
    // floored, centred; the zero rectangle when any side is 0.
    static QRectF centerRectAtRect(const QRectF &rect, double width, double height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QImage> m_images;
    double m_interval = 10;
    QColor m_imageBGColor;
    double m_ratio = 0.78;
    QSizeF m_imageBGSize{0, 0};
};

#pragma once

#include <QImage>
#include <QObject>

class QAbstractButton;

// An image drawn behind a button's title and icon, as its background: the
// button paints itself over it. Scaling: 0 down to fit keeping the aspect,
// 1 both axes to the bounds, 2 none (centred), 3 up or down to fit keeping
// the aspect. A resizable image (KKImageFactory::setResizable) keeps its
// edges and stretches its middle instead. A corner radius rounds the drawing.
class KKButtonBackground : public QObject
{
    Q_OBJECT
public:
    // The button's background (made on first use; it lives with the button).
    static KKButtonBackground *of(QAbstractButton *button);
    // The button's background when it has one, or null.
    static KKButtonBackground *find(const QAbstractButton *button);

    QImage image() const { return m_image; }
    int scaling() const { return m_scaling; }
    double cornerRadius() const { return m_cornerRadius; }
    void setImage(const QImage &image, int scaling);
    void setCornerRadius(double radius);

    // Where the image is drawn in a button of that size (its whole rect
    // for scaling 1 and for a resizable image).
    static QRectF imageRect(const QSizeF &imageSize, const QSizeF &bounds, int scaling);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KKButtonBackground(QAbstractButton *button);
    void paint(QAbstractButton *button);

    QImage m_image;
    int m_scaling = 1;
    double m_cornerRadius = 0;
};

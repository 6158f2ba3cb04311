#pragma once

#include <QImage>
#include <QWidget>

// Shows one image centred in its bounds at its own size (scaled down to fit
// when the bounds are smaller). Its size hint is the image's size in device-
// independent pixels: the intrinsic content size layouts ask for.
class KKImageView : public QWidget
{
    Q_OBJECT
public:
    explicit KKImageView(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    QSize intrinsicSize() const;
    QSize sizeHint() const override { return intrinsicSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

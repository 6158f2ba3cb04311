#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// An image that turns endlessly about its centre, one turn a second, while it
// is shown: a busy indicator. Showing starts the turn, hiding stops it, a
// change of size starts it again from the beginning. Still when animations
// are off.
class KKLoopRotateImageView : public QWidget
{
    Q_OBJECT
public:
    explicit KKLoopRotateImageView(QWidget *parent = nullptr);
    ~KKLoopRotateImageView() override;

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    // Degrees clockwise on screen.
    double rotationAngle() const { return m_angle; }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    double m_angle = 0;
    QPointer<QVariantAnimation> m_animation;
};

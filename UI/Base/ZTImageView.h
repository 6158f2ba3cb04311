#pragma once

#include <QLabel>
#include <QPixmap>

// An image view: a picture scaled into the bounds keeping its proportions
// (or filling them), centred. It takes no dropped images. The base of the
// image views below.
class ZTImageView : public QLabel
{
    Q_OBJECT
public:
    explicit ZTImageView(QWidget *parent = nullptr);
    explicit ZTImageView(const QPixmap &image, QWidget *parent = nullptr);

    // A view of class T showing the shipped picture `name` (nothing for a
    // missing name).
    template <class T = ZTImageView>
    static T *imageViewWithImageNamed(const QString &name, QWidget *parent = nullptr)
    {
        auto *view = new T(parent);
        view->setImage(imageNamed(name));
        return view;
    }
    // A shipped picture by name at its natural size (2x for crisp drawing).
    static QPixmap imageNamed(const QString &name);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    bool scalesToFill() const { return m_scalesToFill; }
    void setScalesToFill(bool fill);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
    bool m_scalesToFill = false;
};

#pragma once

#include "Button/KKLoopRotateImageView.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

// A control holding an image view that turns endlessly: the control itself
// stays still, so it can be sized and laid out freely. The turn starts when it
// is shown and starts again from the beginning after each change of size; it
// goes on while hidden.
class KKLoopRotateView : public QWidget
{
    Q_OBJECT
public:
    explicit KKLoopRotateView(const QPixmap &image, QWidget *parent = nullptr);
    // The image of that name from the shipped artwork.
    static KKLoopRotateView *withImageNamed(const QString &name, QWidget *parent = nullptr);

    KKLoopRotateImageView *imageView() const { return m_imageView; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<KKLoopRotateImageView> m_imageView;
};

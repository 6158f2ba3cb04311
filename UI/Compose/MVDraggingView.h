#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>

class MVDraggingForegroundView;
class MVDraggingViewDelegate;
class QLabel;
class ZTFileDragFilter;

// A view that takes files dragged onto it from outside. While they hover it
// shows an overlay (an optional dimmed backdrop, an optional border drawn a
// little inside its edges, an image and a title, both from its delegate);
// dropped files go to the delegate as paths. It judges no file itself.
class MVDraggingView : public QWidget
{
    Q_OBJECT
public:
    // How image and title are arranged (the values of the platform's image positions).
    enum ImagePosition : unsigned {
        NoImage = 0, ImageOnly = 1, ImageLeft = 2, ImageRight = 3, ImageBelow = 4, ImageAbove = 5,
        ImageOverlaps = 6, ImageLeading = 7, ImageTrailing = 8
    };

    explicit MVDraggingView(QWidget *parent = nullptr);

    bool isEnabledForDrops() const;
    void setEnabledForDrops(bool enabled);
    MVDraggingViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MVDraggingViewDelegate *delegate) { m_delegate = delegate; }

    // Style; each takes effect at the next drag.
    unsigned backgroundStyle = 0; // 0 none, 1 backdrop
    unsigned borderStyle = 0;     // 0 none, 1 solid, 2 dashed
    QMarginsF borderMargin;
    double borderWidth = 0;
    QColor borderColor;           // invalid: the separator colour
    double borderCornerRadius = 0;
    QSizeF borderLineDash;        // dash length, gap length
    unsigned imagePosition = NoImage;
    QMarginsF contentPadding;
    double spacingBetweenImageAndTitle = -1.0;

    struct Frames
    {
        QRectF image;
        QRectF title;
    };
    using Fitter = std::function<QSizeF(QSizeF box)>;
    // Where image and title go in a view of `size`: `imageFit` and `titleFit`
    // give each one's size for a box.
    static Frames layoutFrames(unsigned position, QSizeF size, const QMarginsF &padding, double spacing,
                               const Fitter &imageFit, const Fitter &titleFit);
    void layoutSubviews();

    QWidget *blurView();
    MVDraggingForegroundView *foregroundView();
    QLabel *imageView();
    QLabel *titleLabel();
    bool isShowingOverlay() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showOverlay(const QStringList &paths);
    void removeOverlay();

    ZTFileDragFilter *m_drag;
    MVDraggingViewDelegate *m_delegate = nullptr;
    QWidget *m_blurView = nullptr;
    MVDraggingForegroundView *m_foregroundView = nullptr;
    QLabel *m_imageView = nullptr;
    QLabel *m_titleLabel = nullptr;
};

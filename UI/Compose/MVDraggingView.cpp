/*
 * A drop target that shows an overlay while files are dragged over it. A ZTFileDragFilter reports
 * the drag. Entering builds the overlay from the delegate's image and title, ending hides it, and
 * exit and drop go to the delegate. The overlay parts are made on first use and start hidden: a
 * translucent backdrop (backgroundStyle 1) that then hosts the image and title, a border view (any
 * nonzero borderStyle), an image label and a title label. layoutFrames computes their rectangles
 * for imagePosition, and layoutSubviews places them in the host's coordinates.
 */
#include "Compose/MVDraggingView.h"

#include "Compose/MVDraggingForegroundView.h"
#include "Compose/MVDraggingViewDelegate.h"

#include "Base/Drop/ZTFileDragFilter.h"

#include <QLabel>

MVDraggingView::MVDraggingView(QWidget *parent)
    : QWidget(parent)
    , m_drag(new ZTFileDragFilter(this))
{
    // The overlay is shown on enter and removed on end; exit only tells the delegate.
    m_drag->entered = [this](const QStringList &paths) { showOverlay(paths); };
    m_drag->ended = [this] { removeOverlay(); };
    m_drag->exited = [this](const QStringList &paths) {
        if (m_delegate)
            m_delegate->draggingViewExitedFiles(this, paths);
    };
    m_drag->dropped = [this](const QStringList &paths) {
        if (m_delegate)
            m_delegate->draggingViewDropFiles(this, paths);
    };
}

bool MVDraggingView::isEnabledForDrops() const
{
    return m_drag->isEnabled();
}

void MVDraggingView::setEnabledForDrops(bool enabled)
{
    m_drag->setEnabled(enabled);
}

QWidget *MVDraggingView::blurView()
{
    // Made on first use at 85% of the palette's window colour, hidden until showOverlay places and
    // shows it.
    if (!m_blurView) {
        m_blurView = new QWidget(this);
        m_blurView->setObjectName(QStringLiteral("draggingBlurView"));
        m_blurView->setAutoFillBackground(true);
        QPalette palette = m_blurView->palette();
        QColor backdrop = palette.color(QPalette::Window);
        backdrop.setAlphaF(0.85);
        palette.setColor(QPalette::Window, backdrop);
        m_blurView->setPalette(palette);
        // The backdrop lets mouse events through, like the image and title labels.
        m_blurView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_blurView->hide();
    }
    return m_blurView;
}

MVDraggingForegroundView *MVDraggingView::foregroundView()
{
    if (!m_foregroundView) {
        m_foregroundView = new MVDraggingForegroundView(this);
        m_foregroundView->setDraggingParentView(this);
        m_foregroundView->hide();
    }
    return m_foregroundView;
}

QLabel *MVDraggingView::imageView()
{
    if (!m_imageView) {
        m_imageView = new QLabel(this);
        m_imageView->setAlignment(Qt::AlignCenter);
        m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_imageView->hide();
    }
    return m_imageView;
}

QLabel *MVDraggingView::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new QLabel(this);
        m_titleLabel->setWordWrap(true);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_titleLabel->hide();
    }
    return m_titleLabel;
}

// resizeEvent uses this to lay out the parts only while some part is visible.
bool MVDraggingView::isShowingOverlay() const
{
    return (m_blurView && m_blurView->isVisible()) || (m_foregroundView && m_foregroundView->isVisible())
           || (m_imageView && m_imageView->isVisible()) || (m_titleLabel && m_titleLabel->isVisible());
}

MVDraggingView::Frames MVDraggingView::layoutFrames(unsigned position, QSizeF size, const QMarginsF &padding,
                                                    double spacing, const Fitter &imageFit, const Fitter &titleFit)
{
    const double W = size.width();
    const double H = size.height();
    const double S = spacing;
    // The padded inner box; a sideways image takes its width plus the spacing out of the title's
    // width, and a stacked image its height plus the spacing out of the title's height.
    QSizeF box(W - padding.left() - padding.right(), H - padding.top() - padding.bottom());
    QSizeF image(0, 0);
    const bool sideways = position == ImageLeft || position == ImageRight || position == ImageLeading
                          || position == ImageTrailing;
    const bool stacked = position == ImageBelow || position == ImageAbove;
    if (sideways) {
        image = imageFit(box);
        box.setWidth(box.width() - image.width() - S);
    } else if (stacked) {
        image = imageFit(box);
        box.setHeight(box.height() - image.height() - S);
    }
    const QSizeF title = position == ImageOnly ? QSizeF(0, 0) : titleFit(box);
    Frames frames;
    if (position > ImageTrailing)
        return frames;
    // Centres image, spacing and title as one run. For example, W 200, H 60, padding 10, spacing 8
    // and a 40x40 image leave 132 width for the title; a 100x20 title gives x0 26, image (26, 10)
    // and title (74, 20).
    const double x0 = (W - (S + image.width() + title.width())) / 2;
    if (sideways) {
        frames.image = QRectF(QPointF(x0, (H - image.height()) / 2), image);
        frames.title = QRectF(QPointF(frames.image.right() + S, (H - title.height()) / 2), title);
    } else if (stacked) {
        frames.title = QRectF(QPointF(x0, (H - title.height()) / 2), title);
        frames.image = QRectF(QPointF(frames.title.right() + S, (H - image.height()) / 2), image);
    } else if (position == ImageOverlaps) {
        // Image and title are each centred on the whole view, one over the other; the image fits
        // the padded area whatever the title's size.
        const QSizeF fitted = imageFit(QSizeF(W - padding.left() - padding.right(), H - padding.top() - padding.bottom()));
        frames.image = QRectF(QPointF((W - fitted.width()) / 2, (H - fitted.height()) / 2), fitted);
        frames.title = QRectF(QPointF((W - title.width()) / 2, (H - title.height()) / 2), title);
    } else if (position == NoImage) {
        // The title alone, centred.
        frames.title = QRectF(QPointF((W - title.width()) / 2, (H - title.height()) / 2), title);
    } else if (position == ImageOnly) {
        const QSizeF fitted = imageFit(box);
        frames.image = QRectF(QPointF((W - fitted.width()) / 2, (H - fitted.height()) / 2), fitted);
    }
    return frames;
}

void MVDraggingView::layoutSubviews()
{
    QLabel *imageLabel = imageView();
    QLabel *title = titleLabel();
    // The label's own pixmap size; no pixmap counts as 0x0.
    const QSizeF natural = imageLabel->pixmap().isNull() ? QSizeF(0, 0) : QSizeF(imageLabel->pixmap().size());
    const Frames frames = layoutFrames(
        imagePosition, QSizeF(size()), contentPadding, spacingBetweenImageAndTitle,
        [natural](QSizeF box) { return natural.boundedTo(box.expandedTo(QSizeF(0, 0))); },
        [title](QSizeF box) {
            // The title wraps at the box width with a tall bound; its width is also capped at the
            // box width.
            const int width = std::max(0, int(box.width()));
            const QRect bounds = title->fontMetrics().boundingRect(QRect(0, 0, width, 10000),
                                                                   Qt::TextWordWrap | Qt::AlignCenter, title->text());
            return QSizeF(std::min(bounds.width(), width), bounds.height());
        });
    // With a backdrop the labels are its children, so frames in this view's coordinates are
    // shifted by minus its position; showOverlay and resizeEvent keep it at rect(), which makes
    // the shift zero there.
    QWidget *host = backgroundStyle == 1 ? blurView() : this;
    const QPoint offset = host == this ? QPoint() : -host->pos();
    imageLabel->setGeometry(frames.image.toRect().translated(offset));
    title->setGeometry(frames.title.toRect().translated(offset));
}

void MVDraggingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The backdrop and border views always cover the whole view.
    if (m_blurView)
        m_blurView->setGeometry(rect());
    if (m_foregroundView)
        m_foregroundView->setGeometry(rect());
    if (isShowingOverlay())
        layoutSubviews();
}

void MVDraggingView::showOverlay(const QStringList &paths)
{
    // The delegate is asked for the image and title on every enter; without a delegate both are
    // empty.
    const ZTImage image = m_delegate ? m_delegate->imageForDraggingView(this, paths) : ZTImage();
    imageView()->setPixmap(image.image().isNull() ? QPixmap() : QPixmap::fromImage(image.image()));
    titleLabel()->setText(m_delegate ? m_delegate->titleForDraggingView(this, paths) : QString());
    if (m_delegate)
        m_delegate->draggingViewEnteredFiles(this, paths);
    QWidget *host = this;
    if (backgroundStyle == 1) {
        blurView()->setGeometry(rect());
        blurView()->show();
        blurView()->raise();
        host = blurView();
    }
    // Raised after the backdrop, so the border is drawn on top of it.
    if (borderStyle != 0) {
        foregroundView()->setGeometry(rect());
        foregroundView()->show();
        foregroundView()->raise();
        foregroundView()->update();
    }
    if (imagePosition != NoImage) {
        // setParent hides a widget in Qt, so it has to be shown again afterwards.
        imageView()->setParent(host);
        imageView()->show();
        imageView()->raise();
    }
    if (imagePosition != ImageOnly) {
        titleLabel()->setParent(host);
        titleLabel()->show();
        titleLabel()->raise();
    }
    // Laid out last, after the labels have their host, because layoutSubviews turns frames into
    // host coordinates.
    layoutSubviews();
}

// The parts are only hidden and kept for the next drag; the image and title stay with the host
// they had.
void MVDraggingView::removeOverlay()
{
    // Image and title go with the overlay, whichever host they had.
    for (QWidget *part : {static_cast<QWidget *>(m_blurView), static_cast<QWidget *>(m_foregroundView),
                          static_cast<QWidget *>(m_imageView), static_cast<QWidget *>(m_titleLabel)})
        if (part)
            part->hide();
}

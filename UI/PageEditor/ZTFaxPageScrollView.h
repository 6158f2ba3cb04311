#pragma once

#include <QGraphicsView>
#include <functional>

class QGraphicsItem;
class QVariantAnimation;

// The page editors' scroll view: one document item in a scene, shown
// magnified between a minimum and a maximum (scene units are page pixels, so
// magnification 1 is one screen point per page pixel), kept centred while it
// is smaller than the visible area, optionally panned by mouse drag.
class ZTFaxPageScrollView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ZTFaxPageScrollView(QWidget *parent = nullptr);
    ~ZTFaxPageScrollView() override;

    // Takes the item (the previous one is deleted); null empties the view.
    void setDocumentItem(QGraphicsItem *item);
    QGraphicsItem *documentItem() const { return m_document; }

    double magnification() const { return m_magnification; }
    // Kept within the limits; no animation.
    void setMagnification(double magnification);
    double minMagnification() const { return m_minMagnification; }
    double maxMagnification() const { return m_maxMagnification; }
    void setMinMagnification(double minimum) { m_minMagnification = minimum; }
    void setMaxMagnification(double maximum) { m_maxMagnification = maximum; }
    // One step of the minimum magnification, animated (0.3 s); nothing at
    // the limit. The magnify callback runs when it is done.
    void zoomIn();
    void zoomOut();
    bool isZooming() const;

    bool allowsMouseDragDocView() const { return dragMode() == ScrollHandDrag; }
    void setAllowsMouseDragDocView(bool allows) { setDragMode(allows ? ScrollHandDrag : NoDrag); }

    // Every change of the visible area; the end of a magnification.
    std::function<void()> didScroll;
    std::function<void()> didEndLiveMagnify;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void animateMagnification(double target);
    void endMagnify();

    QGraphicsItem *m_document = nullptr;
    double m_magnification = 1.0;
    double m_minMagnification = 0.25;
    double m_maxMagnification = 2.0;
    QVariantAnimation *m_animation = nullptr;
};

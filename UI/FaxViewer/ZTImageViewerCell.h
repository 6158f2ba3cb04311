#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <atomic>
#include <functional>
#include <memory>

// One page view of the image viewer: draws its page image proportionally
// centred in its frame, turned by its quarter turns, over a soft shadow. In
// use it sits in the scene; recycled it is out of the scene and keeps its index.
class ZTImageViewerCell : public QGraphicsItem
{
public:
    ZTImageViewerCell();
    ~ZTImageViewerCell() override;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    bool isReusable() const { return m_reusable; }
    void setReusable(bool reusable) { m_reusable = reusable; }
    unsigned orientation() const { return m_orientation; }
    void setOrientation(unsigned orientation);
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // The image and its rendering for the screen (see shownImage), made
    // where the image was, so the first paint does not shrink the page.
    void setImage(const QImage &image, const QImage &shown);

    // The size in device pixels of an image of `imageSize` as drawn in a
    // frame of `frameSize` turned by `orientation` quarter turns, at `scale`
    // device pixels a scene unit.
    static QSize shownPixels(const QSize &imageSize, const QSizeF &frameSize, unsigned orientation, double scale);
    // The image turned and drawn smaller at `pixels` (as turned) on white,
    // ready to be copied to the screen one to one; null when the page would
    // not be shrunk (it is then drawn scaled at every paint).
    static QImage shownImage(const QImage &image, unsigned orientation, const QSize &pixels);

    // The flag of the load running for this view; cancelling keeps a load
    // that has not started from running and drops the result of one that has.
    void setOperation(std::shared_ptr<std::atomic<bool>> cancelled) { m_operation = std::move(cancelled); }
    bool hasOperation() const { return m_operation != nullptr; }
    void cancelOperation();

    // Writes the page image: PNG when the extension is "png" in any case,
    // otherwise JPEG at full quality. Encodes and writes on the thread pool,
    // result on the main thread.
    static bool writeImage(const QImage &image, const QString &path);
    void saveAsPath(const QString &path, QObject *context, std::function<void(bool ok)> done) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    int m_index = 0;
    bool m_reusable = false;
    unsigned m_orientation = 0;
    QRectF m_frame;
    QImage m_image;
    // The last rendering for the screen: a page is shrunk once per size, not
    // at every paint.
    QImage m_shown;
    unsigned m_shownOrientation = 0;
    std::shared_ptr<std::atomic<bool>> m_operation;
};

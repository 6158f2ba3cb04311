#pragma once

#include "PageEditor/ZTEditorCollectionView.h"

#include <QImage>
#include <functional>

class QToolButton;

inline const QString kZTThumbnailItemMouseEnteredNotification =
    QStringLiteral("ZTThumbnailItemMouseEnteredNotification");

// A picture tile (a seal, a layer) with a white ground and a border in the
// accent colour while selected. With a more handler it shows a more button
// while the pointer is over it, at most one tile at a time.
class ZTThumbnailItem : public ZTEditorCollectionItem
{
    Q_OBJECT
public:
    explicit ZTThumbnailItem(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // Set: the tile offers its more button.
    void setMoreHandler(std::function<void(ZTThumbnailItem *, QWidget *button)> handler);
    QToolButton *moreButton() const { return m_moreButton; }

    void pointerEntered();
    void pointerExited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_image;
    QToolButton *m_moreButton = nullptr;
    std::function<void(ZTThumbnailItem *, QWidget *)> m_moreHandler;
};

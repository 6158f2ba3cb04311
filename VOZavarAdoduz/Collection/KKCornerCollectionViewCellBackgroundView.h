#pragma once

#include <QWidget>
#include <functional>

// The view behind a corner cell that runs its drawing: after the plain
// painting it calls the block with itself, whether it is flipped (always, y
// grows downwards) and the rectangle to draw.
class KKCornerCollectionViewCellBackgroundView : public QWidget
{
    Q_OBJECT
public:
    using DrawBlock = std::function<void(KKCornerCollectionViewCellBackgroundView *view, QPainter &painter,
                                         bool isFlipped, const QRect &dirtyRect)>;

    explicit KKCornerCollectionViewCellBackgroundView(QWidget *parent = nullptr);

    void drawRectBlock(DrawBlock block);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrawBlock m_block;
};

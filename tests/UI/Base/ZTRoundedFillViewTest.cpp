/*
 * Renders a 60 by 40 ZTRoundedFillView on a transparent image. The middle and the straight top
 * edge must carry the fill colour, while points outside the top left arc and the bottom right
 * corner stay clear.
 */
#include "Base/ZTRoundedFillView.h"

#include <gtest/gtest.h>
#include <QImage>
#include <memory>

namespace {

// The view alone on a clear image.
QImage renderedFill(double radius, const QColor &color)
{
    std::unique_ptr<ZTRoundedFillView> view(KKMake<ZTRoundedFillView>(radius));
    view->resize(60, 40);
    view->setFillColor(color);
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed and the window background is left out, so any paint comes from
    // the view's own fill.
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ZTRoundedFillView, FillsItsRectangleAndRoundsTheCornersByItsRadius)
{
    const QColor color(0x33, 0x66, 0x99);
    const struct
    {
        double radius;
        QPoint outsideArc, insideArc; // on the top left corner's diagonal
    } cases[] = {{5, {0, 0}, {2, 2}}, {10, {1, 1}, {4, 4}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.radius);
        const QImage image = renderedFill(c.radius, color);
        EXPECT_EQ(image.pixelColor(30, 20), color);
        EXPECT_EQ(image.pixelColor(30, 0), color) << "the straight edges are filled to the border";
        EXPECT_EQ(image.pixelColor(c.outsideArc).alpha(), 0);
        EXPECT_EQ(image.pixelColor(c.insideArc), color);
        EXPECT_EQ(image.pixelColor(59, 39).alpha(), 0);
    }
}

} // namespace

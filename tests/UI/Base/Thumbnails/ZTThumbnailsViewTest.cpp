/*
 * Checks ZTThumbnailsView's static geometry helpers through parameter tables, then its painting of
 * pages into grey boxes. centerRectAtRect fits an image size into a box, shrinking it to keep its
 * aspect but never enlarging it, and centres it. boxRects places boxes left to right with spacing
 * and keeps only the ones that fit whole. The painting tests grab the view and compare sampled
 * pixels with the box colour and the black test pages.
 */
#include "Base/Thumbnails/ZTThumbnailsView.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

struct FitCase
{
    const char *name;
    QRectF box;
    double width, height;
    QRectF expected;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }

class ThumbnailFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ThumbnailFit, ShrinksCentresNeverEnlarges)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(ZTThumbnailsView::centerRectAtRect(c.box, c.width, c.height), c.expected);
}

// fax_page: 85/1728 is below 110/2200, so the width fits, and the height 108.2 comes out as 108,
// centred at y 1. tall: 110/400 gives a width of 27.5, which comes out as 27, at x 95 + (85 - 27)
// / 2 = 124. small: 40x40 is kept and centred at ((85 - 40) / 2, (110 - 40) / 2). A zero image or
// box gives a null rect.
INSTANTIATE_TEST_SUITE_P(
    Table, ThumbnailFit,
    ::testing::Values(FitCase{"fax_page", QRectF(0, 0, 85, 110), 1728, 2200, QRectF(0, 1, 85, 108)},
                      FitCase{"small_image_not_enlarged", QRectF(0, 0, 85, 110), 40, 40, QRectF(22.5, 35, 40, 40)},
                      FitCase{"tall_image_fits_the_height", QRectF(95, 0, 85, 110), 100, 400,
                              QRectF(95 + 29, 0, 27, 110)},
                      FitCase{"narrow_but_too_tall", QRectF(0, 0, 85, 110), 50, 220, QRectF(30, 0, 25, 110)},
                      FitCase{"no_bitmap", QRectF(0, 0, 85, 110), 0, 0, QRectF()},
                      FitCase{"zero_box", QRectF(0, 0, 0, 110), 10, 10, QRectF()}),
    [](const auto &info) { return std::string(info.param.name); });

struct BoxCase
{
    const char *name;
    double viewWidth;
    int images;
    QList<double> xs;
};
void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class ThumbnailBoxes : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(ThumbnailBoxes, OnlyWholeBoxes)
{
    const BoxCase &c = GetParam();
    // Boxes are 85 wide with spacing 10, so they start at 0, 95 and 190. At width 200 the third
    // would end at 275 and is dropped. At 180 the second ends exactly on the edge and is kept, but
    // at 179 it is not.
    const QList<QRectF> boxes = ZTThumbnailsView::boxRects(QSizeF(c.viewWidth, 110), QSizeF(85, 110), 10, c.images);
    QList<double> xs;
    for (const QRectF &box : boxes)
        xs.append(box.x());
    EXPECT_EQ(xs, c.xs);
}

INSTANTIATE_TEST_SUITE_P(Table, ThumbnailBoxes,
                         ::testing::Values(BoxCase{"width_200_five_pages", 200, 5, {0, 95}},
                                           BoxCase{"width_180_ends_on_the_edge", 180, 5, {0, 95}},
                                           BoxCase{"width_179", 179, 5, {0}},
                                           BoxCase{"fewer_pages_than_room", 400, 1, {0}},
                                           BoxCase{"no_pages", 400, 0, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Opaque black pages make any black pixel page ink.
QImage page(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(ThumbnailsView, Defaults)
{
    ZTThumbnailsView view;
    EXPECT_EQ(view.interval(), 10);
    EXPECT_EQ(view.itemSpacing(), 10);
    EXPECT_EQ(view.ratio(), 0.78);
    EXPECT_EQ(view.imageBGColor().rgb(), qRgb(0xEC, 0xED, 0xF0));
    EXPECT_EQ(view.imageBGSize(), QSizeF(0, 0));
    view.setItemSize(QSizeF(85, 110));
    // The box size is zero until an item size is given.
    EXPECT_EQ(view.imageBGSize(), QSizeF(85, 110));
}

// Five pages, but only two boxes fit. (90, 55) lies in the gap between 85 and 95, (190, 55) lies
// past the second box, and row 0 is above the page, which is centred at y 1.
TEST(ThumbnailsView, DrawsTwoBoxesIn200Points)
{
    ZTThumbnailsView view;
    view.resize(200, 110);
    view.setItemSize(QSizeF(85, 110));
    view.setImages({page(1728, 2200), page(1728, 2200), page(1728, 2200), page(1728, 2200), page(1728, 2200)});
    const QImage image = view.grab().toImage();
    const QRgb background = qRgb(0xEC, 0xED, 0xF0);
    // Page ink inside both boxes, box colour in their top rows, nothing after the second.
    EXPECT_EQ(image.pixel(40, 55), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(140, 55), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(40, 0), background);
    EXPECT_EQ(image.pixel(140, 0), background);
    EXPECT_NE(image.pixel(90, 55), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(90, 55), background);
    EXPECT_NE(image.pixel(190, 55), background);
}

TEST(ThumbnailsView, SmallPageStaysItsSizeInAFramedBox)
{
    ZTThumbnailsView view;
    view.resize(85, 110);
    view.setItemSize(QSizeF(85, 110));
    view.setImages({page(40, 40)});
    const QImage image = view.grab().toImage();
    // The 40x40 page is centred at (22.5, 35), so its ink runs from about 23 to 61 across and 36
    // to 74 down, and columns 21 and 63 show the box colour.
    EXPECT_EQ(image.pixel(23, 36), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(61, 74), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(21, 36), qRgb(0xEC, 0xED, 0xF0));
    EXPECT_EQ(image.pixel(63, 74), qRgb(0xEC, 0xED, 0xF0));
}

TEST(ThumbnailsView, WithoutBoxSizeBoxesFollowTheHeight)
{
    ZTThumbnailsView view;
    view.resize(300, 100);
    view.setImages({QImage(), QImage()});
    const QImage image = view.grab().toImage();
    // With no item size, the box takes the view height of 100 and the width 100 * 0.78 = 78. The
    // second box starts at 88, leaving x 80 in the gap.
    EXPECT_EQ(view.imageBGSize(), QSizeF(78, 100));
    // An image without a bitmap is an empty framed box.
    EXPECT_EQ(image.pixel(77, 50), qRgb(0xEC, 0xED, 0xF0));
    EXPECT_EQ(image.pixel(88, 50), qRgb(0xEC, 0xED, 0xF0));
    EXPECT_NE(image.pixel(80, 50), qRgb(0xEC, 0xED, 0xF0));
    // The size stays once made.
    view.resize(300, 50);
    view.grab();
    EXPECT_EQ(view.imageBGSize(), QSizeF(78, 100));
}

TEST(ThumbnailsView, NoImagesDrawNothing)
{
    ZTThumbnailsView view;
    view.resize(300, 110);
    QImage image(300, 110, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Renders into a transparent image, so any painting at all would change the alpha of the
    // sampled pixel.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(40, 55)), 0);
}

} // namespace

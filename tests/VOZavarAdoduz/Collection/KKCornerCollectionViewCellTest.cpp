/*
 * Tests for collection cells whose border shape depends on their place in a section. Corner
 * assignment is tested through an item-count callback and an index path. Border geometry is tested
 * as a pure static function, and masks and drawing are checked on sized cells. The text cell adds
 * a title and an accessory image, laid out by a static function that the widget also follows. Its
 * background must track the forced appearance without being rebuilt.
 */
#include "Appearance/KKAppearanceManager.h"
#include "Collection/KKCornerCollectionViewCell.h"
#include "Collection/KKTextCollectionViewCell.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <memory>

using Corner = KKCollectionCellCorner;
using Cell = KKCornerCollectionViewCell;

// Corner types by section size: one item is Single; otherwise the first is First, the last is
// Last, and any between is Middle.
TEST(KKCornerCollectionViewCellTest, CornersOfSectionsOfOneTwoAndThree)
{
    struct Case
    {
        int count;
        std::vector<Corner> corners;
    };
    const Case cases[] = {
        {1, {Corner::Single}},
        {2, {Corner::First, Corner::Last}},
        {3, {Corner::First, Corner::Middle, Corner::Last}},
    };
    for (const Case &c : cases) {
        for (int item = 0; item < c.count; ++item) {
            std::unique_ptr<Cell> cell(KKMake<Cell>());
            // The callback answers the item count only for section 2 and 99 otherwise, so a wrong
            // section lookup would give the wrong corner.
            cell->setCornersWithCollectionView([&](qint64 section) { return section == 2 ? c.count : 99; },
                                               ZTIndexPath::indexPathForRow(item, 2));
            EXPECT_EQ(cell->corner(), c.corners[item]) << c.count << " items, item " << item;
        }
    }
}

TEST(KKCornerCollectionViewCellTest, WithoutACountTheCornerStays)
{
    std::unique_ptr<Cell> cell(KKMake<Cell>());
    cell->setCorner(Corner::Middle);
    // An empty count callback leaves the earlier corner unchanged.
    cell->setCornersWithCollectionView({}, ZTIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(cell->corner(), Corner::Middle);
}

TEST(KKCornerCollectionViewCellTest, BorderGeometryOfEachPlace)
{
    const QSizeF size(280, 44);
    const QMarginsF inset(14, 0, 14, 0);
    const QLineF separator(14, 43.5, 266, 43.5);

    // Arguments are line width 1, radius 6 and the separator inset. The outline is offset by half
    // the line width (0.5), and the separator runs at 44 - 0.5 = 43.5 from 14 to 280 - 14 = 266.
    const auto first = Cell::borderGeometry(Corner::First, size, 1, 6, inset);
    // The first cell's outline reaches 0.5 + 45 = 45.5, past the 44 height, so only its top is
    // drawn, with rounded top corners.
    EXPECT_EQ(first.outline, QRectF(0.5, 0.5, 279, 45));
    EXPECT_EQ(first.rounded, Cell::TopCorners);
    EXPECT_EQ(first.lines, QList<QLineF>{separator});

    const auto middle = Cell::borderGeometry(Corner::Middle, size, 1, 6, inset);
    EXPECT_TRUE(middle.outline.isEmpty());
    // A middle cell has no outline, only two side lines at 0.5 and 279.5 and the separator.
    EXPECT_EQ(middle.lines, (QList<QLineF>{QLineF(0.5, 0, 0.5, 44), QLineF(279.5, 0, 279.5, 44), separator}));

    const auto last = Cell::borderGeometry(Corner::Last, size, 1, 6, inset);
    // The last cell's outline starts at -0.5, above the cell, so only its bottom is drawn, with
    // rounded bottom corners and no separator.
    EXPECT_EQ(last.outline, QRectF(0.5, -0.5, 279, 43.5));
    EXPECT_EQ(last.rounded, Cell::BottomCorners);
    EXPECT_TRUE(last.lines.isEmpty());

    const auto single = Cell::borderGeometry(Corner::Single, size, 1, 6, inset);
    EXPECT_EQ(single.outline, QRectF(0.5, 0.5, 279, 43));
    EXPECT_EQ(single.rounded, Cell::AllCorners);
    EXPECT_TRUE(single.lines.isEmpty());

    const auto none = Cell::borderGeometry(Corner::None, size, 1, 6, inset);
    EXPECT_TRUE(none.outline.isEmpty());
    EXPECT_TRUE(none.lines.isEmpty());
}

TEST(KKCornerCollectionViewCellTest, MaskOnlyForFirstAndLastItems)
{
    std::unique_ptr<Cell> cell(KKMake<Cell>());
    cell->resize(280, 44);
    // Only First and Last get a mask: each cuts its rounded corner, (0, 0) or (0, 43), and keeps
    // the centre. Middle and Single get an empty mask, as does any corner once masking is off.
    cell->setMasksToCorners(true);
    for (Corner corner : {Corner::First, Corner::Last}) {
        cell->setCorner(corner);
        EXPECT_FALSE(cell->mask().isEmpty()) << int(corner);
        // The rounded corner is cut away, the middle kept.
        const QPoint cut = corner == Corner::First ? QPoint(0, 0) : QPoint(0, 43);
        EXPECT_FALSE(cell->mask().contains(cut)) << int(corner);
        EXPECT_TRUE(cell->mask().contains(QPoint(140, 22))) << int(corner);
    }
    for (Corner corner : {Corner::Middle, Corner::Single}) {
        cell->setCorner(corner);
        EXPECT_TRUE(cell->mask().isEmpty()) << int(corner);
    }
    cell->setCorner(Corner::First);
    cell->setMasksToCorners(false);
    EXPECT_TRUE(cell->mask().isEmpty());
}

TEST(KKCornerCollectionViewCellTest, DrawsTheSeparatorInsetAndANilColourIsLightGrey)
{
    std::unique_ptr<Cell> cell(KKMake<Cell>());
    cell->resize(280, 44);
    cell->setBorderColor(QColor(255, 0, 0));
    cell->setCorner(Corner::Middle);
    const QImage picture = cell->grab().toImage();
    // On a middle cell the separator row is red at x 100 but not at x 5, inside the 14 inset; the
    // left side line makes (0, 20) red.
    EXPECT_EQ(picture.pixelColor(100, 43), QColor(255, 0, 0));
    EXPECT_NE(picture.pixelColor(5, 43), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(0, 20), QColor(255, 0, 0));

    // Clearing the colour with an invalid QColor makes the border light grey.
    cell->setBorderColor(QColor());
    EXPECT_EQ(cell->borderColor(), QColor(Qt::lightGray));
}

TEST(KKTextCollectionViewCellTest, LayoutPutsBothSixteenFromTheirEdge)
{
    QSizeF offered;
    // The accessory sits 16 from the right edge, at 300 - 16 - 10 = 274, centred at (44 - 16) / 2
    // = 14. The title is offered 300 - 16 - 10 - 16 = 258 and placed 16 from the left, centred at
    // (44 - 20) / 2 = 12.
    const auto layout = KKTextCollectionViewCell::layoutFor({300, 44}, {10, 16}, [&](const QSizeF &available) {
        offered = available;
        return QSizeF(120, 20);
    });
    EXPECT_EQ(layout.accessory, QRectF(274, 14, 10, 16));
    EXPECT_EQ(offered, QSizeF(258, 44));
    EXPECT_EQ(layout.title, QRectF(16, 12, 120, 20));
}

TEST(KKTextCollectionViewCellTest, LongTitleIsFittedBeforeTheAccessory)
{
    std::unique_ptr<KKTextCollectionViewCell> cell(KKMake<KKTextCollectionViewCell>());
    QPixmap chevron(10, 16);
    chevron.fill(Qt::gray);
    cell->accessoryImageView()->setPixmap(chevron);
    cell->titleLabel()->setText(QString("Fax server in the main office ").repeated(4));
    cell->resize(300, 44);
    cell->show();
    // Delivers the posted events so that the layout runs before the geometry is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cell->accessoryImageView()->geometry(), QRect(274, 14, 10, 16));
    EXPECT_EQ(cell->titleLabel()->geometry().left(), 16);
    // A long title is fitted so that it ends at least 16 before the accessory, while still taking
    // more than 200 of the width.
    EXPECT_LE(cell->titleLabel()->geometry().right(), 274 - 16);
    EXPECT_GT(cell->titleLabel()->geometry().width(), 200);

    // A shorter title is laid out again by itself.
    cell->titleLabel()->setText("Reception");
    QCoreApplication::sendPostedEvents();
    EXPECT_LT(cell->titleLabel()->geometry().width(), 120);
}

class KKTextCollectionViewCellAppearanceTest : public ::testing::Test
{
protected:
    void TearDown() override { KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light); }
};

TEST_F(KKTextCollectionViewCellAppearanceTest, BackgroundFollowsTheAppearanceWithoutReload)
{
    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Dark);
    std::unique_ptr<KKTextCollectionViewCell> cell(KKMake<KKTextCollectionViewCell>());
    cell->resize(280, 44);
    cell->setCorner(Corner::Middle);
    // A text cell masks to its corners by default.
    EXPECT_TRUE(cell->masksToCorners());
    // In dark style the background at (140, 10) is black; after switching to light the same cell
    // draws white without being rebuilt.
    EXPECT_EQ(cell->grab().toImage().pixelColor(140, 10), QColor(Qt::black));

    KKAppearanceManager::shared()->setForcedStyle(KKAppearanceManager::Light);
    EXPECT_EQ(cell->grab().toImage().pixelColor(140, 10), QColor(Qt::white));
}

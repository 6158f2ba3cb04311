/*
 * Checks KKRowHeights, which stores per-row heights and answers offsets, totals and the row at a y
 * position, against direct sums over a plain vector. Fixed cases cover the edges and an empty
 * list. A seeded random run applies sets, inserts, removals and moves to both and compares them
 * after every step.
 */
#include "List/KKRowHeights.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

// The plain answer the tree must agree with.
int naiveRowAt(const std::vector<int> &heights, int64_t y)
{
    // Reference search: a zero-height row never matches, since y < top + 0 fails, and a y past the
    // end falls to the last row of positive height.
    int64_t top = 0;
    int last = -1;
    for (size_t row = 0; row < heights.size(); ++row) {
        if (heights[row] > 0)
            last = static_cast<int>(row);
        if (y >= top && y < top + heights[row])
            return static_cast<int>(row);
        top += heights[row];
    }
    // Negative y gives -1, and so does an empty or all-zero list.
    return y < 0 ? -1 : last;
}

KKRowHeights heightsOf(const std::vector<int> &values)
{
    KKRowHeights heights;
    // reset takes the row count and a callback giving each row's height.
    heights.reset(static_cast<int>(values.size()), [&](int row) { return values[static_cast<size_t>(row)]; });
    return heights;
}

} // namespace

TEST(KKRowHeightsTest, OffsetsAndRowsAtEdges)
{
    const KKRowHeights heights = heightsOf({20, 44, 0, 10});
    EXPECT_EQ(heights.offset(0), 0);
    EXPECT_EQ(heights.offset(1), 20);
    // Offsets add the heights above: row 3 starts at 20 + 44 + 0 = 64, since zero-height row 2
    // takes no space.
    EXPECT_EQ(heights.offset(3), 64);
    EXPECT_EQ(heights.totalHeight(), 74);
    struct Case { int64_t y; int row; };
    // y 64 skips the empty row 2 and lands in row 3; y past the 74 total still answers the last
    // row, and negative y gives -1.
    for (const Case c : {Case{-1, -1}, {0, 0}, {19, 0}, {20, 1}, {63, 1}, {64, 3}, {73, 3}, {500, 3}})
        EXPECT_EQ(heights.rowAt(c.y), c.row) << "y " << c.y;
}

TEST(KKRowHeightsTest, EmptyListHasNoRows)
{
    const KKRowHeights heights = heightsOf({});
    EXPECT_EQ(heights.rowAt(0), -1);
    EXPECT_EQ(heights.totalHeight(), 0);
}

TEST(KKRowHeightsTest, EditsAgreeWithAPlainListUnderRandomChanges)
{
    // The fixed seed 7 keeps the run repeatable.
    std::mt19937 random(7);
    std::vector<int> model(300);
    for (int &h : model)
        h = static_cast<int>(random() % 50);
    KKRowHeights heights = heightsOf(model);
    for (int step = 0; step < 400; ++step) {
        const int n = static_cast<int>(model.size());
        switch (random() % 4) {
        case 0: {
            const int row = n ? static_cast<int>(random() % n) : 0;
            const int h = static_cast<int>(random() % 60);
            if (n) {
                model[static_cast<size_t>(row)] = h;
                heights.setHeight(row, h);
            }
            break;
        }
        case 1: {
            // The insert position may equal n, which appends; two rows go in, one of random height
            // and one 12 high.
            const int row = static_cast<int>(random() % (n + 1));
            std::vector<int> added{static_cast<int>(random() % 30), 12};
            model.insert(model.begin() + row, added.begin(), added.end());
            heights.insert(row, added);
            break;
        }
        case 2:
            if (n > 2) {
                // row < n - 2, so both removed rows exist.
                const int row = static_cast<int>(random() % (n - 2));
                model.erase(model.begin() + row, model.begin() + row + 2);
                heights.remove(row, 2);
            }
            break;
        case 3:
            if (n > 1) {
                // A move removes the row at from, then inserts it at to in the shortened list;
                // heights.move must match that.
                const int from = static_cast<int>(random() % n), to = static_cast<int>(random() % n);
                const int h = model[static_cast<size_t>(from)];
                model.erase(model.begin() + from);
                model.insert(model.begin() + to, h);
                heights.move(from, to);
            }
            break;
        }
        ASSERT_EQ(heights.count(), static_cast<int>(model.size()));
        const int64_t total = std::accumulate(model.begin(), model.end(), int64_t{0});
        ASSERT_EQ(heights.totalHeight(), total);
        for (int probe = 0; probe < 5; ++probe) {
            // Probes reach up to total + 9, so past-the-end answers are compared as well.
            const int64_t y = total ? static_cast<int64_t>(random() % (total + 10)) : 0;
            ASSERT_EQ(heights.rowAt(y), naiveRowAt(model, y)) << "step " << step << " y " << y;
        }
    }
}

TEST(KKRowHeightsTest, NegativeHeightsCountAsZero)
{
    KKRowHeights heights = heightsOf({-5, 10});
    // A negative height is stored as zero, whether it comes from reset or from setHeight.
    EXPECT_EQ(heights.height(0), 0);
    heights.setHeight(1, -3);
    EXPECT_EQ(heights.totalHeight(), 0);
}

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The heights of a list's rows kept as prefix sums (a Fenwick tree), so the
// top of a row and the row at a given y are O(log n) however many rows there
// are. Heights are whole pixels; a hidden row counts as height 0.
class KKRowHeights
{
public:
    // Rebuilds for `count` rows, asking `heightOf` once per row (O(n)).
    void reset(int count, const std::function<int(int row)> &heightOf);

    int count() const { return static_cast<int>(m_heights.size()); }
    int height(int row) const;
    void setHeight(int row, int height);

    // `heights.size()` new rows before `row` (row == count() appends).
    void insert(int row, const std::vector<int> &heights);
    void remove(int row, int count);
    // Moves one row to `to`, the place it has once the move is done.
    void move(int from, int to);

    // Top of `row` (row == count() gives the total height).
    int64_t offset(int row) const;
    int64_t totalHeight() const { return offset(count()); }
    // The row covering `y` (the last row for y at or past the bottom, -1 when
    // there are no rows or y is negative). Zero-height rows are never answered.
    int rowAt(int64_t y) const;

private:
    void rebuildTree();

    std::vector<int> m_heights;
    std::vector<int64_t> m_tree; // 1-based Fenwick tree over m_heights
    int m_highBit = 0;
};

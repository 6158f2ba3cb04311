/*
 * Keeps row heights in a plain vector next to a 1-based Fenwick tree of the same values, so row
 * tops and hit tests take log n steps. A single height change patches the tree along its update
 * path. Inserts, removals, moves and resets change the vector and rebuild the whole tree in linear
 * time, also recomputing the top bit that rowAt starts from. Negative heights are stored as 0.
 */
#include "List/KKRowHeights.h"

#include <algorithm>

void KKRowHeights::reset(int count, const std::function<int(int row)> &heightOf)
{
    // A negative count gives an empty list; every height starts at 0 and stays 0 when no callback
    // is given.
    m_heights.assign(static_cast<size_t>(std::max(count, 0)), 0);
    for (int row = 0; row < this->count(); ++row)
        m_heights[static_cast<size_t>(row)] = std::max(heightOf ? heightOf(row) : 0, 0);
    rebuildTree();
}

int KKRowHeights::height(int row) const
{
    if (row < 0 || row >= count())
        return 0;
    return m_heights[static_cast<size_t>(row)];
}

void KKRowHeights::setHeight(int row, int height)
{
    if (row < 0 || row >= count())
        return;
    height = std::max(height, 0);
    const int64_t delta = height - m_heights[static_cast<size_t>(row)];
    if (delta == 0)
        return;
    m_heights[static_cast<size_t>(row)] = height;
    // i & (~i + 1) is the lowest set bit of i; adding it walks to each tree node whose range
    // covers the row.
    for (size_t i = static_cast<size_t>(row) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

void KKRowHeights::insert(int row, const std::vector<int> &heights)
{
    row = std::clamp(row, 0, count());
    m_heights.insert(m_heights.begin() + row, heights.begin(), heights.end());
    for (auto it = m_heights.begin() + row; it != m_heights.begin() + row + static_cast<long>(heights.size()); ++it)
        *it = std::max(*it, 0);
    rebuildTree();
}

void KKRowHeights::remove(int row, int count)
{
    if (row < 0 || count <= 0 || row >= this->count())
        return;
    count = std::min(count, this->count() - row);
    m_heights.erase(m_heights.begin() + row, m_heights.begin() + row + count);
    rebuildTree();
}

void KKRowHeights::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    const int height = m_heights[static_cast<size_t>(from)];
    m_heights.erase(m_heights.begin() + from);
    m_heights.insert(m_heights.begin() + to, height);
    rebuildTree();
}

int64_t KKRowHeights::offset(int row) const
{
    row = std::clamp(row, 0, count());
    int64_t sum = 0;
    // Example: offset(3) adds m_tree[3] (row 2) and m_tree[2] (rows 0 and 1).
    for (size_t i = static_cast<size_t>(row); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

int KKRowHeights::rowAt(int64_t y) const
{
    if (count() == 0 || y < 0)
        return -1;
    // Without this case the lifting below would return count(), one past the last row.
    if (y >= totalHeight()) {
        // Past the end: the last row that has a height.
        for (int row = count() - 1; row >= 0; --row) {
            if (m_heights[static_cast<size_t>(row)] > 0)
                return row;
        }
        return -1;
    }
    // Largest prefix whose sum is <= y: that many rows lie wholly above y.
    size_t position = 0;
    int64_t remaining = y;
    // Binary lifting from the largest power of two not above the row count: a step is kept only
    // when that node's sum still fits in what is left of y.
    for (size_t step = static_cast<size_t>(m_highBit); step > 0; step >>= 1) {
        const size_t next = position + step;
        if (next < m_tree.size() && m_tree[next] <= remaining) {
            position = next;
            remaining -= m_tree[next];
        }
    }
    return static_cast<int>(position);
}

void KKRowHeights::rebuildTree()
{
    const size_t n = m_heights.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_heights[i - 1];
        // Linear build: each node, once complete, adds its sum into the next node whose range
        // contains it.
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
    m_highBit = 1;
    while (static_cast<size_t>(m_highBit) * 2 <= n)
        m_highBit *= 2;
    // An empty tree has no step, so rowAt's lifting loop never runs.
    if (n == 0)
        m_highBit = 0;
}

#pragma once

#include "List/KKIndexPath.h"
#include "List/KKIndexSet.h"
#include "SectionTable/KKTableViewRowModel.h"

#include <cstdint>
#include <limits>
#include <vector>

// The row model of a sectioned table and its mapping onto the flat rows of
// the list engine. The flat rows are: the table header view row (when set),
// every section's models in order (header, data rows, footer), the table
// footer view row (when set). Index paths of rows that are not data rows
// carry negative row codes, so the owner's callbacks can tell them apart
// without a second address type.
//
// Pure data: no widgets, so the mapping, the incremental updates and the
// drag-reorder rules are tested as tables.
class KKTableRowMap
{
public:
    static constexpr qint64 kHeaderRow = -1;
    static constexpr qint64 kFooterRow = -2;
    static constexpr qint64 kTableHeaderViewRow = -3;
    static constexpr qint64 kTableFooterViewRow = -4;
    // What rowForIndexPath answers for a section that does not exist.
    static constexpr qint64 kNotFound = std::numeric_limits<int64_t>::max();

    using Section = std::vector<KKTableViewRowModel>;

    static Section makeSection(bool header, int rows, bool footer);

    void setHasTableHeaderView(bool has) { m_tableHeader = has; }
    void setHasTableFooterView(bool has) { m_tableFooter = has; }
    bool hasTableHeaderView() const { return m_tableHeader; }
    bool hasTableFooterView() const { return m_tableFooter; }

    std::vector<Section> &sections() { return m_sections; }
    const std::vector<Section> &sections() const { return m_sections; }
    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const; // data rows; 0 outside
    bool hasHeaderModel(int section) const;
    bool hasFooterModel(int section) const;
    int rowCount() const; // flat rows including the table header and footer view rows

    // --- mapping -----------------------------------------------------------------
    // Row of the index path's model inside its section array.
    int positionInSection(const KKIndexPath &path) const;
    // Null path (section -1) for a row outside the table.
    KKIndexPath indexPathForRow(qint64 row) const;
    qint64 rowForIndexPath(const KKIndexPath &path) const;
    qint64 rowForSection(int section) const;
    qint64 rowForTableFooterView() const;
    // Null for negative rows, the table header/footer view rows and rows past the sections.
    KKTableViewRowModel *rowModelForRow(qint64 row);
    KKTableViewRowModel *rowModelForIndexPath(const KKIndexPath &path);
    bool isHeaderForRow(qint64 row) const;
    bool isFooterForRow(qint64 row) const;
    bool isTableHeaderViewForRow(qint64 row) const { return m_tableHeader && row == 0; }
    bool isTableFooterViewForRow(qint64 row) const { return m_tableFooter && row == rowForTableFooterView(); }
    static bool isHeaderIndexPath(const KKIndexPath &path) { return path.section >= 0 && path.row == kHeaderRow; }
    static bool isFooterIndexPath(const KKIndexPath &path) { return path.section >= 0 && path.row == kFooterRow; }
    static bool isRowIndexPath(const KKIndexPath &path) { return path.section >= 0 && path.row >= 0; }

    // --- incremental edits (each answers the flat rows the engine must change) ----
    // Inserts a built section; answers its first flat row and count.
    std::pair<int, int> insertSection(int section, Section models);
    // Removes sections; answers the flat rows they occupied, each at the
    // moment of its removal, in removal order (highest section first).
    std::vector<std::pair<int, int>> deleteSections(const std::vector<int> &sections);
    // Inserts one plain model; answers the new flat row.
    int insertRow(const KKIndexPath &path);
    // Removes the rows of the paths; answers their flat rows (before the change).
    KKIndexSet deleteRows(const std::vector<KKIndexPath> &paths);

    // --- drag reordering -------------------------------------------------------------
    // Whether `dragging` flat rows may be dropped in the gap above flat row `row`.
    bool validateDrop(const KKIndexSet &dragging, int row) const;
    // The destination index path of a drop in the gap above `row`.
    KKIndexPath dropDestination(int row) const;
    // Moves the models of the dragged data rows to the destination (each
    // path is before the move, the destination counted in its section as it
    // was before the rows left it). Answers the engine's moves (from, to) in order.
    std::vector<std::pair<int, int>> moveRows(const KKIndexSet &dragging, int row);

    static KKIndexPath nullPath() { return KKIndexPathForRow(0, -1); }
    static bool isNull(const KKIndexPath &path) { return path.section < 0; }

private:
    int flatBase() const { return m_tableHeader ? 1 : 0; }

    std::vector<Section> m_sections;
    bool m_tableHeader = false;
    bool m_tableFooter = false;
};

/*
 * Keeps a sectioned table's models as one vector per section and translates between the list
 * engine's flat rows and index paths whose negative row codes name section headers, section
 * footers and the table's own header and footer views. Every mapping walks the sections from the
 * start, so its cost grows with the number of sections. The edit and drag methods change the
 * section vectors first. They then answer the flat rows, or the sequence of moves, that the engine
 * must apply to end up with the same order.
 */
#include "SectionTable/KKTableRowMap.h"

#include <algorithm>

// Models run header first and footer last, which is the order hasHeaderModel and hasFooterModel
// rely on when they look only at the front and back.
KKTableRowMap::Section KKTableRowMap::makeSection(bool header, int rows, bool footer)
{
    Section models;
    if (header)
        models.push_back(KKTableViewRowModel::header());
    for (int i = 0; i < rows; ++i)
        models.push_back(KKTableViewRowModel::row());
    if (footer)
        models.push_back(KKTableViewRowModel::footer());
    return models;
}

bool KKTableRowMap::hasHeaderModel(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return false;
    const Section &s = m_sections[static_cast<size_t>(section)];
    return !s.empty() && s.front().isHeader;
}

bool KKTableRowMap::hasFooterModel(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return false;
    const Section &s = m_sections[static_cast<size_t>(section)];
    return !s.empty() && s.back().isFooter;
}

int KKTableRowMap::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return 0;
    // Example: a section built as header, 3 rows and footer holds 5 models and reports 3.
    return static_cast<int>(m_sections[static_cast<size_t>(section)].size()) - (hasHeaderModel(section) ? 1 : 0)
           - (hasFooterModel(section) ? 1 : 0);
}

int KKTableRowMap::rowCount() const
{
    int count = (m_tableHeader ? 1 : 0) + (m_tableFooter ? 1 : 0);
    for (const Section &s : m_sections)
        count += static_cast<int>(s.size());
    return count;
}

// Expects an existing section, since the footer case indexes the section array unchecked. Data
// rows shift by one past a header model, so row 2 under a header sits at position 3.
int KKTableRowMap::positionInSection(const KKIndexPath &path) const
{
    const int section = static_cast<int>(path.section);
    if (path.row == kHeaderRow)
        return 0;
    if (path.row == kFooterRow)
        return static_cast<int>(m_sections[static_cast<size_t>(section)].size()) - 1;
    return static_cast<int>(path.row) + (hasHeaderModel(section) ? 1 : 0);
}

KKIndexPath KKTableRowMap::indexPathForRow(qint64 row) const
{
    if (row < 0 || row >= rowCount())
        return nullPath();
    if (isTableHeaderViewForRow(row))
        return KKIndexPathForRow(kTableHeaderViewRow, 0);
    if (isTableFooterViewForRow(row))
        return KKIndexPathForRow(kTableFooterViewRow, 0);
    // Example: with a table header view and sections of 4 models (header, 2 rows, footer) and 3
    // rows, flat row 4 gives p 3, the last model of section 0, so the footer path. Flat row 5
    // gives p 0 in section 1, so path (row 0, section 1).
    qint64 p = row - flatBase();
    for (int s = 0; s < numberOfSections(); ++s) {
        const qint64 count = static_cast<qint64>(m_sections[static_cast<size_t>(s)].size());
        if (p < count) {
            if (hasFooterModel(s) && p == count - 1)
                return KKIndexPathForRow(kFooterRow, s);
            // A header model at p 0 yields p - 1 = -1, which is kHeaderRow, so headers need no
            // branch of their own.
            return KKIndexPathForRow(hasHeaderModel(s) ? p - 1 : p, s);
        }
        p -= count;
    }
    return nullPath();
}

qint64 KKTableRowMap::rowForIndexPath(const KKIndexPath &path) const
{
    if (path.row == kTableHeaderViewRow && m_tableHeader)
        return 0;
    if (path.row == kTableFooterViewRow && m_tableFooter)
        return rowForTableFooterView();
    const int section = static_cast<int>(path.section);
    if (path.section < 0 || section >= numberOfSections())
        return kNotFound;
    // Counts from the section's first flat row. A data row adds its row plus one for a header
    // model, and the footer adds the header and every data row. In the example above, section 0's
    // footer maps to 1 + 1 + 2 = 4, matching indexPathForRow.
    qint64 row = rowForSection(section);
    if (path.row >= 0)
        row += path.row;
    if (hasHeaderModel(section) && path.row != kHeaderRow)
        row += 1;
    if (path.row == kFooterRow)
        row += numberOfRowsInSection(section);
    return row;
}

qint64 KKTableRowMap::rowForSection(int section) const
{
    qint64 row = flatBase();
    // Sections past the end are capped, so rowForSection(numberOfSections()) is the row just after
    // the last section, which rowForTableFooterView relies on.
    for (int s = 0; s < section && s < numberOfSections(); ++s)
        row += static_cast<qint64>(m_sections[static_cast<size_t>(s)].size());
    return row;
}

qint64 KKTableRowMap::rowForTableFooterView() const
{
    return rowForSection(numberOfSections());
}

KKTableViewRowModel *KKTableRowMap::rowModelForRow(qint64 row)
{
    if (row < 0 || isTableHeaderViewForRow(row) || isTableFooterViewForRow(row))
        return nullptr;
    qint64 p = row - flatBase();
    // The answer points into a section vector, so an edit that inserts into or erases from that
    // vector can leave it dangling.
    for (Section &s : m_sections) {
        const qint64 count = static_cast<qint64>(s.size());
        if (p < count)
            return &s[static_cast<size_t>(p)];
        p -= count;
    }
    return nullptr;
}

KKTableViewRowModel *KKTableRowMap::rowModelForIndexPath(const KKIndexPath &path)
{
    // Row codes below kFooterRow are the table header and footer view codes, which have no model
    // here.
    if (path.section < 0 || path.section >= numberOfSections() || path.row < kFooterRow)
        return nullptr;
    Section &s = m_sections[static_cast<size_t>(path.section)];
    const int position = positionInSection(path);
    if (position < 0 || position >= static_cast<int>(s.size()))
        return nullptr;
    return &s[static_cast<size_t>(position)];
}

bool KKTableRowMap::isHeaderForRow(qint64 row) const
{
    return row >= 0 && isHeaderIndexPath(indexPathForRow(row));
}

bool KKTableRowMap::isFooterForRow(qint64 row) const
{
    return row < rowCount() && isFooterIndexPath(indexPathForRow(row));
}

// --- edits -----------------------------------------------------------------------------------------

std::pair<int, int> KKTableRowMap::insertSection(int section, Section models)
{
    // Out-of-range indexes are clamped, so -1 inserts first and anything past the end appends. The
    // answered first row is the same before and after the insert, since only later sections shift.
    section = std::clamp(section, 0, numberOfSections());
    const int count = static_cast<int>(models.size());
    m_sections.insert(m_sections.begin() + section, std::move(models));
    return {static_cast<int>(rowForSection(section)), count};
}

std::vector<std::pair<int, int>> KKTableRowMap::deleteSections(const std::vector<int> &sections)
{
    // Unsorted and repeated indexes are accepted, and out-of-range ones are skipped without an
    // entry. Example: sizes 3, 2 and 4 with {0, 2} answer (5, 4) and then (0, 3).
    std::vector<int> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::pair<int, int>> removed;
    // Highest first, so each section's rows are where they stand at its removal.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= numberOfSections())
            continue;
        removed.emplace_back(static_cast<int>(rowForSection(*it)),
                             static_cast<int>(m_sections[static_cast<size_t>(*it)].size()));
        m_sections.erase(m_sections.begin() + *it);
    }
    return removed;
}

int KKTableRowMap::insertRow(const KKIndexPath &path)
{
    // row may equal the data row count to append. The new model then lands before any footer,
    // because its position counts only the header.
    if (path.section < 0 || path.section >= numberOfSections() || path.row < 0
        || path.row > numberOfRowsInSection(static_cast<int>(path.section)))
        return -1;
    Section &s = m_sections[static_cast<size_t>(path.section)];
    s.insert(s.begin() + positionInSection(path), KKTableViewRowModel::row());
    // Mapped after the insert, so the answer is where the new row now stands.
    return static_cast<int>(rowForIndexPath(path));
}

KKIndexSet KKTableRowMap::deleteRows(const std::vector<KKIndexPath> &paths)
{
    KKIndexSet rows;
    std::vector<std::pair<int, int>> positions; // (section, position)
    for (const KKIndexPath &path : paths) {
        // Only data rows are removed: header and footer paths, and rows past the section's data
        // rows, are skipped.
        if (!isRowIndexPath(path) || path.section >= numberOfSections()
            || path.row >= numberOfRowsInSection(static_cast<int>(path.section)))
            continue;
        // Flat rows are read before any model is erased, so they match the engine's rows before
        // the change.
        rows.insert(static_cast<int>(rowForIndexPath(path)));
        positions.emplace_back(static_cast<int>(path.section), positionInSection(path));
    }
    // Deduplicated so that a path given twice erases only once. Erasing runs from the back so that
    // earlier positions in the same section stay valid.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        Section &s = m_sections[static_cast<size_t>(it->first)];
        s.erase(s.begin() + it->second);
    }
    return rows;
}

// --- drag reordering -----------------------------------------------------------------------------

bool KKTableRowMap::validateDrop(const KKIndexSet &dragging, int row) const
{
    // row names a gap: 0 is above the first flat row and rowCount() is below the last.
    const int count = rowCount();
    if (row < 0 || row > count)
        return false;
    // The end gap needs a data row above it; a footer, a header or the table footer view there
    // refuses the drop.
    if (row == count) {
        if (count == 0 || indexPathForRow(count - 1).row < 0)
            return false;
    } else if (row == 0) {
        if (m_tableHeader || isHeaderForRow(0))
            return false;
    } else {
        if (isTableFooterViewForRow(row - 1))
            return false;
        const KKIndexPath previous = indexPathForRow(row - 1);
        const KKIndexPath next = indexPathForRow(row);
        if (isHeaderIndexPath(previous) && isFooterIndexPath(next))
            return true; // the gap inside an empty section
        // Two non-data neighbours, such as a footer and the next header, leave no data row to drop
        // beside; the empty-section gap has already been accepted above.
        if (previous.row < 0 && next.row < 0)
            return false;
    }
    if (dragging.empty())
        return true;
    const int first = *dragging.begin();
    const int last = *dragging.rbegin();
    // A single row dropped just above or just below itself would not move, so row 3 refuses gaps 3
    // and 4.
    if (dragging.size() == 1)
        return row != first && row != first + 1;
    // Several rows must land wholly outside their span: dragging rows 3 to 5 refuses gaps 3
    // through 6, even between non-adjacent dragged rows.
    return first > row || last + 1 < row;
}

KKIndexPath KKTableRowMap::dropDestination(int row) const
{
    if (row <= 0)
        return KKIndexPathForRow(0, 0);
    const KKIndexPath previous = indexPathForRow(row - 1);
    // After a header or other non-data row, the drop opens the section of the row below at its row
    // 0. The empty-section gap takes this path with that section's footer below.
    if (previous.row < 0)
        return KKIndexPathForRow(0, indexPathForRow(row).section);
    return KKIndexPathForRow(previous.row + 1, previous.section);
}

std::vector<std::pair<int, int>> KKTableRowMap::moveRows(const KKIndexSet &dragging, int row)
{
    // Dragged rows that are not data rows have no model to move and are left out here.
    std::vector<KKIndexPath> paths;
    for (int r : dragging) {
        const KKIndexPath path = indexPathForRow(r);
        if (isRowIndexPath(path))
            paths.push_back(path);
    }
    const KKIndexPath destination = dropDestination(row);
    if (paths.empty() || destination.section < 0 || destination.section >= numberOfSections())
        return {};
    // Placeholders keep every position until the moved models are in.
    std::vector<KKTableViewRowModel> moved;
    std::vector<std::pair<int, int>> holes; // (section, position)
    for (const KKIndexPath &path : paths) {
        const int section = static_cast<int>(path.section);
        const int position = positionInSection(path);
        moved.push_back(m_sections[static_cast<size_t>(section)][static_cast<size_t>(position)]);
        holes.emplace_back(section, position);
    }
    const int destSection = static_cast<int>(destination.section);
    // The insert position is taken before any original is erased. The copies go in first, then
    // originals in the target section at or after that position are found again by shifting them
    // by the number inserted.
    const int insertAt = positionInSection(destination);
    Section &target = m_sections[static_cast<size_t>(destSection)];
    target.insert(target.begin() + std::min<int>(insertAt, static_cast<int>(target.size())), moved.begin(),
                  moved.end());
    for (auto &hole : holes) {
        if (hole.first == destSection && hole.second >= insertAt)
            hole.second += static_cast<int>(moved.size());
    }
    std::sort(holes.begin(), holes.end());
    // Erased from the back so each recorded position stays valid.
    for (auto it = holes.rbegin(); it != holes.rend(); ++it) {
        Section &s = m_sections[static_cast<size_t>(it->first)];
        s.erase(s.begin() + it->second);
    }
    // The engine's moves: downwards the k-th row goes from (row - k) to (r - 1), else to (r + k).
    std::vector<std::pair<int, int>> moves;
    // The direction comes from the first dragged row; a drop that validateDrop allows keeps every
    // dragged row on one side of the gap. Example: with rows A B C D and no header, dragging {0,
    // 1} to gap 4 gives (0, 3) twice. After A moves, the engine holds B C D A, then B, now at 0,
    // goes to 3, ending as C D A B, like the models. Dragging {2, 3} up to gap 0 gives (2, 0) and
    // then (3, 1).
    const bool downwards = *dragging.begin() < row;
    int k = 0;
    for (int r : dragging) {
        if (downwards)
            moves.emplace_back(r - k, row - 1);
        else
            moves.emplace_back(r, row + k);
        ++k;
    }
    return moves;
}

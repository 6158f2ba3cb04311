/*
 * Keeps each section's row count and expanded flag, and after every edit rebuilds the section-row
 * map from them so flat-row questions are answered by that map. Each edit changes the section
 * list, calls rebuild(), then reports as a Change the flat rows the view must insert or delete.
 * The footer is not in the map and sits at the map's flat count.
 */
#include "Outline/KKSimpleOutlineItemTree.h"

#include <algorithm>

void KKSimpleOutlineItemTree::reset(int sections, bool footer)
{
    m_sections.assign(static_cast<size_t>(std::max(sections, 0)), Section{});
    m_footer = footer;
    rebuild();
}

void KKSimpleOutlineItemTree::rebuild()
{
    std::vector<KKSectionRowMap::Section> shown;
    shown.reserve(m_sections.size());
    // Collapsed sections enter the map with zero rows, so only shown rows get flat rows; the
    // stored count is kept.
    for (const Section &s : m_sections)
        shown.push_back({s.expanded ? s.rows : 0, true, false});
    m_map.reset(std::move(shown));
}

int KKSimpleOutlineItemTree::rowCount(int section) const
{
    if (section < 0 || section >= sectionCount())
        return 0;
    return m_sections[static_cast<size_t>(section)].rows;
}

bool KKSimpleOutlineItemTree::isExpanded(int section) const
{
    return section >= 0 && section < sectionCount() && m_sections[static_cast<size_t>(section)].expanded;
}

int KKSimpleOutlineItemTree::headerRow(int section) const
{
    return m_map.headerRow(section);
}

int KKSimpleOutlineItemTree::flatRow(const KKIndexPath &path) const
{
    return m_map.flatRow(path);
}

KKSimpleOutlineItemTree::Position KKSimpleOutlineItemTree::position(int flatRow) const
{
    // The footer takes the row just past the map's last one, e.g. flat row 5 when two headers and
    // 3 shown rows fill 0 to 4; anything the map does not place answers Kind::None.
    if (m_footer && flatRow == m_map.flatCount())
        return {Kind::Footer, -1, -1};
    const KKSectionRowMap::Position p = m_map.position(flatRow);
    switch (p.kind) {
    case KKSectionRowMap::Kind::Header:
        return {Kind::Header, p.section, -1};
    case KKSectionRowMap::Kind::Item:
        return {Kind::Row, p.section, p.row};
    default:
        return {};
    }
}

KKSimpleOutlineItemTree::Change KKSimpleOutlineItemTree::insertSection(int section)
{
    // An out-of-range position prepends or appends instead of failing; e.g. inserting at 1 behind
    // a section showing 3 rows gives header row 4.
    section = std::clamp(section, 0, sectionCount());
    m_sections.insert(m_sections.begin() + section, Section{});
    rebuild();
    return {headerRow(section), 1};
}

KKSimpleOutlineItemTree::Change KKSimpleOutlineItemTree::removeSection(int section)
{
    if (section < 0 || section >= sectionCount())
        return {};
    const Section s = m_sections[static_cast<size_t>(section)];
    // Measured before erasing, while the header and shown rows are still in the map.
    const Change change{headerRow(section), 1 + (s.expanded ? s.rows : 0)};
    m_sections.erase(m_sections.begin() + section);
    rebuild();
    return change;
}

KKSimpleOutlineItemTree::Change KKSimpleOutlineItemTree::insertRow(int section, int row)
{
    if (section < 0 || section >= sectionCount())
        return {};
    Section &s = m_sections[static_cast<size_t>(section)];
    if (row < 0 || row > s.rows)
        return {};
    ++s.rows;
    rebuild();
    // Read after rebuild so the new row has a flat row; in a collapsed section the count still
    // grows but nothing shown changes.
    return s.expanded ? Change{flatRow(KKIndexPathForRow(row, section)), 1} : Change{};
}

KKSimpleOutlineItemTree::Change KKSimpleOutlineItemTree::removeRow(int section, int row)
{
    if (section < 0 || section >= sectionCount())
        return {};
    Section &s = m_sections[static_cast<size_t>(section)];
    if (row < 0 || row >= s.rows)
        return {};
    // Taken before the decrement, since removing the last row leaves its path without a flat row.
    const Change change = s.expanded ? Change{flatRow(KKIndexPathForRow(row, section)), 1} : Change{};
    --s.rows;
    rebuild();
    return change;
}

KKSimpleOutlineItemTree::Change KKSimpleOutlineItemTree::expand(int section, int rows)
{
    if (section < 0 || section >= sectionCount() || isExpanded(section))
        return {};
    Section &s = m_sections[static_cast<size_t>(section)];
    s.rows = std::max(rows, 0);
    s.expanded = true;
    rebuild();
    return {headerRow(section) + 1, s.rows};
}

KKSimpleOutlineItemTree::Change KKSimpleOutlineItemTree::collapse(int section)
{
    if (!isExpanded(section))
        return {};
    Section &s = m_sections[static_cast<size_t>(section)];
    s.expanded = false;
    rebuild();
    // The header keeps its flat row, as only later rows move; the kept count tells how many rows
    // go.
    return {headerRow(section) + 1, s.rows};
}

/*
 * Keeps the sections of a sectioned list and, beside them, a table of each section's first flat
 * row, so translating between index paths and flat rows is arithmetic plus one binary search.
 * Every edit changes the section vector first and then rebuilds the whole start table, which all
 * lookups read, so the two stay in step. Row counts below zero are clamped to zero on the way in.
 */
#include "List/KKSectionRowMap.h"

#include <algorithm>

void KKSectionRowMap::reset(std::vector<Section> sections)
{
    m_sections = std::move(sections);
    for (Section &section : m_sections)
        section.rows = std::max(section.rows, 0);
    rebuildStarts();
}

void KKSectionRowMap::rebuildStarts()
{
    // Example: sections {header, 2 rows}, {0 rows}, {header, 1 row, footer} give starts 0, 3, 3,
    // 6. The empty middle section shares its start with the next one.
    m_starts.assign(m_sections.size() + 1, 0);
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Section &s = m_sections[i];
        m_starts[i + 1] = m_starts[i] + (s.header ? 1 : 0) + s.rows + (s.footer ? 1 : 0);
    }
}

int KKSectionRowMap::rowCount(int section) const
{
    if (section < 0 || section >= sectionCount())
        return 0;
    return m_sections[static_cast<size_t>(section)].rows;
}

int KKSectionRowMap::sectionStart(int section) const
{
    if (section < 0 || section >= sectionCount())
        return -1;
    return m_starts[static_cast<size_t>(section)];
}

int KKSectionRowMap::flatRow(const KKIndexPath &path) const
{
    if (path.section < 0 || path.section >= sectionCount())
        return -1;
    const Section &s = m_sections[static_cast<size_t>(path.section)];
    if (path.row < 0 || path.row >= s.rows)
        return -1;
    return m_starts[static_cast<size_t>(path.section)] + (s.header ? 1 : 0) + static_cast<int>(path.row);
}

int KKSectionRowMap::headerRow(int section) const
{
    if (section < 0 || section >= sectionCount() || !m_sections[static_cast<size_t>(section)].header)
        return -1;
    return m_starts[static_cast<size_t>(section)];
}

int KKSectionRowMap::footerRow(int section) const
{
    if (section < 0 || section >= sectionCount() || !m_sections[static_cast<size_t>(section)].footer)
        return -1;
    return m_starts[static_cast<size_t>(section) + 1] - 1;
}

KKSectionRowMap::Position KKSectionRowMap::position(int flatRow) const
{
    if (flatRow < 0 || flatRow >= flatCount())
        return {};
    // The last section starting at or before the row (empty sections share starts).
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end() - 1, flatRow);
    const int section = static_cast<int>(it - m_starts.begin()) - 1;
    const Section &s = m_sections[static_cast<size_t>(section)];
    int local = flatRow - m_starts[static_cast<size_t>(section)];
    if (s.header) {
        if (local == 0)
            return {Kind::Header, section, -1};
        --local;
    }
    // After the header, local counts item rows. Anything past them can only be the footer, since
    // the range check above puts the row inside the section.
    if (local < s.rows)
        return {Kind::Item, section, local};
    return {Kind::Footer, section, -1};
}

KKIndexPath KKSectionRowMap::indexPath(int flatRow) const
{
    const Position p = position(flatRow);
    // Headers and footers answer row -1 but still carry their section; an out-of-range row also
    // gives section -1.
    if (p.kind != Kind::Item)
        return KKIndexPathForRow(-1, p.section);
    return KKIndexPathForRow(p.row, p.section);
}

int KKSectionRowMap::insertRows(int section, int row, int count)
{
    if (section < 0 || section >= sectionCount() || count < 0)
        return -1;
    Section &s = m_sections[static_cast<size_t>(section)];
    // row may equal the count, which appends at the section's end. Example: with a header at flat
    // row 5 and 3 items, inserting 2 at row 3 answers 5 + 1 + 3 = 9.
    if (row < 0 || row > s.rows)
        return -1;
    s.rows += count;
    rebuildStarts();
    return m_starts[static_cast<size_t>(section)] + (s.header ? 1 : 0) + row;
}

int KKSectionRowMap::removeRows(int section, int row, int count)
{
    if (section < 0 || section >= sectionCount() || count < 0)
        return -1;
    Section &s = m_sections[static_cast<size_t>(section)];
    // The removed span must lie wholly inside the section. A zero count passes, changes nothing
    // and still answers the flat row.
    if (row < 0 || row + count > s.rows)
        return -1;
    s.rows -= count;
    rebuildStarts();
    return m_starts[static_cast<size_t>(section)] + (s.header ? 1 : 0) + row;
}

void KKSectionRowMap::insertSection(int section, Section value)
{
    // Out-of-range positions are clamped, so -1 inserts first and any large index appends.
    section = std::clamp(section, 0, sectionCount());
    value.rows = std::max(value.rows, 0);
    m_sections.insert(m_sections.begin() + section, value);
    rebuildStarts();
}

void KKSectionRowMap::removeSection(int section)
{
    if (section < 0 || section >= sectionCount())
        return;
    m_sections.erase(m_sections.begin() + section);
    rebuildStarts();
}

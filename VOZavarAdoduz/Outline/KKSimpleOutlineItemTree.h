#pragma once

#include "List/KKIndexPath.h"
#include "List/KKSectionRowMap.h"

#include <vector>

// The two-level tree a simple outline shows, apart from any widget: one
// header row per section, the section's rows while it is expanded, and an
// optional footer row last. Sections know their rows only once expanded (a
// collapsed section has never been asked, or keeps what it had). Answers the
// flat rows of the row-list engine for index paths and back; collapsed rows
// have no flat row.
class KKSimpleOutlineItemTree
{
public:
    enum class Kind { None, Header, Row, Footer };

    struct Position
    {
        Kind kind = Kind::None;
        int section = -1;
        int row = -1; // Kind::Row only
    };

    // `sections` collapsed sections without rows.
    void reset(int sections, bool footer);

    int sectionCount() const { return static_cast<int>(m_sections.size()); }
    bool hasFooter() const { return m_footer; }
    int rowCount(int section) const;       // the section's row items (0 outside)
    bool isExpanded(int section) const;    // false outside
    int flatCount() const { return m_map.flatCount() + (m_footer ? 1 : 0); }

    int headerRow(int section) const;      // -1 outside
    int footerRow() const { return m_footer ? m_map.flatCount() : -1; }
    int flatRow(const KKIndexPath &path) const; // -1: no such row, or collapsed
    Position position(int flatRow) const;

    // Edits; each answers the flat row where shown rows appear or go and how
    // many (count 0: nothing shown changes). Positions must exist.
    struct Change
    {
        int row = -1;
        int count = 0;
    };
    Change insertSection(int section);     // collapsed, no rows: its header
    Change removeSection(int section);     // header and shown rows
    Change insertRow(int section, int row);
    Change removeRow(int section, int row);
    Change expand(int section, int rows);  // rows: the section's new row count
    Change collapse(int section);
    void setFooter(bool footer) { m_footer = footer; }

private:
    struct Section
    {
        int rows = 0;
        bool expanded = false;
    };
    void rebuild();

    std::vector<Section> m_sections;
    bool m_footer = false;
    KKSectionRowMap m_map; // the shown rows: collapsed sections count as empty
};

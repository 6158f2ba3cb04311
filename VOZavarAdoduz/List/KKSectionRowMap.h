#pragma once

#include "List/KKIndexPath.h"

#include <vector>

// Maps the index paths of a sectioned list onto the flat rows of the list
// engine and back. Each section occupies, in order: an optional header row
// (the section's group row), its item rows, an optional footer row. Lookups
// are O(log sections); edits of one section are O(sections).
class KKSectionRowMap
{
public:
    enum class Kind { None, Header, Item, Footer };

    struct Section
    {
        int rows = 0;
        bool header = false;
        bool footer = false;
    };

    struct Position
    {
        Kind kind = Kind::None;
        int section = -1;
        int row = -1; // the item row for Kind::Item, -1 otherwise
    };

    KKSectionRowMap() = default;
    explicit KKSectionRowMap(std::vector<Section> sections) { reset(std::move(sections)); }

    void reset(std::vector<Section> sections);

    int sectionCount() const { return static_cast<int>(m_sections.size()); }
    int rowCount(int section) const;
    const Section &section(int section) const { return m_sections.at(static_cast<size_t>(section)); }
    int flatCount() const { return m_starts.empty() ? 0 : m_starts.back(); }

    // The flat row of an item (-1 when the path is outside the list).
    int flatRow(const KKIndexPath &path) const;
    int headerRow(int section) const; // -1 without a header
    int footerRow(int section) const; // -1 without a footer
    int sectionStart(int section) const; // first flat row of the section (-1 outside)

    Position position(int flatRow) const;
    // The item at a flat row; nullopt-like (row -1) for headers, footers, outside.
    KKIndexPath indexPath(int flatRow) const;
    bool isItem(int flatRow) const { return position(flatRow).kind == Kind::Item; }

    // Item edits; each answers the flat row where the change happens (-1 when
    // refused: section outside the list or row outside 0..rowCount).
    int insertRows(int section, int row, int count);
    int removeRows(int section, int row, int count);
    void insertSection(int section, Section value);
    void removeSection(int section);

private:
    void rebuildStarts();

    std::vector<Section> m_sections;
    std::vector<int> m_starts; // m_starts[s] = first flat row of section s; back() = total
};

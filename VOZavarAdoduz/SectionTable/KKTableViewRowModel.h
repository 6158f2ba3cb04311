#pragma once

// One record per table row that belongs to a section: the section's header
// row, a data row or the section's footer row. `height` is the height the
// row's cell measured (0: not measured, the table's fixed height applies).
struct KKTableViewRowModel
{
    bool isHeader = false;
    bool isFooter = false;
    double height = 0;

    static KKTableViewRowModel header() { return {true, false, 0}; }
    static KKTableViewRowModel row() { return {false, false, 0}; }
    static KKTableViewRowModel footer() { return {false, true, 0}; }
};

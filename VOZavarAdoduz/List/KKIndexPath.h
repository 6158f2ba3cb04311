#pragma once

#include "Foundation/ZTIndexPath.h"

#include <tuple>

// Two-level addresses [section, row] of every sectioned list of the kit; the
// same value the core's fax lists report, so screens pass them on unchanged.
using KKIndexPath = ZTIndexPath;

inline KKIndexPath KKIndexPathForRow(qint64 row, qint64 section)
{
    return ZTIndexPath::indexPathForRow(row, section);
}

// Collection views call the row an item; it is the same index.
inline KKIndexPath KKIndexPathForItem(qint64 item, qint64 section)
{
    return ZTIndexPath::indexPathForRow(item, section);
}

inline qint64 KKIndexPathItem(const KKIndexPath &path)
{
    return path.row;
}

// Section first, then row: the order rows stand in a list.
inline bool KKIndexPathLess(const KKIndexPath &a, const KKIndexPath &b)
{
    return std::tie(a.section, a.row) < std::tie(b.section, b.row);
}

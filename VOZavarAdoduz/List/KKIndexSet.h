#pragma once

#include <set>

// An ordered set of row numbers: the rows a selection, a reload or a drag
// speaks of, always walked in ascending order.
using KKIndexSet = std::set<int>;

#pragma once

#include <QString>

namespace ZTCategory {

// A new random UUID as upper-case hex in groups of 8-4-4-4-12.
QString getUUID();

} // namespace ZTCategory

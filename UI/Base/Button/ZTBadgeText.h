#pragma once

#include <QString>

// The text of a count badge: "n" up to the cap, "cap+" above it. Badges
// with nothing to count (0 or less) are hidden by their owners' rule.
QString ZTBadgeText(qint64 number, qint64 maxNumber);

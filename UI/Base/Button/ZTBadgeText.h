#pragma once

#include <QString>

class QWidget;

// The text of a count badge: "n" up to the cap, "cap+" above it. Badges
// with nothing to count (0 or less) are hidden by their owners' rule.
QString ZTBadgeText(qint64 number, qint64 maxNumber);

// Shows or hides a badge. A badge that is in no view yet is only marked for
// showing: shown there it would open as a window of its own, and the layout
// it joins next would count it as hidden and give it no room. Badges call
// this again when they get a parent.
void ZTSetBadgeShown(QWidget *badge, bool shown);

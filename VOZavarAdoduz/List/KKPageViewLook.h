#pragma once

class QAbstractScrollArea;

// The look of a scroll area that shows pages on its parent's ground (the
// viewer, the page editors, the compose preview): its viewport clear
// through the palette, and the kit's flat scroll bars, whose handle stands
// off its track in both appearances as the lists' does.
class KKPageViewLook
{
public:
    // Call before connecting to the area's scroll bars: it replaces them.
    static void apply(QAbstractScrollArea *area);
};

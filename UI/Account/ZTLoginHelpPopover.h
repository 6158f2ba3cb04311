#pragma once

class QWidget;

// The help page of the login pages, in a popover over the more button.
class ZTLoginHelpPopover
{
public:
    // Opens the help in a popover of `page` above `anchor` (its right edges
    // lined up when `alignRight`, else its left edges), kept on the screen,
    // in place of `previous`. Null, and `previous` left open, when the
    // application has no help page.
    static QWidget *popUp(QWidget *page, QWidget *anchor, bool alignRight, QWidget *previous);
};

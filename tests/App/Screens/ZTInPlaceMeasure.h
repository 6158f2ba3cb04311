#pragma once

#include <QStringList>

class QWidget;

// Measures a page as the user sees it inside its pane: every widget shown
// lies inside its parent (inside a scrolled form: inside its width), no
// scroll area scrolls sideways, no widget is squeezed below the size its
// layout promises it, and no title, check box or button is narrower than
// its text. Answers one line per fault, naming the widget and its text.
namespace ZTInPlaceMeasure {

QStringList faults(QWidget *pane);

} // namespace ZTInPlaceMeasure

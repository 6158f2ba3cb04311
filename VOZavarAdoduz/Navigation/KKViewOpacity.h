#pragma once

class QPropertyAnimation;
class QWidget;

// Opacity of a whole widget (page or bar) during slides. An effect is only
// installed while the opacity is below 1, so resting widgets draw directly.
namespace KKViewOpacity {

double opacity(const QWidget *widget);
void setOpacity(QWidget *widget, double opacity);
// An animation of the widget's opacity (not started); the effect goes away at 1.
QPropertyAnimation *animation(QWidget *widget, double from, double to, int milliseconds);

} // namespace KKViewOpacity

#pragma once

#include <QString>

class QWidget;

// Tool tips for text from outside (a server, a file, a contact, an account
// name): Qt reads a tool tip that looks like markup as rich text, so that
// `<img src="file:///...">` in a nickname would show a local picture. The
// text goes in escaped, inside one paragraph that keeps its spaces and line
// breaks, so it always shows as it stands.
namespace ZTPlainToolTip {

// The tool tip for the text; empty for an empty text.
QString text(const QString &plain);
// Gives the widget that tool tip and, for screen readers, the text itself as
// its accessible description (a reader would otherwise take the markup).
void set(QWidget *widget, const QString &plain);

} // namespace ZTPlainToolTip

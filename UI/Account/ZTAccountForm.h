#pragma once

#include <QList>
#include <QRect>

class QWidget;
class ZTTextField;

// What the older account forms share: the page colours, the fields' look in
// each appearance and the centred column they stand in.
namespace ZTAccountForm {

inline constexpr int kRowWidth = 260;
inline constexpr int kRowHeight = 32;
inline constexpr int kRowSpacing = 14;

// The page background (0xE7E7E7 light, 0x222222 dark) on a widget.
void setPageBackground(QWidget *page, bool dark);
// The default or dark look of the fields.
void styleFields(const QList<ZTTextField *> &fields, bool dark);
// Rows of the given heights, centred in `bounds` one under the other from
// `top`, each kRowWidth wide (or the bounds' width less 40 when narrower).
QList<QRect> column(const QRect &bounds, int top, const QList<int> &heights, int spacing = kRowSpacing);

} // namespace ZTAccountForm

/*
 * Turns an overlay size, a measured text height and the button set into rectangles for the yes/no
 * box. The box is 280 wide and centred in the overlay. The text gets the top, with 50 points
 * added. A 40-point row holds either one full-width button or two halves.
 */
#include "Base/Alert/ZTAskAlertLayout.h"

#include <QFontMetrics>

#include <climits>

ZTAskAlertLayout ZTAskAlertLayout::compute(QSize overlay, int textHeight, bool hasCancel, bool hasOK, bool okFirst)
{
    ZTAskAlertLayout layout;
    // Example: text 20 and two buttons give t 70, b 40 and h 110. In an 800×600 overlay the box is
    // at (260, 245); Cancel is (0, 70, 140, 40) and OK is (140, 70, 140, 40) unless okFirst swaps
    // them.
    const int t = std::max(textHeight, 0) + 50;
    const int b = (hasCancel || hasOK) ? 40 : 0;
    const int w = (hasCancel && hasOK) ? 140 : ((hasCancel || hasOK) ? kWidth : 0);
    const int h = t + b;
    layout.box = QRect((overlay.width() - kWidth) / 2, (overlay.height() - h) / 2, kWidth, h);
    layout.title = QRect(0, 0, kWidth, t);
    const bool firstIsOK = okFirst;
    if (hasCancel && hasOK) {
        layout.cancel = QRect(firstIsOK ? w : 0, t, w, b);
        layout.ok = QRect(firstIsOK ? 0 : w, t, w, b);
        layout.separatorX = kWidth / 2;
    } else if (hasCancel) {
        layout.cancel = QRect(0, t, w, b);
    } else if (hasOK) {
        layout.ok = QRect(0, t, w, b);
    }
    // The horizontal separator sits at the top of the button row, which equals t.
    if (b > 0)
        layout.separatorY = h - 40;
    return layout;
}

int ZTAskAlertLayout::textHeight(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    // The wrap width is 250, the box minus both insets; the height is large enough not to limit
    // the text.
    return metrics.boundingRect(QRect(0, 0, kWidth - 2 * kTextInset, INT_MAX / 2), Qt::TextWordWrap, text).height();
}

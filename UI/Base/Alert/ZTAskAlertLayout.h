#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// The geometry of a yes/no box: the text on top, a row of 40 points with one
// button spanning 280 or two of 140 below it.
struct ZTAskAlertLayout
{
    QRect box;    // in the overlay
    QRect title;  // in the box
    QRect cancel; // empty without a Cancel button
    QRect ok;     // empty without an OK button
    int separatorY = -1; // the horizontal separator, -1 without buttons
    int separatorX = -1; // the vertical one, -1 unless both buttons

    static constexpr int kWidth = 280;
    static constexpr int kTextInset = 15;

    // textHeight: the measured text (0 for none). okFirst: OK on the left (the
    // in-view question) instead of on the right (the window panel).
    static ZTAskAlertLayout compute(QSize overlay, int textHeight, bool hasCancel, bool hasOK, bool okFirst);
    // The height of `text` wrapped in the box (inside its text insets).
    static int textHeight(const QString &text, const QFont &font);
};

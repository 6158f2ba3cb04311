/*
 * Computes a progress HUD panel's size and the frames of its indicator, custom view, title and
 * details, using only the Input values and the Measure callbacks. In most modes the parts stack
 * downwards, each placed one spacing below the previous part's bottom. Once the panel width is
 * known, every frame is centred horizontally. The loading-text mode instead puts the indicator and
 * the title side by side in one row, both centred vertically. widthLimit and autoHideDelay are
 * separate helpers that give the caller the width limit and the hide time for text HUDs.
 */
#include "HUD/KKProgressHUDLayout.h"

#include "HUD/KKProgressHUDMode.h"

#include <algorithm>

// Example: a preferred limit of 296 on a 200-wide host with a margin of 10 gives min(296, 180) =
// 180.
double KKProgressHUDLayout::widthLimit(double preferred, std::optional<double> hostWidth, double minimumMargin)
{
    if (!hostWidth)
        return preferred;
    return std::min(preferred, *hostWidth - 2 * minimumMargin);
}

// Example: a length of 20 gives 1.5 s, 21 gives 2.0, 45 gives 2.5 and 51 gives 3.0.
double KKProgressHUDLayout::autoHideDelay(qsizetype titleLength)
{
    if (titleLength < 21)
        return 1.5;
    if (titleLength <= 40)
        return 2.0;
    if (titleLength <= 50)
        return 2.5;
    return 3.0;
}

KKProgressHUDLayout::Result KKProgressHUDLayout::layout(const Input &in)
{
    const double W = in.maxLayoutWidth;
    const double P = in.padding;
    const double S = in.interitemSpacing;
    const bool loadingText = in.mode == KKProgressHUDModeLoadingText;
    // This range includes the loading-text mode, so its small indicator is placed by the first
    // block below.
    const bool indicatorMode = in.mode >= KKProgressHUDModeIndeterminate && in.mode <= KKProgressHUDModeDeterminateBar;

    Result out;
    // Starting one spacing above the padding lets every part add S the same way, so the first part
    // lands at y = P (P 24, S 10: start 14, first part at 24).
    double bottom = P - S;
    double contentWidth = 0;

    if (indicatorMode && in.indicator) {
        out.indicator = QRectF(QPointF(0, bottom + S), *in.indicator);
        bottom = out.indicator.bottom();
        contentWidth = std::max(0.0, out.indicator.width());
    }
    if (!loadingText && in.mode != KKProgressHUDModeText && in.customView) {
        QSizeF size = *in.customView;
        // A custom view that reports zero width or height gets 37 x 37.
        if (size.width() == 0 || size.height() == 0)
            size = QSizeF(37, 37);
        out.customView = QRectF(QPointF(0, bottom + S), size);
        bottom = out.customView.bottom();
        contentWidth = std::max(contentWidth, size.width());
    }
    if (in.title) {
        if (loadingText) {
            // The title shares the row with the indicator, so its wrap width loses the indicator's
            // width. The row's bottom is whichever of the title and the indicator ends lower.
            const QSizeF size = in.title(W - 2 * P - out.indicator.width());
            out.title = QRectF(QPointF(0, P), size);
            bottom = std::max(P + size.height(), out.indicator.bottom());
            contentWidth = size.width() + S + out.indicator.width();
        } else {
            const QSizeF size = in.title(W - 2 * P);
            out.title = QRectF(QPointF(0, bottom + S), size);
            bottom = out.title.bottom();
            contentWidth = std::max(contentWidth, size.width());
        }
    }
    if (in.details && !loadingText) {
        const QSizeF size = in.details(W - 2 * P);
        out.details = QRectF(QPointF(0, bottom + S), size);
        bottom = out.details.bottom();
        contentWidth = std::max(contentWidth, size.width());
    }

    // Example: an indicator of 32 x 32 alone, with P 24 and S 10, gives bottom 56, height 80 and
    // width 80. A 100-wide title would give width 148, which the square rule leaves as it is.
    double width = 2 * P + std::min(contentWidth, W);
    const double height = bottom + P;
    if (in.square)
        width = std::max(width, height);
    out.panel = QSizeF(width, height);

    // Example: on an 80-wide panel a 32-wide frame moves to x 24.
    auto centreX = [width](QRectF &rect) { rect.moveLeft((width - rect.width()) / 2); };
    // Parts that are absent keep default empty frames, so these checks skip them.
    if (!out.indicator.isEmpty()) {
        if (loadingText)
            out.indicator.moveTo(P, (height - out.indicator.height()) / 2);
        else
            centreX(out.indicator);
    }
    if (!out.customView.isEmpty())
        centreX(out.customView);
    if (!out.title.isEmpty()) {
        if (loadingText)
            out.title.moveTo(out.indicator.right() + S, (height - out.title.height()) / 2);
        else
            centreX(out.title);
    }
    if (!out.details.isEmpty())
        centreX(out.details);
    return out;
}

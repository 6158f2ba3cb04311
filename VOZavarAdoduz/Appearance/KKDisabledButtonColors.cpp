/*
 * Picks a disabled button's fill and title from the palette, and changes the title only when the
 * palette's own falls below 3:1 on the ground.
 */
#include "Appearance/KKDisabledButtonColors.h"

#include "Appearance/KKColorContrast.h"

namespace {

constexpr double kTitleContrast = 3.0;

} // namespace

QColor KKDisabledButtonColors::fill(const QPalette &palette)
{
    return palette.color(QPalette::Disabled, QPalette::Button);
}

QColor KKDisabledButtonColors::title(const QPalette &palette, const QColor &ground)
{
    const QColor title = palette.color(QPalette::Disabled, QPalette::ButtonText);
    if (KKColorContrast::contrast(title, ground) >= kTitleContrast)
        return title;
    // One of black and white is always 4.5:1 or more from any ground.
    const QColor black(Qt::black), white(Qt::white);
    // Ties go to black.
    const QColor pole = KKColorContrast::contrast(black, ground) >= KKColorContrast::contrast(white, ground) ? black
                                                                                                          : white;
    // Mixes in twentieths from 0.2 upwards and takes the first share that reaches 3:1, or the pole
    // itself if none does.
    return KKColorContrast::mixUntil(title, pole, kTitleContrast, {ground});
}

QColor KKDisabledButtonColors::title(const QPalette &palette)
{
    // Without a given ground, the palette's own disabled fill serves as one.
    return title(palette, fill(palette));
}

#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

// Where a progress HUD's panel puts its contents: a pure function of the mode,
// the spacing settings and the sizes the parts ask for, so the rules can be
// checked as tables. The panel's coordinates grow downwards.
struct KKProgressHUDLayout
{
    // The size a text asks for when wrapped at a width.
    using Measure = std::function<QSizeF(double maxWidth)>;

    struct Input
    {
        int mode = 0;
        double padding = 24;
        double interitemSpacing = 10;
        // The contents' width limit, already narrowed to the host.
        double maxLayoutWidth = 296;
        bool square = true;
        // Present in the indicator modes (0 to 3).
        std::optional<QSizeF> indicator;
        // A custom view's size; 0 x 0 is laid out as 37 x 37.
        std::optional<QSizeF> customView;
        // Absent when the text is empty or hidden.
        Measure title;
        Measure details;
    };

    struct Result
    {
        QSizeF panel;
        QRectF indicator;
        QRectF customView;
        QRectF title;
        QRectF details;
    };

    static Result layout(const Input &input);
    // The width limit over a host of that width (no host: the preferred limit).
    static double widthLimit(double preferred, std::optional<double> hostWidth, double minimumMargin);
    // How long a text-only HUD stays, by the title's length in UTF-16 units.
    static double autoHideDelay(qsizetype titleLength);
};

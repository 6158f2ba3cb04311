#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, with check boxes, radio
// buttons and scroll bars drawn so that they read in both appearances. The
// stock indicators outline themselves in the window colour darkened, which
// vanishes on a dark ground; the stock scroll handle is lighter than its track.
class KKControlStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit KKControlStyle(QStyle *base = nullptr);

    // Wraps the application's current style once (again on a later call only
    // when someone replaced it). Does nothing without a widget application.
    static void install();

    // The edge of a check box or radio button on this palette: the rule of
    // KKIndicatorOutline, which the image-drawn marks follow as well.
    static QColor indicatorOutline(const QPalette &palette);
    // The scroll bar's handle: set off from its track by 3:1, darker in light
    // and lighter in dark.
    static QColor scrollHandle(const QPalette &palette);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

/*
 * Checks where a wrapping check box paints its indicator relative to its title and how well the
 * indicator stands out. Each widget is grabbed to an image, and style pixel metrics split it into
 * the indicator's columns and the text's columns. For each of those column ranges, inkRows finds
 * the first and last rows that differ from the ground. The tests compare the vertical centres of
 * the two ranges, or measure the contrast of the indicator's edge against the ground.
 */
#include "Base/Button/ZTWrapCheckBox.h"
#include "support/ZTContrastRatio.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>

namespace ZTWrapCheckBoxTestSupport {

// The first and last pixel rows in the column range that differ from the
// ground, or {-1, -1} when none does.
std::pair<int, int> inkRows(const QImage &image, int left, int right)
{
    // The bottom-right pixel is taken as the ground, on the assumption that nothing is painted in
    // that corner.
    const QRgb ground = image.pixel(image.width() - 1, image.height() - 1);
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (image.pixel(x, y) != ground) {
                if (first < 0)
                    first = y;
                last = y;
                // One differing pixel is enough to mark the row as inked, so the rest of the row
                // is skipped.
                break;
            }
        }
    }
    return {first, last};
}

struct Parts
{
    // Midpoint between the indicator's first and last inked rows.
    double indicatorCentre;
    std::pair<int, int> textRows;
};

Parts paintedParts(ZTWrapCheckBox &box)
{
    const QImage image = box.grab().toImage();
    QStyleOptionButton option;
    option.initFrom(&box);
    const int indicator = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box);
    // Text starts after the indicator plus the style's label spacing, so no column of the box is
    // counted as text ink.
    const int indent = indicator + box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &box);
    const auto mark = inkRows(image, 0, indicator);
    // The text scan stops two columns short of the right edge.
    return {(mark.first + mark.second) / 2.0, inkRows(image, indent, image.width() - 2)};
}

} // namespace ZTWrapCheckBoxTestSupport

using namespace ZTWrapCheckBoxTestSupport;

TEST(ZTWrapCheckBox, TheBoxSitsOnTheMiddleOfItsTitlesLineWhateverTheRowHeight)
{
    // 0, 8 and 20 extra pixels make the row taller than the height it asks for. The box must stay
    // centred on the title line each time, within 1.5 pixels.
    for (int extra : {0, 8, 20}) {
        ZTWrapCheckBox box;
        box.setText(QStringLiteral("Administer"));
        box.resize(240, box.heightForWidth(240) + extra);
        const Parts parts = paintedParts(box);
        // With no text ink found, first would be -1 and the centre comparison would mean nothing,
        // so the test stops here.
        ASSERT_GE(parts.textRows.first, 0) << extra;
        const double textCentre = (parts.textRows.first + parts.textRows.second) / 2.0;
        EXPECT_NEAR(parts.indicatorCentre, textCentre, 1.5) << "extra height " << extra;
    }
}

TEST(ZTWrapCheckBox, AWrappedTitleKeepsTheBoxOnItsFirstLine)
{
    ZTWrapCheckBox box;
    box.setText(QStringLiteral("Administer Administer Administer Administer"));
    // At 140 pixels the four-word title must wrap. The assertion below confirms the text ink spans
    // more than one line height before the centres are compared.
    box.resize(140, box.heightForWidth(140) + 10);
    const Parts parts = paintedParts(box);
    const int lineHeight = box.fontMetrics().height();
    ASSERT_GT(parts.textRows.second - parts.textRows.first, lineHeight) << "the title wraps";
    // The first line's ink spans about its cap height from the text's top.
    const double firstLineCentre = parts.textRows.first + box.fontMetrics().capHeight() / 2.0;
    EXPECT_NEAR(parts.indicatorCentre, firstLineCentre, 2.0);
}


TEST(ZTWrapCheckBox, TheBoxOutlineStandsOutOnDarkAndLightGrounds)
{
    // One dark and one light palette, each setting the window ground, the text colour and the Base
    // colour used to fill the indicator.
    const struct
    {
        const char *name;
        QColor ground, ink, base;
    } cases[] = {{"dark", QColor(0x2A, 0x2A, 0x2A), QColor(0xDD, 0xDD, 0xDD), QColor(0x1A, 0x1A, 0x1A)},
                 {"light", QColor(0xFF, 0xFF, 0xFF), QColor(0x33, 0x33, 0x33), QColor(0xFF, 0xFF, 0xFF)}};
    for (const auto &c : cases) {
        ZTWrapCheckBox box;
        QPalette palette = box.palette();
        palette.setColor(QPalette::Window, c.ground);
        palette.setColor(QPalette::WindowText, c.ink);
        palette.setColor(QPalette::Base, c.base);
        box.setPalette(palette);
        box.setAutoFillBackground(true);
        box.setText(QStringLiteral("Administer"));
        box.resize(240, box.heightForWidth(240));
        const QImage image = box.grab().toImage();
        QStyleOptionButton option;
        option.initFrom(&box);
        const int side = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box);
        // The strongest edge along the box's middle row, against the ground.
        const int middle = image.height() / 2;
        // A contrast ratio is never below 1, so 1 is the neutral starting value. Columns 0 to side
        // + 1 cover the indicator and a pixel beyond it.
        double best = 1;
        for (int x = 0; x < side + 2; ++x)
            best = std::max(best, ZTContrastRatio(image.pixelColor(x, middle), c.ground));
        EXPECT_GE(best, 3.0) << c.name;
    }
}

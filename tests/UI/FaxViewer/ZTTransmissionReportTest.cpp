/*
 * Checks ZTTransmissionReport's static helpers. pageRect places the fax's first page, valueX and
 * rowY give the layout coordinates, and rows fills the title and value lists from a fax.
 * createImage draws the report. The rendering tests pass an all-black page, so pixel probes on the
 * white report can find the page box and the text rows.
 */
#include "FaxViewer/ZTTransmissionReport.h"

#include "Model/Fax/ZTFaxModel.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

bool isBlack(const QImage &image, int x, int y)
{
    // A gray level under 64 counts as ink and one over 240 as paper; pixels in between, such as
    // antialiased edges, count as neither.
    return qGray(image.pixel(x, y)) < 64;
}

bool isWhite(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) > 240;
}

// A solid black page makes its drawn box easy to tell from the report's white background.
QImage blackPage(int w, int h)
{
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(Qt::black);
    return page;
}

} // namespace

TEST(ZTTransmissionReportTest, FirstPagePlacement)
{
    // Both cases fit the page into a box from x 150 to 1578 and y 600 to 2100. Portrait 1728x2200
    // scales to height 1500 (factor 0.6818), giving width 1178.2, centred at x 274.9. Landscape
    // 2200x1728 scales to width 1428 (factor 0.6491), giving height 1121.6, centred at y 789.2.
    const struct
    {
        double w, h, x, y, width, height;
    } cases[] = {
        {1728, 2200, 274.9, 600, 1178.2, 1500}, // portrait: full height
        {2200, 1728, 150, 789.2, 1428, 1121.6}, // landscape: full width
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.w);
        const QRectF r = ZTTransmissionReport::pageRect(c.w, c.h);
        EXPECT_NEAR(r.x(), c.x, 0.1);
        EXPECT_NEAR(r.y(), c.y, 0.1);
        EXPECT_NEAR(r.width(), c.width, 0.1);
        EXPECT_NEAR(r.height(), c.height, 0.1);
    }
    // rowY(8) is the ninth and last row, matching the last-row probe at y 495 in
    // TitleAndRowsAreDrawn.
    EXPECT_DOUBLE_EQ(ZTTransmissionReport::valueX(300), 520);
    EXPECT_DOUBLE_EQ(ZTTransmissionReport::rowY(8), 495);
}

TEST(ZTTransmissionReportTest, RowsComeFromTheFaxAsPlainText)
{
    ZTFaxModel fax;
    fax.setDeviceHexID(QStringLiteral("00A1B2C3"));
    fax.setTaskID(42);
    // A receiver with markup and a %1 placeholder checks that the value is copied word for word.
    fax.setReceiver(QStringLiteral("<b>Bob</b> %1"));
    fax.setSpendTime(75);
    fax.setSendedPage(3);
    fax.setTotalPage(5);
    QStringList titles, values;
    ZTTransmissionReport::rows(fax, QDateTime::currentDateTime(), titles, values);
    // ASSERT rather than EXPECT, so the index checks below never read past the list.
    ASSERT_EQ(values.size(), 9);
    EXPECT_EQ(titles.size(), 9);
    // The device value is a fixed name, two spaces, then the device hex ID in brackets.
    EXPECT_EQ(values[1], "Merova  [00A1B2C3]");
    EXPECT_EQ(values[2], "42");
    EXPECT_EQ(values[4], "<b>Bob</b> %1"); // as sent, never a format or markup
    // The spend time shows as seconds with " s", and pages as sent "of" total.
    EXPECT_EQ(values[6], "75 s");
    EXPECT_EQ(values[7], "3 of 5");
}

TEST(ZTTransmissionReportTest, PortraitAndLandscapeProbes)
{
    ZTFaxModel fax;
    fax.setReceiver(QStringLiteral("Bob"));
    {
        SCOPED_TRACE("portrait");
        const QImage report = ZTTransmissionReport::createImage(fax, blackPage(1728, 2200));
        // Each probe sits a few pixels off an edge of the portrait box (x 274.9 to 1453.1, y 600
        // to 2100).
        ASSERT_EQ(report.size(), QSize(1728, 2200));
        EXPECT_TRUE(isWhite(report, 10, 10));
        EXPECT_TRUE(isBlack(report, 280, 610));   // inside the page box
        EXPECT_TRUE(isWhite(report, 268, 610));   // left of it
        EXPECT_TRUE(isBlack(report, 864, 2097));  // its bottom
        EXPECT_TRUE(isWhite(report, 864, 2105));  // below it
        EXPECT_TRUE(isWhite(report, 864, 594));   // above it
        EXPECT_TRUE(isWhite(report, 1460, 1000)); // right of it
    }
    {
        SCOPED_TRACE("landscape");
        const QImage report = ZTTransmissionReport::createImage(fax, blackPage(2200, 1728));
        // A landscape page still gives a report of the portrait size.
        ASSERT_EQ(report.size(), QSize(1728, 2200));
        // The landscape box spans x 150 to 1578 and y 789.2 to 1910.8; the probes sit a few pixels
        // inside and outside its edges.
        EXPECT_TRUE(isBlack(report, 155, 800));
        EXPECT_TRUE(isWhite(report, 144, 800));
        EXPECT_TRUE(isWhite(report, 1584, 800));
        EXPECT_TRUE(isWhite(report, 864, 783));
        EXPECT_TRUE(isBlack(report, 864, 1905));
        EXPECT_TRUE(isWhite(report, 864, 1917));
    }
}

TEST(ZTTransmissionReportTest, TitleAndRowsAreDrawn)
{
    ZTFaxModel fax;
    const QImage report = ZTTransmissionReport::createImage(fax, blackPage(1728, 2200));
    // Scans every pixel, the rect's bottom and right edges included, and stops at the first ink.
    auto inkIn = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isBlack(report, x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(QRect(600, 75, 528, 50)));   // the centred title
    EXPECT_FALSE(inkIn(QRect(0, 75, 140, 500)));   // nothing left of the rows
    EXPECT_TRUE(inkIn(QRect(150, 175, 200, 36)));  // first row title
    EXPECT_TRUE(inkIn(QRect(150, 495, 200, 36)));  // last row title
    // The band between the last row and the page box at y 600 must hold no ink.
    EXPECT_FALSE(inkIn(QRect(150, 540, 1400, 50))); // gap above the page
}

TEST(ZTTransmissionReportTest, AnEmptyPageGivesNoReport)
{
    ZTFaxModel fax;
    // Both a null image and one of zero width give a null report.
    EXPECT_TRUE(ZTTransmissionReport::createImage(fax, QImage()).isNull());
    EXPECT_TRUE(ZTTransmissionReport::createImage(fax, QImage(0, 10, QImage::Format_RGB32)).isNull());
}
